#pragma once
// The base of nodes and behaviours: what a Ref can point at.

#include <memory>
#include <string>

namespace gf {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// True once destruction has taken effect; a Ref to it then reads null.
    bool IsDestroyed() const { return destroyed; }
    /// True from the Destroy() call until the end of the frame, and after.
    bool IsDestroying() const { return destroying || destroyed; }

    /// Where the object sits, for error messages: "Scene/Node/Child" or "Scene/Node/Child:Behaviour".
    virtual std::string DebugPath() const = 0;

protected:
    friend class World;
    friend class Node;
    bool destroying = false;
    bool destroyed = false;
};

} // namespace gf

#pragma once
// A named object in a scene tree: tag, layer, active flag, a transform with z, and behaviours.
// Parents own their children; sibling order is data (it is the drawing and layout order).

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace gf {

class Behaviour;
class Scene;
class World;

namespace detail {

/// dynamic_cast from a behaviour, remembered per concrete class: the answer never changes for a class, and
/// the cast itself compares type names as strings on every miss, which made looking up behaviours a tenth
/// of a frame. No class inherits virtually, so the offset is fixed too.
template <class T, class B>
T* CastBehaviour(B* b) {
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    // Open addressing on the type's address, kept at most half full.
    thread_local std::vector<Known> table(16);
    thread_local std::size_t used = 0;
    const std::type_info* type = &typeid(*b);
    std::size_t mask = table.size() - 1;
    std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 4) & mask;
    for (;; at = (at + 1) & mask) {
        Known& k = table[at];
        if (k.type == type) return k.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(b) + k.offset) : nullptr;
        if (!k.type) break;
    }
    T* t = dynamic_cast<T*>(b);
    if (2 * (used + 1) > table.size()) {
        std::vector<Known> old(table.size() * 2);
        old.swap(table);
        used = 0;
        for (const Known& k : old)
            if (k.type) {
                std::size_t i = (reinterpret_cast<std::uintptr_t>(k.type) >> 4) & (table.size() - 1);
                while (table[i].type) i = (i + 1) & (table.size() - 1);
                table[i] = k;
                ++used;
            }
        mask = table.size() - 1;
        at = (reinterpret_cast<std::uintptr_t>(type) >> 4) & mask;
        while (table[at].type) at = (at + 1) & mask;
    }
    table[at] = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(b) : 0, t != nullptr};
    ++used;
    return t;
}

} // namespace detail

class Node final : public Object {
public:
    std::string name;
    std::string tag;
    /// The content template this node was built from; empty when none. Lets a widget make more of the same.
    std::string templateName;
    /// Physics and visibility layer, 0 to 31.
    int layer = 0;

    // Local transform: position with z (depth; the camera looks along +z), rotation in degrees
    // counter-clockwise about z, and scale.
    Vec3 localPosition{0, 0, 0};
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};

    explicit Node(std::string name = {});
    ~Node() override;

    // --- Hierarchy ---
    Node* Parent() const { return parent; }
    const std::vector<std::shared_ptr<Node>>& Children() const { return children; }
    /// A new child at the end of the sibling list; inherits the parent's layer.
    Node& CreateChild(std::string childName);
    /// Move under another parent (null: a root of this node's scene), keeping the world transform when asked.
    void SetParent(Node* newParent, bool keepWorldTransform = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A descendant by a path of names, "Panel/Buttons/Retry"; null when absent.
    Node* Find(std::string_view path) const;
    /// The first node with this name at any depth below, depth first.
    Node* FindDeep(std::string_view childName) const;
    Scene* GetScene() const { return scene; }
    std::string DebugPath() const override;

    // --- Activity ---
    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and all its parents, in a loaded scene.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // --- World transform ---
    Vec3 Position() const;
    void SetPosition(Vec3 position);
    void SetPosition(Vec2 position) { SetPosition(Vec3(position, Position().z)); }
    /// World rotation in degrees, in [0, 360).
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    /// Local-to-world as a 2D affine matrix with z carried separately.
    glm::mat3 WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 Right() const;
    Vec2 Up() const;

    // --- Behaviours ---
    /// Adds a behaviour; its creation (Awake) runs inside this call when the node is active in a scene,
    /// otherwise on the node's first activation.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto b = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *b;
        Attach(std::move(b));
        return ref;
    }
    void AddBehaviour(std::shared_ptr<Behaviour> behaviour) { Attach(std::move(behaviour)); }

    template <class T>
    T* Get() const {
        for (auto& b : behaviours)
            if (auto* t = detail::CastBehaviour<T>(b.get()); t && !IsGone(*b)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& b : behaviours)
            if (auto* t = detail::CastBehaviour<T>(b.get()); t && !IsGone(*b)) out.push_back(t);
        return out;
    }
    /// Calls `visit` with each live behaviour of type T, in order, without building a list: for per-frame use.
    template <class T, class Visit>
    void ForEach(Visit&& visit) const {
        for (auto& b : behaviours)
            if (auto* t = detail::CastBehaviour<T>(b.get()); t && !IsGone(*b)) visit(*t);
    }
    /// GetAllInChildren's order without building a list. The visit must not add or remove behaviours or nodes
    /// of the tree it walks.
    template <class T, class Visit>
    void ForEachInChildren(Visit&& visit, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return;
        ForEach<T>(visit);
        for (auto& c : children) c->ForEachInChildren<T>(visit, includeInactive);
    }
    /// Depth first, this node first; inactive nodes are searched only when asked.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* t = Get<T>()) return t;
        for (auto& c : children)
            if (auto* t = c->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetInParent() const {
        for (const Node* n = this; n; n = n->parent)
            if (auto* t = n->Get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Behaviour>>& Behaviours() const { return behaviours; }

private:
    friend class World;
    friend class Scene;
    friend class Behaviour;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto* t : GetAll<T>()) out.push_back(t);
        for (auto& c : children) c->CollectInChildren(out, includeInactive);
    }
    static bool IsGone(const Behaviour& b);
    void Attach(std::shared_ptr<Behaviour> behaviour);
    void RefreshActivity(bool parentActive);
    void JoinScene(Scene* newScene);
    const glm::mat3& CachedWorldMatrix() const;

    /// The local transform a cached world matrix was made from, compared bit for bit.
    struct LocalInputs {
        float x, y, rotation, scaleX, scaleY;
    };
    // Most nodes stand still between frames while their world matrix is asked for many times a step: the last
    // one is kept with what it was made from, and made again when the local transform, the parent or the
    // parent's own matrix changed. A stamp is unique to one making of one node's matrix; 0 is none yet.
    mutable glm::mat3 world{1};
    mutable LocalInputs worldFrom{};
    mutable const Node* worldParent = nullptr;
    mutable uint64_t worldParentStamp = 0;
    mutable uint64_t worldStamp = 0;

    Node* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::shared_ptr<Node>> children;
    std::vector<std::shared_ptr<Behaviour>> behaviours;
    bool activeSelf = true;
    bool activeInHierarchy = false;
};

} // namespace gf

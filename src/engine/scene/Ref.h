#pragma once
// Ref<T>: a weak handle that reads null once its target is destroyed or its scene unloaded.
// Using a null Ref throws NullReferenceError; the engine ends that one callback or task and logs it.

#include "engine/base/Errors.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace gf {

std::string ReadableTypeName(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    Ref(const std::shared_ptr<T>& target) { Reset(target.get()); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : weak(other.weak), raw(other.raw) {}

    /// The target, or null when there is none or it is destroyed.
    T* Get() const {
        if (!raw || weak.expired() || static_cast<const Object*>(raw)->IsDestroyed()) return nullptr;
        return raw;
    }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return &Require(); }
    T& operator*() const { return Require(); }
    T& Require() const {
        T* t = Get();
        if (!t) throw NullReferenceError("a null or destroyed Ref<" + ReadableTypeName(typeid(T)) + "> was used");
        return *t;
    }

    /// Same target, or both null.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(o.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

    /// Downcast; null when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    template <class>
    friend class Ref;

    void Reset(T* target) {
        raw = target;
        if (target) weak = static_cast<Object*>(target)->weak_from_this();
    }

    std::weak_ptr<Object> weak;
    T* raw = nullptr;
};

} // namespace gf

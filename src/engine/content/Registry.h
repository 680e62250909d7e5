#pragma once
// Behaviours and operations that content can name. Each registers itself from its own .cpp, so adding
// one edits no central list:
//
//   GF_BEHAVIOUR(PopUpTarget);
//   GF_OPERATION(PopUpTarget, Hit);   // a button can then say click="PopUpTarget.Hit"

#include "engine/content/ContentReader.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace gf {

struct BehaviourType {
    std::string name;
    std::type_index type = typeid(void);
    std::shared_ptr<Behaviour> (*create)() = nullptr;
    /// Reads the behaviour's FIELDS from content.
    void (*read)(Behaviour&, ContentReader&) = nullptr;
    /// A node may carry several (tweens): each content element adds one instead of setting fields on the first.
    bool several = false;
};

struct Operation {
    std::string name; // "Class.Method"
    std::type_index type = typeid(void);
    void (*call)(Behaviour&) = nullptr;
};

class Registry {
public:
    template <class T>
    static bool AddBehaviour(const char* name, bool several = false) {
        BehaviourType t;
        t.name = name;
        t.several = several;
        t.type = typeid(T);
        t.create = [] { return std::static_pointer_cast<Behaviour>(std::make_shared<T>()); };
        t.read = [](Behaviour& b, ContentReader& r) {
            if constexpr (Described<T>) static_cast<T&>(b).VisitFields(r);
        };
        return Add(std::move(t));
    }
    static bool Add(BehaviourType type);
    static bool Add(Operation operation);

    static const BehaviourType* FindBehaviour(std::string_view name);
    static const BehaviourType* FindBehaviour(std::type_index type);
    static const Operation* FindOperation(std::string_view name);
    static std::vector<const BehaviourType*> Behaviours();
};

} // namespace gf

#define GF_REGISTRY_JOIN2(a, b) a##b
#define GF_REGISTRY_JOIN(a, b) GF_REGISTRY_JOIN2(a, b)
#define GF_BEHAVIOUR(Class)                                                                                            \
    static const bool GF_REGISTRY_JOIN(gfBehaviour_, __LINE__) = ::gf::Registry::AddBehaviour<Class>(#Class)
/// A behaviour a node may carry several of.
#define GF_BEHAVIOUR_SEVERAL(Class)                                                                                    \
    static const bool GF_REGISTRY_JOIN(gfBehaviour_, __LINE__) = ::gf::Registry::AddBehaviour<Class>(#Class, true)
#define GF_OPERATION(Class, Method)                                                                                    \
    static const bool GF_REGISTRY_JOIN(gfOperation_, __LINE__) = ::gf::Registry::Add(::gf::Operation{                  \
        #Class "." #Method, typeid(Class), [](::gf::Behaviour& b) { static_cast<Class&>(b).Method(); }})

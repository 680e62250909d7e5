/*
 * Keeps one process-wide set of tables that map names to behaviours and operations, and C++ types
 * to behaviour names. The Add overloads fill them and throw on a duplicate name; the Find
 * functions return pointers into them, or null when nothing matches.
 */
#include "engine/content/Registry.h"

#include <map>
#include <stdexcept>

namespace gf {
namespace {

struct Tables {
    std::map<std::string, BehaviourType, std::less<>> behaviours;
    std::map<std::type_index, std::string> names;
    std::map<std::string, Operation, std::less<>> operations;
};
// Built on the first call, so registrations that run as static initialisers in other .cpp files
// find the tables ready whatever order they run in.
Tables& tables() {
    static Tables t;
    return t;
}

} // namespace

bool Registry::Add(BehaviourType type) {
    auto& t = tables();
    if (t.behaviours.count(type.name)) throw std::logic_error("two behaviours are named " + type.name);
    // Must come before the emplace, which moves type away.
    t.names[type.type] = type.name;
    t.behaviours.emplace(type.name, std::move(type));
    return true;
}

bool Registry::Add(Operation operation) {
    auto& t = tables();
    if (t.operations.count(operation.name)) throw std::logic_error("two operations are named " + operation.name);
    t.operations.emplace(operation.name, std::move(operation));
    return true;
}

const BehaviourType* Registry::FindBehaviour(std::string_view name) {
    auto& t = tables();
    auto it = t.behaviours.find(name);
    return it == t.behaviours.end() ? nullptr : &it->second;
}

const BehaviourType* Registry::FindBehaviour(std::type_index type) {
    auto& t = tables();
    auto it = t.names.find(type);
    return it == t.names.end() ? nullptr : FindBehaviour(it->second);
}

const Operation* Registry::FindOperation(std::string_view name) {
    auto& t = tables();
    auto it = t.operations.find(name);
    return it == t.operations.end() ? nullptr : &it->second;
}

std::vector<const BehaviourType*> Registry::Behaviours() {
    std::vector<const BehaviourType*> out;
    for (auto& [name, type] : tables().behaviours) out.push_back(&type);
    return out;
}

} // namespace gf

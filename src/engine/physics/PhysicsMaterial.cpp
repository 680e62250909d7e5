/*
 * Holds named materials in one process-wide map, filled by Define or from XML. Pointers from Find
 * refer to the map's own entries: they survive later additions and see a redefinition in place,
 * but Clear leaves them dangling.
 */
#include "engine/physics/PhysicsMaterial.h"

#include "engine/base/Log.h"

#include <cmath>
#include <map>

namespace gf {
namespace {

// The transparent comparator lets Find search with a string_view without building a string.
std::map<std::string, PhysicsMaterial, std::less<>>& materials() {
    static std::map<std::string, PhysicsMaterial, std::less<>> all;
    return all;
}

} // namespace

const PhysicsMaterial& PhysicsMaterial::Default() {
    static const PhysicsMaterial standard;
    return standard;
}

void PhysicsMaterial::Define(std::string name, PhysicsMaterial material) {
    materials()[std::move(name)] = material;
}

const PhysicsMaterial* PhysicsMaterial::Find(std::string_view name) {
    auto it = materials().find(name);
    return it == materials().end() ? nullptr : &it->second;
}

bool PhysicsMaterial::Read(pugi::xml_node root, std::string_view file) {
    bool ok = true;
    for (auto e : root.children("material")) {
        std::string name = e.attribute("name").as_string();
        PhysicsMaterial m;
        // An absent attribute keeps the member's default, so a material with only a name gets
        // friction 0.4 and bounce 0.
        m.friction = e.attribute("friction").as_float(m.friction);
        m.bounce = e.attribute("bounce").as_float(m.bounce);
        // The negated range test also rejects a NaN bounce.
        if (name.empty() || !std::isfinite(m.friction) || m.friction < 0 || !(m.bounce >= 0 && m.bounce <= 1)) {
            Log::Error("{}: a material needs a name, a friction of 0 or more and a bounce from 0 to 1", file);
            ok = false;
            continue;
        }
        Define(std::move(name), m);
    }
    return ok;
}

void PhysicsMaterial::Clear() {
    materials().clear();
}

} // namespace gf

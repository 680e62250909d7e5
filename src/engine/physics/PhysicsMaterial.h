#pragma once
// Named surface materials: colliders name one in content ("Ice", "Rubber").

#include "engine/content/Fields.h"

#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace gf {

struct PhysicsMaterial {
    /// Coulomb friction; two touching colliders combine as the square root of the product.
    float friction = 0.4f;
    /// Restitution, 0 (no bounce) to 1; the larger of the two applies.
    float bounce = 0;
    FIELDS(friction, bounce)

    /// The material of colliders that name none.
    static const PhysicsMaterial& Default();
    static void Define(std::string name, PhysicsMaterial material);
    /// Null when no material has that name.
    static const PhysicsMaterial* Find(std::string_view name);
    /// Reads <material name="Ice" friction="0.02" bounce="0"/> elements; false (and logged) on broken content.
    static bool Read(pugi::xml_node root, std::string_view file);
    static void Clear();
};

} // namespace gf

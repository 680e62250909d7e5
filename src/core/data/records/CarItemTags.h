#pragma once
// What the settings document says of a part beside its catalogue entry; no graphics, so the server shares it.

#include "engine/content/Fields.h"

#include <string>

namespace gf {

/// A part kind: "wheel", "pole", "color", "rear", "front", "side", "cockpit", "roof", "trunk" or "hood".
struct CarItemType {
    int id = 0;
    std::string name;
    FIELDS(id, name)
};

struct CarItemTags {
    /// "skull" shows a skull badge on the part in the menus.
    std::string decal;
    /// Carried, not used.
    std::string group;
    FIELDS(decal, group)
};

} // namespace gf

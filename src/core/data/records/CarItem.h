#pragma once
// The car-part catalogue as the client builds it from the settings.

#include "core/data/records/CarItemTags.h"
#include "engine/base/Math.h"
#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

/// The car a part belongs to: catalogue id and Car name.
struct CarItemCar {
    int id = 0;
    std::string tag;
    FIELDS(id, tag)
};

struct CarItem {
    int id = 0;
    /// A skin name for body parts, a sprite for wheels, a pole name with an optional "-" and flag, a colour
    /// name with "_" and an index; "" for the empty part.
    std::string style;
    /// 1-based: buy prices are looked up at rarity - 1.
    int rarity = 0;
    bool hasLevel = false;
    bool canBeBought = false;
    /// None for parts common to every car.
    std::optional<CarItemCar> car;
    CarItemType type;
    CarItemTags tags;
    /// Attribute names, raised one by one as the part levels up.
    std::vector<std::string> attributes;
    FIELDS(id, style, rarity, hasLevel, canBeBought, car, type, tags, attributes)
};

} // namespace gf

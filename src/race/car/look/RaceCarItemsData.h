#pragma once
// What a car template says about dressing it: the default effect templates, the skeletons that take the part
// skins, and where each wheel graphic hangs. It sits on the template's node that `configurations.itemsData`
// names.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

enum class RaceCarItemsWheelSettingsSide { Left = 0, Right = 1 };
enum class RaceCarItemsWheelSettingsPart { Front = 0, Back = 1 };

struct RaceCarItemsWheelSettings {
    /// The node the wheel graphic is created under.
    Ref<Node> position;
    /// Sorting order of its renderers.
    int order = 0;
    bool hasShadow = false;
    RaceCarItemsWheelSettingsSide side = RaceCarItemsWheelSettingsSide::Right;
    RaceCarItemsWheelSettingsPart part = RaceCarItemsWheelSettingsPart::Front;
    FIELDS(position, order, hasShadow, side, part)
};

class RaceCarItemsData final : public Behaviour {
public:
    /// Templates used when no part brings its own; the explosion has no part-specific form.
    std::string explosionDefault;
    std::string turboDefault;
    std::string wheelDefault;
    /// The nodes with the body's and the pole's skeletons.
    Ref<Node> body;
    Ref<Node> pole;
    Ref<Node> explosionSpot;
    /// The wheel bodies that the front and back wheel graphics follow.
    Ref<Node> frontWheels;
    Ref<Node> backWheels;
    std::vector<RaceCarItemsWheelSettings> wheelsSettings;
    FIELDS(explosionDefault, turboDefault, wheelDefault, body, pole, explosionSpot, frontWheels, backWheels,
           wheelsSettings)
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceCarItemsWheelSettingsSide, Left, Right);
GF_ENUM_NAMES(gf::RaceCarItemsWheelSettingsPart, Front, Back);

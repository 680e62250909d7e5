#pragma once
// The "Cars" table keys of a car's name and its pilot's short name, built from the car tag.

#include "core/data/records/PlayerData.h"
#include "core/data/records/SettingsDataCar.h"
#include "core/data/records/SettingsTags.h"

#include <string>
#include <string_view>

namespace gf {

class MenuPilot {
public:
    /// "eleanor" -> "eleanor-carname"; the tag is taken as given.
    static std::string CarTagByTag(std::string_view carTag);
    /// "eleanor" -> "eleanor-pilotname-simple".
    static std::string CarPilotTagByTag(std::string_view carTag);

    static std::string CarName(std::string_view carTag);
    static std::string CarName(const SettingsDataCar& carSettings) { return CarName(carSettings.tag); }
    static std::string CarName(const PlayerDataCar& playerCarData) { return CarName(playerCarData.tag); }
    static std::string CarName(Car car) { return CarName(TagName(car)); }
    static std::string CarPilotName(std::string_view carTag);
    static std::string CarPilotName(const SettingsDataCar& carSettings) { return CarPilotName(carSettings.tag); }
    static std::string CarPilotName(const PlayerDataCar& playerCarData) { return CarPilotName(playerCarData.tag); }
    static std::string CarPilotName(Car car) { return CarPilotName(TagName(car)); }
};

} // namespace gf

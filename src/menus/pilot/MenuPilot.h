#pragma once
// The localisation keys of a car's name and of its pilot's.

#include "core/data/records/SettingsTags.h"

#include <cctype>
#include <string>

namespace gf {

class MenuPilot {
public:
    /// "eleanor-carname", in the "Cars" table.
    static std::string CarName(Car car) { return Lower(car) + "-carname"; }
    /// "eleanor-pilotname-simple", in the "Cars" table.
    static std::string CarPilotName(Car car) { return Lower(car) + "-pilotname-simple"; }

private:
    static std::string Lower(Car car) {
        std::string tag(TagName(car));
        for (char& c : tag) c = char(std::tolower(static_cast<unsigned char>(c)));
        return tag;
    }
};

} // namespace gf

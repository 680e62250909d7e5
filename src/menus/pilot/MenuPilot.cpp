/*
 * Builds text keys by adding a fixed suffix to a car tag; CarName and CarPilotName lower-case the
 * tag first.
 */
#include "menus/pilot/MenuPilot.h"

#include <algorithm>
#include <cctype>

namespace gf {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower needs an unsigned char value, so the parameter type keeps bytes above 127 from
    // arriving negative.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

} // namespace

std::string MenuPilot::CarTagByTag(std::string_view carTag) {
    return std::string(carTag) + "-carname";
}

std::string MenuPilot::CarPilotTagByTag(std::string_view carTag) {
    return std::string(carTag) + "-pilotname-simple";
}

std::string MenuPilot::CarName(std::string_view carTag) {
    return CarTagByTag(Lower(carTag));
}

std::string MenuPilot::CarPilotName(std::string_view carTag) {
    return CarPilotTagByTag(Lower(carTag));
}

} // namespace gf

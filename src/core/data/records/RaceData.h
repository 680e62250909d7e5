#pragma once
// A race's identity and place: the race-start reply carries it, and the story and stand-alone races make
// their own.

#include "engine/content/Fields.h"

#include <string>
#include <vector>

namespace gf {

struct RaceData {
    /// Given by the server at race start; story and stand-alone races use 1.
    int id = 0;
    std::string scene;
    /// The track inside the scene.
    std::string track;
    /// AmbientModifier names.
    std::vector<std::string> modifiers;
    bool showWaitingForPlayers = false;
    FIELDS(id, scene, track, modifiers, showWaitingForPlayers)
};

} // namespace gf

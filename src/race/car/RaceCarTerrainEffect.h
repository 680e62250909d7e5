#pragma once
// One surface's set of car effects, authored per race in the race director's configuration and handed to
// every car, which keeps its own instantiated copy of each active set.

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace gf {

struct RaceGameConfigurationsCarTerrainEffect {
    /// The surface: a physics material name of the terrain.
    std::string tag;
    bool active = true;
    /// Tyre trail templates, one per wheel.
    std::vector<std::string> wheelTires;
    /// Landing burst templates.
    std::string smallExplosion;
    std::string bigExplosion;
    std::string surface;
    FIELDS(tag, active, wheelTires, smallExplosion, bigExplosion, surface)
};

} // namespace gf

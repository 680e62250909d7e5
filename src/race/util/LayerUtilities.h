#pragma once
// The physics layers the race works with, resolved once by name. Terrain index i (0 or 1) means the same road
// in `terrainLayers`, `terrainMasks`, a trigger's `terrain0`/`terrain1` and a car's road membership.

#include "engine/physics/Layers.h"

#include <memory>
#include <string_view>
#include <vector>

namespace gf {

class LayerUtilities {
public:
    static constexpr int TOTAL_CARS = 8;
    static constexpr int TOTAL_TERRAINS = 2;
    static constexpr std::string_view CAR_LAYER = "Car";
    static constexpr std::string_view TERRAIN_LAYER = "MainTerrain";
    static constexpr std::string_view RACE_POINT_LAYER = "RacePoint";
    static constexpr std::string_view RACE_OBJECT_LAYER = "RaceObject";

    /// The last one made; null before any.
    static inline std::shared_ptr<LayerUtilities> instance;
    /// Makes a table from the current layer names and registers it as `instance`.
    static LayerUtilities& Create();
    /// `instance`, made on first use.
    static LayerUtilities& Get();

    std::vector<int> carLayers;
    std::vector<int> terrainLayers;
    int racePointLayer = -1;
    int raceObjectLayer = -1;
    std::vector<LayerMask> terrainMasks;

    const std::vector<int>& GetCarLayers() const { return carLayers; }
    int GetRacePointLayer() const { return racePointLayer; }
    int GetRaceObjectLayer() const { return raceObjectLayer; }
    const std::vector<LayerMask>& GetTerrainMasks() const { return terrainMasks; }
    /// With -1 the shared list itself; otherwise a new list of the terrain layers other than the one given.
    std::vector<int> GetTerrainLayers(int disableTerrainLayer) const;

    LayerUtilities();
};

} // namespace gf

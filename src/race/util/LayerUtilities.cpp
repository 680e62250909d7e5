/*
 * Resolves the race's layer names to numbers when a table is constructed, and shares one table
 * that is built on first use.
 */
#include "race/util/LayerUtilities.h"

#include <string>

namespace gf {

LayerUtilities::LayerUtilities() {
    racePointLayer = Layers::NameToLayer(RACE_POINT_LAYER);
    raceObjectLayer = Layers::NameToLayer(RACE_OBJECT_LAYER);
    for (int i = 0; i < TOTAL_CARS; ++i)
        carLayers.push_back(Layers::NameToLayer(std::string(CAR_LAYER) + std::to_string(i)));
    for (int i = 0; i < TOTAL_TERRAINS; ++i) {
        int layer = Layers::NameToLayer(std::string(TERRAIN_LAYER) + std::to_string(i));
        terrainLayers.push_back(layer);
        // An unresolved name keeps its slot, with mask 0, so index i still means the same road;
        // layer 3 gives mask 8.
        terrainMasks.push_back(layer >= 0 ? LayerMask(1u << layer) : 0);
    }
}

LayerUtilities& LayerUtilities::Create() {
    // A reference from an earlier Get() stays valid only while something still holds the old
    // table.
    instance = std::make_shared<LayerUtilities>();
    return *instance;
}

LayerUtilities& LayerUtilities::Get() {
    return instance ? *instance : Create();
}

std::vector<int> LayerUtilities::GetTerrainLayers(int disableTerrainLayer) const {
    if (disableTerrainLayer == -1) return terrainLayers;
    std::vector<int> out;
    for (int layer : terrainLayers)
        if (layer != disableTerrainLayer) out.push_back(layer);
    return out;
}

} // namespace gf

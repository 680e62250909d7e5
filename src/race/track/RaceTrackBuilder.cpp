#include "race/track/RaceTrackBuilder.h"

#include "engine/base/Errors.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/LineRenderer.h"
#include "race/track/TrackFile.h"
#include "race/track/TrackStratum.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(RaceTrackBuilder);

namespace {

const char* const terrainTag = "Terrain";

/// Every node of a subtree that carries a ground collider takes the road's layer.
void SetRoadLayer(Node& root, int layer) {
    if (root.tag == terrainTag) root.layer = layer;
    for (auto& child : root.Children()) SetRoadLayer(*child, layer);
}

} // namespace

int RaceTrackBuilder::RoadLayer(int terrain) {
    int layer = Layers::NameToLayer(terrain == 1 ? "MainTerrain1" : "MainTerrain0");
    if (layer < 0) throw ContentError("the physics layers name no MainTerrain" + std::to_string(terrain));
    return layer;
}

void RaceTrackBuilder::Awake() {
    built = TrackFiles::Find(track);
    if (!built) throw ContentError("no track file tracks/" + track + ".xml, or it is broken (see above)");
    // Built under inactive holders, so every mesh and chain is complete before it wakes.
    Node& roads = node().CreateChild("Roads");
    Node& pieces = node().CreateChild("Pieces");
    roads.SetActive(false);
    pieces.SetActive(false);
    BuildRoads(*built, roads);
    BuildPieces(*built, pieces);
    roads.SetActive(true);
    pieces.SetActive(true);
}

void RaceTrackBuilder::BuildRoads(const TrackFile& file, Node& parent) {
    int index = 0;
    for (auto& road : file.roads) {
        Node* made = &Content::Get().Instantiate(road.look, parent);
        made->name = "Road" + std::to_string(road.terrain) + "-" + std::to_string(index++);
        made->localPosition = {0, 0, made->localPosition.z};
        // Each part takes the profile in its own space, so a part the look sets lower (a rock stratum)
        // follows the road at that depth.
        for (auto* mesh : made->GetAllInChildren<TerrainMesh>(true)) {
            auto* stratum = mesh->node().Get<TrackStratum>();
            mesh->points = stratum ? stratum->Bend(road.points) : road.points;
        }
        for (auto* chain : made->GetAllInChildren<ChainCollider>(true)) {
            // One-sided ground holds from above when listed right to left.
            chain->points.assign(road.points.rbegin(), road.points.rend());
            chain->node().tag = terrainTag;
        }
        SetRoadLayer(*made, RoadLayer(road.terrain));
    }
}

void RaceTrackBuilder::BuildPieces(const TrackFile& file, Node& parent) {
    for (auto& piece : file.pieces) {
        Node* made = &Content::Get().Instantiate(piece.templateName, parent);
        if (!piece.name.empty()) made->name = piece.name;
        float y = piece.onRoad ? file.SurfaceY(piece.terrain, piece.x).value_or(0) + piece.dy : piece.y;
        made->localPosition = {piece.x, y, made->localPosition.z + piece.z};
        made->localRotation = piece.rotation + (piece.align ? file.SurfaceAngle(piece.terrain, piece.x) : 0);
        made->localScale = {made->localScale.x * piece.scale.x, made->localScale.y * piece.scale.y, made->localScale.z};
        SetRoadLayer(*made, RoadLayer(piece.terrain));
    }
}

} // namespace gf

#pragma once
// Flowing water: the river's surface is a strip of equal tiles (children of this node, one more than the water
// shows) that slide by a speed and wrap every tile, so the texture seems to run without end.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace gf {

class ScrollUV_River final : public Behaviour {
public:
    /// Tiles a second along x and along y; a track trigger may change them during the race.
    float horizontalScrollSpeed = 0.25f;
    float verticalScrollSpeed = 0;
    /// One tile's size in world units: the distance after which the strip looks the same again.
    Vec2 tileSize{8, 2};
    FIELDS(horizontalScrollSpeed, verticalScrollSpeed, tileSize)

    /// How far the strip has slid, within one tile on each axis.
    Vec2 Offset() const { return offset; }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Ref<Node>> tiles;
    std::vector<Vec3> rest;
    Vec2 offset{0, 0};
};

} // namespace gf

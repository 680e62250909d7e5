/*
 * Slides the child tiles by one shared offset that wraps at the tile size. Start records where
 * they rest, and Update places them from there rather than from their last position, so rounding
 * errors do not pull them apart.
 */
#include "race/track/ScrollUV_River.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(ScrollUV_River);

namespace {

/// Into [0, size): the water may run either way.
float Wrap(float value, float size) {
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (size <= 0) return 0;
    float wrapped = std::fmod(value, size);
    // fmod keeps the sign of its input: -0.5 with size 8 stays -0.5 and becomes 7.5.
    return wrapped < 0 ? wrapped + size : wrapped;
}

} // namespace

void ScrollUV_River::Start() {
    for (auto& child : node().Children()) {
        tiles.emplace_back(child.get());
        rest.push_back(child->localPosition);
    }
}

void ScrollUV_River::Update() {
    float dt = Time::DeltaTime();
    offset.x = Wrap(offset.x + horizontalScrollSpeed * tileSize.x * dt, tileSize.x);
    offset.y = Wrap(offset.y + verticalScrollSpeed * tileSize.y * dt, tileSize.y);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (Node* tile = tiles[i].Get()) tile->localPosition = rest[i] + Vec3(offset.x, offset.y, 0);
}

} // namespace gf

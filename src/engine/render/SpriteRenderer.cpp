#include "engine/render/SpriteRenderer.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(SpriteRenderer);

bool SpriteRenderer::Corners(std::array<Vec2, 4>& out) const {
    if (!sprite) return false;
    Vec2 min, max;
    sprite.Bounds(min, max);
    // Flipping mirrors about the pivot, as the art turns around its own anchor.
    if (flipX) std::swap(min.x, max.x), min.x = -min.x, max.x = -max.x;
    if (flipY) std::swap(min.y, max.y), min.y = -min.y, max.y = -max.y;
    const Vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    glm::mat3 m = node().WorldMatrix(); // once: each call walks up the parents
    for (int i = 0; i < 4; ++i) out[i] = Vec2(m * glm::vec3(local[i], 1));
    return true;
}

bool SpriteRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    std::array<Vec2, 4> c;
    if (!Corners(c)) return false;
    min = max = c[0];
    for (Vec2 p : c) min = glm::min(min, p), max = glm::max(max, p);
    return true;
}

void SpriteRenderer::Submit(DrawList& list) {
    std::array<Vec2, 4> c;
    if (!Corners(c)) return;
    Vec2 uvMin, uvMax;
    sprite.UVs(uvMin, uvMax);
    // A mirrored corner shows the art's opposite edge.
    if (flipX) std::swap(uvMin.x, uvMax.x);
    if (flipY) std::swap(uvMin.y, uvMax.y);
    const Vec2 uv[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    float z = node().Position().z;
    std::array<Vertex, 4> v;
    for (int i = 0; i < 4; ++i) {
        Vec3 p(c[i], z);
        v[i] = {p, uv[i], ShadeAt(p, color), FogAt(p, list)};
    }
    list.AddQuad(Style(sprite->page.get()), v);
}

} // namespace gf

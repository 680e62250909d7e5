#include "engine/render/SpriteRenderer.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <vector>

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
    if (!sprite->columns.empty() && blend != BlendMode::Opaque) {
        SubmitColumns(list, c, uvMin, uvMax);
        return;
    }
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

namespace gf {

void SpriteRenderer::SubmitColumns(DrawList& list, const std::array<Vec2, 4>& c, Vec2 uvMin, Vec2 uvMax) {
    // Each column is drawn from its span's bottom to its top. Its sides also carry the neighbours' ends, so
    // that every edge two columns share has the same vertices on both sides: no pixel falls between them.
    const SpriteData& data = *sprite;
    const auto& spans = data.columns;
    const float height = float(data.height);
    float z = node().Position().z;
    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<uint16_t> indices;
    vertices.clear();
    indices.clear();
    // At a point of the art, as fractions of its width and height: a mirrored sprite has it on the other side.
    auto vertex = [&](float fx, float artY) {
        float fy = artY / height;
        float gx = flipX ? 1 - fx : fx, gy = flipY ? 1 - fy : fy;
        Vec2 bottom = c[0] + (c[1] - c[0]) * gx, top = c[3] + (c[2] - c[3]) * gx;
        Vec3 p(bottom + (top - bottom) * gy, z);
        Vec2 uv{uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
        vertices.push_back({p, uv, ShadeAt(p, color), FogAt(p, list)});
        return uint16_t(vertices.size() - 1);
    };
    float side[2][6];
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const auto& own = spans[i];
        if (own.top <= own.bottom) continue;
        // Left side (0) and right side (1): this column's ends and the neighbour's ends that lie between them.
        int n[2] = {0, 0};
        for (int s = 0; s < 2; ++s) {
            float* ys = side[s];
            ys[n[s]++] = own.bottom;
            std::size_t j = s == 0 ? i - 1 : i + 1;
            if ((s == 0 && i > 0) || (s == 1 && j < spans.size()))
                for (float y : {spans[j].bottom, spans[j].top})
                    if (spans[j].top > spans[j].bottom && y > own.bottom && y < own.top) ys[n[s]++] = y;
            ys[n[s]++] = own.top;
            std::sort(ys, ys + n[s]);
        }
        if (vertices.size() + 8 > 65535) break;
        float fx[2] = {data.ColumnEdge(i), data.ColumnEdge(i + 1)};
        uint16_t left[4], right[4];
        for (int k = 0; k < n[0]; ++k) left[k] = vertex(fx[0], side[0][k]);
        for (int k = 0; k < n[1]; ++k) right[k] = vertex(fx[1], side[1][k]);
        // Zip the two sides together from the bottom up.
        int a = 0, b = 0;
        while (a < n[0] - 1 || b < n[1] - 1) {
            if (a < n[0] - 1 && (b == n[1] - 1 || side[0][a + 1] <= side[1][b + 1])) {
                indices.insert(indices.end(), {left[a], right[b], left[a + 1]});
                ++a;
            } else {
                indices.insert(indices.end(), {left[a], right[b], right[b + 1]});
                ++b;
            }
        }
    }
    list.Add(Style(data.page.get()), vertices, indices);
}

} // namespace gf

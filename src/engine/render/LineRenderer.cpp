#include "engine/render/LineRenderer.h"

#include "engine/content/Registry.h"
#include "engine/render/Light.h"

#include <algorithm>
#include <cstdint>

namespace gf {

GF_BEHAVIOUR(LineRenderer);
GF_BEHAVIOUR(TerrainMesh);

namespace {

Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}

Vec2 SafeNormalize(Vec2 v) {
    float l = glm::length(v);
    return l > 1e-6f ? v / l : Vec2(0, 0);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

// --- LineRenderer ---

std::vector<Vec3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return points;
    glm::mat3 m = node().WorldMatrix();
    float z = node().Position().z;
    std::vector<Vec3> out(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        out[i] = Vec3(Vec2(m * glm::vec3(Vec2(points[i]), 1)), z + points[i].z);
    return out;
}

bool LineRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    if (points.size() < 2 || width <= 0) return false;
    auto world = WorldPoints();
    min = max = Vec2(world[0]);
    for (auto& p : world) {
        Vec2 w(p);
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
    min -= Vec2(width);
    max += Vec2(width);
    return true;
}

void LineRenderer::Submit(DrawList& list) {
    std::size_t n = points.size();
    std::vector<Vec3> world = WorldPoints();
    float total = 0;
    std::vector<float> along(n, 0);
    for (std::size_t i = 1; i < n; ++i) along[i] = total += glm::length(Vec2(world[i] - world[i - 1]));
    if (loop) total += glm::length(Vec2(world[0] - world[n - 1]));
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    if (sprite) sprite.UVs(uvMin, uvMax);

    std::size_t count = loop ? n + 1 : n;
    std::vector<Vertex> v;
    v.reserve(count * 2);
    float half = width / 2;
    for (std::size_t k = 0; k < count; ++k) {
        std::size_t i = k % n;
        bool hasPrev = loop || k > 0, hasNext = loop || k + 1 < count;
        Vec2 p(world[i]);
        Vec2 dPrev = hasPrev ? SafeNormalize(p - Vec2(world[(i + n - 1) % n])) : Vec2(0, 0);
        Vec2 dNext = hasNext ? SafeNormalize(Vec2(world[(i + 1) % n]) - p) : Vec2(0, 0);
        if (!hasPrev) dPrev = dNext;
        if (!hasNext) dNext = dPrev;
        Vec2 normal = SafeNormalize(Perp(dPrev) + Perp(dNext));
        if (normal == Vec2(0, 0)) normal = Perp(dNext);
        // The mitre grows as the turn sharpens; past twice the width it would spike, so it is capped.
        float d = glm::dot(normal, Perp(dNext));
        float reach = std::min(half / std::max(d, 0.1f), width * 2);
        float u = total > 0 ? (k == n ? total : along[i]) / total : 0;
        float uvU = uvMin.x + (uvMax.x - uvMin.x) * u;
        for (int side = 0; side < 2; ++side) {
            Vec3 at(p + normal * (side ? reach : -reach), world[i].z);
            v.push_back({at, {uvU, side ? uvMax.y : uvMin.y}, ShadeAt(at, color), FogAt(at, list)});
        }
    }
    std::vector<uint16_t> idx;
    for (std::size_t k = 0; k + 1 < count; ++k) {
        auto a = uint16_t(k * 2);
        idx.insert(idx.end(), {a, uint16_t(a + 2), uint16_t(a + 3), a, uint16_t(a + 3), uint16_t(a + 1)});
    }
    list.Add(Style(sprite ? sprite->Page() : nullptr), v, idx);
}

// --- Triangulation ---

std::vector<uint16_t> Triangulate(const std::vector<Vec2>& polygon) {
    std::vector<uint16_t> out;
    std::size_t n = polygon.size();
    if (n < 3 || n > 65535) return out;
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) area += Cross(polygon[i], polygon[(i + 1) % n]);
    std::vector<uint16_t> ring(n);
    for (std::size_t i = 0; i < n; ++i) ring[i] = uint16_t(area >= 0 ? i : n - 1 - i); // counter-clockwise

    auto inside = [](Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
        return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
    };
    std::size_t guard = 0;
    while (ring.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            std::size_t ip = (i + ring.size() - 1) % ring.size(), in = (i + 1) % ring.size();
            Vec2 a = polygon[ring[ip]], b = polygon[ring[i]], c = polygon[ring[in]];
            float turn = Cross(b - a, c - b);
            if (turn < 0) continue; // reflex corner
            if (turn == 0) {        // collinear points add nothing: drop the middle one
                ring.erase(ring.begin() + long(i));
                clipped = true;
                break;
            }
            bool ear = true;
            for (std::size_t j = 0; j < ring.size() && ear; ++j) {
                if (j == ip || j == i || j == in) continue;
                Vec2 p = polygon[ring[j]];
                if (p == a || p == b || p == c) continue;
                if (inside(p, a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.insert(out.end(), {ring[ip], ring[i], ring[in]});
            ring.erase(ring.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not a simple polygon: keep what was found
    }
    if (ring.size() == 3 && Cross(polygon[ring[1]] - polygon[ring[0]], polygon[ring[2]] - polygon[ring[1]]) != 0)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

// --- TerrainMesh ---

void TerrainMesh::Rebuild() {
    builtFrom = points;
    builtBottom = bottom;
    outline = points;
    if (points.size() >= 2) {
        outline.push_back({points.back().x, bottom});
        outline.push_back({points.front().x, bottom});
    }
    triangles = Triangulate(outline);
    oneWay = points.size() >= 2;
    for (std::size_t i = 1; i < points.size() && oneWay; ++i)
        oneWay = (points[i].x - points[i - 1].x) * (points.back().x - points.front().x) > 0;
}

const std::vector<uint16_t>& TerrainMesh::FillTriangles() {
    if (builtFrom != points || builtBottom != bottom) Rebuild();
    return triangles;
}

bool TerrainMesh::WorldBounds(Vec2& min, Vec2& max) const {
    if (points.size() < 2) return false;
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
    lo.y = std::min(lo.y, bottom) - edgeWidth;
    hi.y = std::max(hi.y, bottom) + edgeWidth;
    WorldBox(node().WorldMatrix(), lo, hi, min, max);
    return true;
}

void TerrainMesh::Submit(DrawList& list) {
    const auto& tris = FillTriangles();
    float z = node().Position().z;
    glm::mat3 m = node().WorldMatrix();
    auto toWorld = [&](Vec2 local) { return Vec3(Vec2(m * glm::vec3(local, 1)), z); };
    Color fill = fillColor * color;
    if (fill.a <= 0) {
        // A clear fill (a deck that is only its edge) draws nothing.
    } else if (oneWay && points.size() * 2 <= 65535 && (!lit || Lighting::Uniform())) {
        // Point lights shade per vertex: columns would take their light at other points than the whole
        // outline does, and look otherwise. Under them the fill keeps its outline.
        SubmitColumns(list, m, z, fill);
    } else if (!tris.empty()) {
        std::vector<Vertex> v(outline.size());
        for (std::size_t i = 0; i < outline.size(); ++i) {
            Vec3 p = toWorld(outline[i]);
            v[i] = {p, {0.5f, 0.5f}, ShadeAt(p, fill), FogAt(p, list)};
        }
        // Solid ground covers what lies behind it: drawn unblended, software GL drops the hidden work.
        DrawList::Style style = Style(nullptr);
        if (style.blend == BlendMode::Normal && fill.a >= 1) style.blend = BlendMode::Opaque;
        list.Add(style, v, tris);
    }
    if (!edgeSprite || edgeWidth <= 0 || points.size() < 2) return;

    // The edge repeats its sprite: each tile is a quad of its own so the atlas needs no wrapping.
    Vec2 size = edgeSprite.Size();
    float tile = size.y > 0 ? edgeWidth * size.x / size.y : edgeWidth;
    Vec2 uvMin, uvMax;
    edgeSprite.UVs(uvMin, uvMax);
    // Tiles meet at the picture's outer texels: sampled at their edge, the filter would blend in what lies
    // beside the picture on its page and draw a thin seam at every join. Sample their centres instead.
    if (const Texture* page = edgeSprite->Page(); page && page->Width() > 0) {
        float half = 0.5f / float(page->Width());
        if (uvMax.x - uvMin.x > 2 * half) {
            uvMin.x += half;
            uvMax.x -= half;
        }
    }
    std::vector<Vertex> v;
    std::vector<uint16_t> idx;
    auto emit = [&](Vec2 a, Vec2 b, float ua, float ub) {
        Vec2 n = Perp(SafeNormalize(b - a));
        Vec2 down = -n * (edgeWidth * edgeSink), up = n * (edgeWidth * (1 - edgeSink));
        const Vec2 local[4] = {a + down, b + down, b + up, a + up};
        const Vec2 uv[4] = {{ua, uvMin.y}, {ub, uvMin.y}, {ub, uvMax.y}, {ua, uvMax.y}};
        auto base = uint16_t(v.size());
        for (int i = 0; i < 4; ++i) {
            Vec3 p = toWorld(local[i]);
            v.push_back({p, uv[i], ShadeAt(p, color), FogAt(p, list)});
        }
        idx.insert(idx.end(),
                   {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
    };
    auto flush = [&] {
        if (!idx.empty()) list.Add(Style(edgeSprite->Page()), v, idx);
        v.clear();
        idx.clear();
    };
    // Runs left to right whichever way the points are listed, so the sprite's top faces up.
    bool reversed = points.front().x > points.back().x;
    float inTile = 0; // how far into the current tile, carried across segments
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        std::size_t i = reversed ? points.size() - 1 - k : k, j = reversed ? i - 1 : i + 1;
        Vec2 a = points[i], b = points[j];
        float length = glm::length(b - a);
        float done = 0;
        // A road is far longer than the screen: a segment out of sight still counts its tiles, so those in
        // sight keep their place along the strip, but builds none of them.
        Vec2 wa(toWorld(a)), wb(toWorld(b)),
            reach(edgeWidth * glm::length(Vec2(m[0])) + edgeWidth * glm::length(Vec2(m[1])));
        bool seen = list.view.IsVisible(glm::min(wa, wb) - reach, glm::max(wa, wb) + reach, z);
        int tiles = int(length / tile) + 3; // bounds the loop even where float steps stall
        while (length - done > 1e-4f && tiles-- > 0) {
            float step = std::min(tile - inTile, length - done);
            Vec2 from = a + (b - a) * (done / length), to = a + (b - a) * ((done + step) / length);
            float ua = uvMin.x + (uvMax.x - uvMin.x) * (inTile / tile);
            float ub = uvMin.x + (uvMax.x - uvMin.x) * ((inTile + step) / tile);
            if (seen) emit(from, to, ua, ub);
            done += step;
            inTile += step;
            // Close the tile on a near miss too: a sliver left by rounding would never finish.
            if (inTile >= tile - 1e-4f) inTile = 0;
            if (v.size() > 65000) flush();
        }
    }
    flush();
}

} // namespace gf

namespace gf {

void TerrainMesh::SubmitColumns(DrawList& list, const glm::mat3& m, float z, Color fill) {
    // Each segment fills the column under it, so only the columns in sight are built; neighbours share their
    // common side's vertices, so no pixel falls between them. The same pixels as the whole polygon's.
    static thread_local std::vector<Vertex> v;
    static thread_local std::vector<uint16_t> idx;
    v.clear();
    idx.clear();
    auto floorOf = [&](Vec2 p) { return fillDepth > 0 ? std::max(bottom, p.y - fillDepth) : bottom; };
    auto world = [&](Vec2 local) { return Vec3(Vec2(m * glm::vec3(local, 1)), z); };
    std::size_t last = SIZE_MAX; // the point whose pair of vertices was added last
    auto pair = [&](std::size_t i) {
        if (last == i) return;
        for (Vec2 local : {points[i], Vec2(points[i].x, floorOf(points[i]))}) {
            Vec3 p = world(local);
            v.push_back({p, {0.5f, 0.5f}, ShadeAt(p, fill), FogAt(p, list)});
        }
        last = i;
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], b = points[i + 1];
        Vec2 corners[4] = {a, b, {b.x, floorOf(b)}, {a.x, floorOf(a)}};
        Vec2 lo(m * glm::vec3(corners[0], 1)), hi = lo;
        for (Vec2 c : corners) {
            Vec2 w(m * glm::vec3(c, 1));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        if (!list.view.IsVisible(lo, hi, z)) continue;
        pair(i);
        auto top0 = uint16_t(v.size() - 2);
        pair(i + 1);
        auto top1 = uint16_t(v.size() - 2);
        idx.insert(idx.end(), {top0, top1, uint16_t(top1 + 1), top0, uint16_t(top1 + 1), uint16_t(top0 + 1)});
    }
    if (idx.empty()) return;
    // Solid ground covers what lies behind it: drawn unblended, software GL drops the hidden work.
    DrawList::Style style = Style(nullptr);
    if (style.blend == BlendMode::Normal && fill.a >= 1) style.blend = BlendMode::Opaque;
    list.Add(style, v, idx);
}

} // namespace gf

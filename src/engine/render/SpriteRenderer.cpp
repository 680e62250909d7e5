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
        v[i] = {p, uv[i], ShadeAt(p, sprite->Tint(color)), FogAt(p, list)};
    }
    DrawList::Style style = Style(sprite->DrawPage());
    // A plain opaque picture covers what lies behind it, as solid ground does.
    if (sprite->plain && style.blend == BlendMode::Normal && sprite->Tint(color).a >= 1)
        style.blend = BlendMode::Opaque;
    list.AddQuad(style, v);
}

} // namespace gf

namespace gf {

void SpriteRenderer::SubmitColumns(DrawList& list, const std::array<Vec2, 4>& c, Vec2 uvMin, Vec2 uvMax) {
    // Each column is drawn from its span's bottom to its top, its one-colour run (when it has one) flat and
    // unblended, the rest from the page. A piece's sides also carry the ends of the neighbouring column's
    // pieces, so that every edge two pieces share has the same vertices on both sides: no pixel falls between.
    const SpriteData& data = *sprite;
    const auto& spans = data.columns;
    const float height = float(data.height);
    float z = node().Position().z;
    static thread_local std::vector<Vertex> vertices, flatVertices;
    static thread_local std::vector<uint16_t> indices, flatIndices;
    vertices.clear();
    indices.clear();
    flatVertices.clear();
    flatIndices.clear();
    // At a point of the art, as fractions of its width and height: a mirrored sprite has it on the other side.
    auto vertex = [&](std::vector<Vertex>& out, float fx, float artY, Color tint) {
        float fy = artY / height;
        float gx = flipX ? 1 - fx : fx, gy = flipY ? 1 - fy : fy;
        Vec2 bottom = c[0] + (c[1] - c[0]) * gx, top = c[3] + (c[2] - c[3]) * gx;
        Vec3 p(bottom + (top - bottom) * gy, z);
        Vec2 uv{uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
        out.push_back({p, uv, ShadeAt(p, tint), FogAt(p, list)});
        return uint16_t(out.size() - 1);
    };
    // The ends of a column's pieces, bottom up: span bottom, run bottom, run top, span top.
    auto ends = [&](std::size_t i, float(&out)[4]) {
        const auto& s = spans[i];
        if (s.top <= s.bottom) return 0;
        if (!s.HasSolid()) {
            out[0] = s.bottom, out[1] = s.top;
            return 2;
        }
        int n = 0;
        out[n++] = s.bottom;
        if (s.solidBottom > s.bottom) out[n++] = s.solidBottom;
        if (s.solidTop < s.top) out[n++] = s.solidTop;
        out[n++] = s.top;
        return n;
    };
    float side[2][6];
    for (std::size_t i = 0; i < spans.size(); ++i) {
        float own[4];
        int pieces = ends(i, own) - 1;
        const auto& span = spans[i];
        float fx[2] = {data.ColumnEdge(i), data.ColumnEdge(i + 1)};
        for (int piece = 0; piece < pieces; ++piece) {
            float from = own[piece], to = own[piece + 1];
            bool solid = span.HasSolid() && from == span.solidBottom && to == span.solidTop;
            // Left side (0) and right side (1): this piece's ends and the neighbour's ends between them.
            int n[2] = {0, 0};
            for (int s = 0; s < 2; ++s) {
                float* ys = side[s];
                ys[n[s]++] = from;
                bool has = s == 0 ? i > 0 : i + 1 < spans.size();
                float theirs[4];
                int count = has ? ends(s == 0 ? i - 1 : i + 1, theirs) : 0;
                for (int k = 0; k < count; ++k)
                    if (theirs[k] > from && theirs[k] < to) ys[n[s]++] = theirs[k];
                ys[n[s]++] = to;
                std::sort(ys, ys + n[s]);
            }
            auto& outV = solid ? flatVertices : vertices;
            auto& outI = solid ? flatIndices : indices;
            if (outV.size() + 12 > 65535) continue;
            Color tint = solid ? span.solidColor * color : color;
            uint16_t left[6], right[6];
            for (int k = 0; k < n[0]; ++k) left[k] = vertex(outV, fx[0], side[0][k], tint);
            for (int k = 0; k < n[1]; ++k) right[k] = vertex(outV, fx[1], side[1][k], tint);
            // Zip the two sides together from the bottom up.
            int a = 0, b = 0;
            while (a < n[0] - 1 || b < n[1] - 1) {
                if (a < n[0] - 1 && (b == n[1] - 1 || side[0][a + 1] <= side[1][b + 1])) {
                    outI.insert(outI.end(), {left[a], right[b], left[a + 1]});
                    ++a;
                } else {
                    outI.insert(outI.end(), {left[a], right[b], right[b + 1]});
                    ++b;
                }
            }
        }
    }
    if (!flatIndices.empty()) {
        // Opaque where nothing fades it: software GL then drops whatever lies behind it.
        DrawList::Style flatStyle = Style(nullptr);
        if (flatStyle.blend == BlendMode::Normal && color.a >= 1) flatStyle.blend = BlendMode::Opaque;
        list.Add(flatStyle, flatVertices, flatIndices);
    }
    list.Add(Style(data.Page()), vertices, indices);
}

} // namespace gf

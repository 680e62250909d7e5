#include "engine/render/SpriteRenderer.h"

#include "engine/content/Registry.h"
#include "engine/render/Light.h"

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
    if (sprite->outline.size() >= 3 && blend != BlendMode::Opaque && !sprite->plain) {
        SubmitOutline(list, c, uvMin, uvMax);
        return;
    }
    // An unblended picture draws its edge texels whole: filtering half a texel further would read the page's
    // clear padding, a dark line where tiles of a wall or a backdrop meet.
    if (blend == BlendMode::Opaque && sprite->DrawPage() && sprite->width > 0 && sprite->height > 0) {
        Vec2 half = (uvMax - uvMin) *
                    Vec2(0.5f / float(sprite->width * sprite->scale), 0.5f / float(sprite->height * sprite->scale));
        uvMin += half;
        uvMax -= half;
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

void SpriteRenderer::SubmitOutline(DrawList& list, const std::array<Vec2, 4>& c, Vec2 uvMin, Vec2 uvMax) {
    // The picture's clear corners are left out: software GL reads the page for every pixel it fills.
    const SpriteData& data = *sprite;
    float z = node().Position().z;
    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<uint16_t> indices;
    vertices.clear(), indices.clear();
    for (Vec2 corner : data.outline) {
        float fx = corner.x / float(data.width), fy = corner.y / float(data.height);
        // A mirrored sprite has the point on the other side, as its corners are.
        float gx = flipX ? 1 - fx : fx, gy = flipY ? 1 - fy : fy;
        Vec2 bottom = c[0] + (c[1] - c[0]) * gx, top = c[3] + (c[2] - c[3]) * gx;
        Vec3 p(bottom + (top - bottom) * gy, z);
        Vec2 uv{uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
        vertices.push_back({p, uv, ShadeAt(p, sprite->Tint(color)), FogAt(p, list)});
    }
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i)
        indices.insert(indices.end(), {uint16_t(0), uint16_t(i), uint16_t(i + 1)});
    list.Add(Style(sprite->DrawPage()), vertices, indices);
}

void SpriteRenderer::SubmitColumns(DrawList& list, const std::array<Vec2, 4>& c, Vec2 uvMin, Vec2 uvMax) {
    // Each column is drawn from its span's bottom to its top: its runs of one-colour rows in vertex colours and
    // unblended, its empty runs not at all, the rest blended from the page (opaque runs too: a draw of their own
    // for each tile would cost more than the blending they save). A piece's sides also carry the breaks of the
    // neighbouring column, so that every edge two pieces share has the same vertices on both sides: no pixel
    // falls between.
    const SpriteData& data = *sprite;
    const auto& spans = data.columns;
    const float height = float(data.height);
    float z = node().Position().z;
    // 0: blended from the page, 1: vertex colours.
    static thread_local std::vector<Vertex> vertices[2];
    static thread_local std::vector<uint16_t> indices[2];
    for (int k = 0; k < 2; ++k) vertices[k].clear(), indices[k].clear();
    // At a point of the art, as fractions of its width and height: a mirrored sprite has it on the other side.
    // A ramp's colour stands in for the page's texel: it is lit as the page is, so the two draw the same.
    auto vertex = [&](std::vector<Vertex>& out, float fx, float artY, const SpriteData::Span::Run* ramp) {
        float fy = artY / height;
        float gx = flipX ? 1 - fx : fx, gy = flipY ? 1 - fy : fy;
        Vec2 bottom = c[0] + (c[1] - c[0]) * gx, top = c[3] + (c[2] - c[3]) * gx;
        Vec3 p(bottom + (top - bottom) * gy, z);
        Vec2 uv{uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy};
        uint32_t shade = ramp ? Lighting::Shade(color, ramp->ColorAt(artY), p, lit) : ShadeAt(p, color);
        out.push_back({p, uv, shade, FogAt(p, list)});
        return uint16_t(out.size() - 1);
    };
    // Where a column's pieces meet, bottom up: the span's ends, its runs' ends and their knots.
    auto breaks = [&](std::size_t i, std::vector<float>& out) {
        out.clear();
        const auto& s = spans[i];
        if (s.top <= s.bottom) return;
        out.push_back(s.bottom);
        for (const auto& run : s.runs) {
            out.push_back(run.bottom);
            for (const auto& k : run.knots) out.push_back(k.y);
            out.push_back(run.top);
        }
        out.push_back(s.top);
        out.erase(std::unique(out.begin(), out.end()), out.end());
    };
    static thread_local std::vector<float> own, left, right, side[2];
    static thread_local std::vector<uint16_t> edge[2];
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const auto& span = spans[i];
        breaks(i, own);
        if (own.size() < 2) continue;
        if (i > 0)
            breaks(i - 1, left);
        else
            left.clear();
        if (i + 1 < spans.size())
            breaks(i + 1, right);
        else
            right.clear();
        float fx[2] = {data.ColumnEdge(i), data.ColumnEdge(i + 1)};
        std::size_t run = 0;
        for (std::size_t piece = 0; piece + 1 < own.size(); ++piece) {
            float from = own[piece], to = own[piece + 1];
            while (run < span.runs.size() && span.runs[run].top <= from) ++run;
            const SpriteData::Span::Run* in =
                run < span.runs.size() && span.runs[run].bottom <= from && to <= span.runs[run].top ? &span.runs[run]
                                                                                                    : nullptr;
            if (in && in->empty) continue;
            int kind = !in || in->knots.empty() ? 0 : 1;
            // Left side (0) and right side (1): the piece's ends and the neighbour's breaks between them.
            for (int s = 0; s < 2; ++s) {
                auto& ys = side[s];
                ys.clear();
                ys.push_back(from);
                for (float y : s == 0 ? left : right)
                    if (y > from && y < to) ys.push_back(y);
                ys.push_back(to);
            }
            auto& outV = vertices[kind];
            auto& outI = indices[kind];
            if (outV.size() + side[0].size() + side[1].size() > 65535) continue;
            for (int s = 0; s < 2; ++s) {
                edge[s].clear();
                for (float y : side[s]) edge[s].push_back(vertex(outV, fx[s], y, kind == 1 ? in : nullptr));
            }
            // Zip the two sides together from the bottom up.
            const auto &l = side[0], &r = side[1];
            std::size_t a = 0, b = 0;
            while (a + 1 < l.size() || b + 1 < r.size()) {
                if (a + 1 < l.size() && (b + 1 == r.size() || l[a + 1] <= r[b + 1])) {
                    outI.insert(outI.end(), {edge[0][a], edge[1][b], edge[0][a + 1]});
                    ++a;
                } else {
                    outI.insert(outI.end(), {edge[0][a], edge[1][b], edge[1][b + 1]});
                    ++b;
                }
            }
        }
    }
    // Opaque where nothing fades it: software GL then drops whatever lies behind it.
    bool solid = color.a >= 1;
    if (!indices[1].empty()) {
        DrawList::Style flat = Style(nullptr);
        if (flat.blend == BlendMode::Normal && solid) flat.blend = BlendMode::Opaque;
        list.Add(flat, vertices[1], indices[1]);
    }
    if (!indices[0].empty()) list.Add(Style(data.Page()), vertices[0], indices[0]);
}

} // namespace gf

#include "engine/render/SkyRenderer.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(SkyRenderer);

namespace {

/// Sectors no wider than this keep the discs' rims round to a fraction of a pixel; the glow past them, twice this.
constexpr float maxSectorDegrees = 6;
/// Between two rings the glow's cover changes by at most this much, which keeps its blend over the gradient
/// (a product the triangles can only blend linearly) within a level of its colours; a glow that fades slowly
/// needs few rings. Software GL pays for every triangle, so the sky takes no more than it needs.
constexpr float maxRingCover = 0.14f;
constexpr float minRingPixels = 10, maxRingPixels = 60;
/// A disc's rim fades out over this much, as a drawn picture's edge is smoothed.
constexpr float rimPixels = 0.75f;
/// A star's a little softer: a point of light, not a cut-out.
constexpr float starRimPixels = 1.25f;

Color Over(const Color& top, const Color& under) {
    float a = Clamp01(top.a);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

Color StopsAt(const std::vector<SkyStop>& stops, float t) {
    if (stops.empty()) return {1, 1, 1, 1};
    if (t <= stops.front().offset) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].offset) {
            float span = stops[i].offset - stops[i - 1].offset;
            return Color::Lerp(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].offset) / span : 1);
        }
    return stops.back().color;
}

/// Where an edge crosses a line x = value (axis 0) or y = value (axis 1). The same whichever way round the
/// edge is walked, so two pieces that share it share the new point exactly and leave no gap.
Vec2 Cut(Vec2 a, Vec2 b, int axis, float value) {
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
    float t = (value - a[axis]) / (b[axis] - a[axis]);
    Vec2 p = a + (b - a) * t;
    p[axis] = value;
    return p;
}

/// Keeps the part of a convex polygon on one side of a line.
void Clip(const std::vector<Vec2>& in, std::vector<Vec2>& out, int axis, float value, bool keepAbove) {
    out.clear();
    auto inside = [&](Vec2 p) { return keepAbove ? p[axis] >= value : p[axis] <= value; };
    for (std::size_t i = 0; i < in.size(); ++i) {
        Vec2 a = in[i], b = in[(i + 1) % in.size()];
        bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        if (ia != ib) out.push_back(Cut(a, b, axis, value));
    }
}

} // namespace

Color SkyRenderer::ColorIn(Vec2 pixel, bool ray) const {
    Color c = StopsAt(gradient, size.y > 0 ? pixel.y / size.y : 0);
    c.a = 1;
    if (ray) c = Over(rayColor, c);
    float r = glm::length(pixel - sun);
    if (glowRadius > 0 && r < glowRadius && !glow.empty()) c = Over(StopsAt(glow, r / glowRadius), c);
    // A point on a rim counts as inside; the ring just outside it then fades to the colour beyond.
    for (const SkyDisc& d : discs)
        if (r <= d.radius + 1e-3f) c = Over(d.color, c);
    return c;
}

Color SkyRenderer::ColorAt(Vec2 pixel) const {
    float degrees = WrapDegrees(std::atan2(sun.y - pixel.y, pixel.x - sun.x) * Rad2Deg);
    bool ray = false;
    for (const SkyRay& w : rays) {
        float from = WrapDegrees(w.from), span = WrapDegrees(w.to - w.from);
        if (span > 180) from = WrapDegrees(w.to), span = 360 - span;
        if (WrapDegrees(degrees - from) <= span) ray = true;
    }
    Color c = ColorIn(pixel, ray);
    for (const SkyStar& s : stars)
        if (glm::length(pixel - s.at) <= s.radius + 1e-3f) c = Over(s.color, c);
    return c;
}

void SkyRenderer::AddStar(const SkyStar& star) {
    // A fan over the sky already laid: the core in the star's colour, its rim fading to the sky beside it.
    // The stars come after the sky's own pieces, so they are drawn over them.
    constexpr int sides = 8;
    if (!(star.radius > 0) || mesh.points.size() + 1 + 2 * sides > 65535) return;
    auto first = uint16_t(mesh.points.size());
    mesh.points.push_back(star.at);
    mesh.colors.push_back(ColorAt(star.at));
    for (float r : {star.radius, star.radius + starRimPixels})
        for (int k = 0; k < sides; ++k) {
            float a = float(k) * 360.0f / sides * Deg2Rad;
            Vec2 p = star.at + Vec2(std::cos(a), std::sin(a)) * r;
            mesh.points.push_back(p);
            mesh.colors.push_back(ColorAt(p));
        }
    auto core = [&](int k) { return uint16_t(first + 1 + k % sides); };
    auto rim = [&](int k) { return uint16_t(first + 1 + sides + k % sides); };
    for (int k = 0; k < sides; ++k) {
        mesh.indices.insert(mesh.indices.end(), {first, core(k), core(k + 1)});
        mesh.indices.insert(mesh.indices.end(), {core(k), rim(k), rim(k + 1)});
        mesh.indices.insert(mesh.indices.end(), {core(k), rim(k + 1), core(k + 1)});
    }
}

void SkyRenderer::AddPolygon(const std::vector<Vec2>& polygon, bool ray) {
    // Cut to the sky's rectangle, then along each gradient stop: between two stops the gradient is linear in
    // y, so the vertex colours give it exactly.
    static thread_local std::vector<Vec2> a, b;
    a = polygon;
    Clip(a, b, 0, 0, true);
    Clip(b, a, 0, size.x, false);
    Clip(a, b, 1, 0, true);
    Clip(b, a, 1, size.y, false);
    if (a.size() < 3) return;
    std::vector<float> lines{0, size.y};
    for (const SkyStop& s : gradient)
        if (s.offset > 0 && s.offset < 1) lines.push_back(s.offset * size.y);
    std::sort(lines.begin(), lines.end());
    std::vector<Vec2> band, cut;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i + 1] <= lines[i]) continue;
        Clip(a, cut, 1, lines[i], true);
        Clip(cut, band, 1, lines[i + 1], false);
        // Corners a cut lands on come out twice; a fan needs them once.
        band.erase(std::unique(band.begin(), band.end()), band.end());
        while (band.size() > 1 && band.front() == band.back()) band.pop_back();
        if (band.size() < 3 || mesh.points.size() + band.size() > 65535) continue;
        auto first = uint16_t(mesh.points.size());
        for (Vec2 p : band) {
            mesh.points.push_back(p);
            mesh.colors.push_back(ColorIn(p, ray));
        }
        for (std::size_t k = 1; k + 1 < band.size(); ++k)
            mesh.indices.insert(mesh.indices.end(), {first, uint16_t(first + k), uint16_t(first + k + 1)});
    }
}

void SkyRenderer::Build() {
    built = true;
    mesh = {};
    // A bare gradient needs no sectors about a sun: its bands alone.
    if (rays.empty() && discs.empty() && (glowRadius <= 0 || glow.empty())) {
        AddPolygon({{0, 0}, {size.x, 0}, size, {0, size.y}}, false);
        return;
    }
    // Sectors about the sun: every ray's sides, and more between so none is wider than the limit.
    std::vector<float> sides;
    for (const SkyRay& w : rays) sides.push_back(WrapDegrees(w.from)), sides.push_back(WrapDegrees(w.to));
    std::sort(sides.begin(), sides.end());
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    if (sides.empty()) sides.push_back(0);
    std::vector<float> angles;
    // Past the discs' rims the glow alone changes the colour, and that slowly: rings there are cut at every
    // other of these angles (the rays' sides always among them), which keeps its colours to the same level.
    std::vector<std::size_t> coarse;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        float from = sides[i], to = i + 1 < sides.size() ? sides[i + 1] : sides[0] + 360;
        int steps = std::max(1, int(std::ceil((to - from) / maxSectorDegrees)));
        for (int k = 0; k < steps; ++k) {
            if (k % 2 == 0) coarse.push_back(angles.size());
            angles.push_back(from + (to - from) * float(k) / float(steps));
        }
    }
    coarse.push_back(angles.size());
    angles.push_back(angles.front() + 360);

    // Rings: every disc's rim, the glow's stops and rings between them, then one out past the corners.
    float widest = 0;
    for (Vec2 corner : {Vec2(0, 0), Vec2(size.x, 0), Vec2(0, size.y), size})
        widest = std::max(widest, glm::length(corner - sun));
    float outer = widest / std::cos(maxSectorDegrees * 0.5f * Deg2Rad) + 2;
    std::vector<float> radii{0, outer};
    for (const SkyDisc& d : discs)
        if (d.radius > 0 && d.radius + rimPixels < outer)
            radii.push_back(d.radius), radii.push_back(d.radius + rimPixels);
    if (glowRadius > 0 && !glow.empty()) {
        for (const SkyStop& s : glow) radii.push_back(std::clamp(s.offset, 0.0f, 1.0f) * glowRadius);
        for (std::size_t i = 1; i < glow.size(); ++i) {
            float r0 = std::clamp(glow[i - 1].offset, 0.0f, 1.0f) * glowRadius;
            float r1 = std::clamp(glow[i].offset, 0.0f, 1.0f) * glowRadius;
            if (!(r1 > r0)) continue;
            float perPixel = std::abs(glow[i].color.a - glow[i - 1].color.a) / (r1 - r0);
            float spacing =
                std::clamp(perPixel > 0 ? maxRingCover / perPixel : maxRingPixels, minRingPixels, maxRingPixels);
            int rings = std::max(1, int(std::ceil((r1 - r0) / spacing)));
            for (int k = 1; k < rings; ++k) radii.push_back(std::min(r0 + (r1 - r0) * float(k) / float(rings), outer));
        }
    }
    std::sort(radii.begin(), radii.end());
    radii.erase(std::unique(radii.begin(), radii.end()), radii.end());
    // The core of the discs is one colour: it needs no rings inside it.
    float solid = 0;
    for (const SkyDisc& d : discs)
        if (d.color.a >= 1) solid = std::max(solid, d.radius);
    std::erase_if(radii, [&](float r) { return r > 0 && r < solid; });

    auto at = [&](float r, float degrees) {
        return sun + Vec2(std::cos(degrees * Deg2Rad), -std::sin(degrees * Deg2Rad)) * r;
    };
    auto inRay = [&](float a0, float a1) {
        float middle = WrapDegrees((a0 + a1) * 0.5f);
        for (const SkyRay& w : rays) {
            float from = WrapDegrees(w.from), span = WrapDegrees(w.to - w.from);
            if (span > 180) from = WrapDegrees(w.to), span = 360 - span;
            if (WrapDegrees(middle - from) <= span) return true;
        }
        return false;
    };
    // Out to the discs' rims, whose edges are sharp, the narrow sectors keep the rings round; the last ring that
    // changes the colour (the glow's or a disc's rim) is the edge the wide sectors start from.
    float edge = radii.size() > 2 ? radii[radii.size() - 2] : 0;
    float rims = 0;
    for (const SkyDisc& d : discs)
        if (d.radius > 0) rims = std::max(rims, d.radius + rimPixels);
    // The first ring cut coarsely: past the rims, and far enough from the ring inside it that a coarse
    // sector's corners see all of that ring's points between them.
    float coarseStep = 0;
    for (std::size_t c = 0; c + 1 < coarse.size(); ++c)
        coarseStep = std::max(coarseStep, angles[coarse[c + 1]] - angles[coarse[c]]);
    std::size_t firstCoarse = radii.size() - 1;
    for (std::size_t k = 1; k + 1 < radii.size(); ++k)
        if (radii[k - 1] >= rims && (radii[k - 1] <= 0 || std::acos(radii[k - 1] / radii[k]) * Rad2Deg > coarseStep)) {
            firstCoarse = k;
            break;
        }
    for (std::size_t k = 0; k + 2 < radii.size(); ++k) {
        float r0 = radii[k], r1 = radii[k + 1];
        if (k + 1 < firstCoarse) {
            for (std::size_t s = 0; s + 1 < angles.size(); ++s) {
                float a0 = angles[s], a1 = angles[s + 1];
                if (r0 <= 0)
                    AddPolygon({sun, at(r1, a0), at(r1, a1)}, inRay(a0, a1));
                else
                    AddPolygon({at(r0, a0), at(r0, a1), at(r1, a1), at(r1, a0)}, inRay(a0, a1));
            }
            continue;
        }
        for (std::size_t c = 0; c + 1 < coarse.size(); ++c) {
            std::size_t f0 = coarse[c], f1 = coarse[c + 1];
            float a0 = angles[f0], a1 = angles[f1];
            bool ray = inRay(a0, a1);
            if (r0 <= 0) {
                AddPolygon({sun, at(r1, a0), at(r1, a1)}, ray);
            } else if (k + 1 > firstCoarse || f1 - f0 == 1) {
                AddPolygon({at(r0, a0), at(r0, a1), at(r1, a1), at(r1, a0)}, ray);
            } else {
                // From the finely cut ring to the first coarse one: fans from the outer corners over the inner
                // ring's points, so each of those stays a corner.
                std::size_t mid = (f0 + f1) / 2;
                Vec2 o0 = at(r1, a0), o1 = at(r1, a1);
                for (std::size_t s = f0; s < mid; ++s) AddPolygon({o0, at(r0, angles[s]), at(r0, angles[s + 1])}, ray);
                for (std::size_t s = mid; s < f1; ++s) AddPolygon({o1, at(r0, angles[s]), at(r0, angles[s + 1])}, ray);
                AddPolygon({o0, at(r0, angles[mid]), o1}, ray);
            }
        }
    }
    // The edge ring's points: the coarse ones when the rings were cut coarsely up to it.
    if (firstCoarse + 1 < radii.size()) {
        std::vector<float> kept;
        for (std::size_t c : coarse) kept.push_back(angles[c]);
        angles = std::move(kept);
    }
    // Beyond it the colour follows the gradient and the rays alone, which wide sectors give as exactly, and long
    // thin slivers out to the corners cost software GL far more than their pixels. A wide sector runs between
    // ray sides, from a chord beyond the edge ring outwards; between that chord and the ring, fans from the
    // chord's ends keep every narrow sector's point on the ring a corner. Every wide sector's corners on a
    // shared side lie at the same two distances, so no edge ends inside another.
    constexpr float maxWideDegrees = 45;
    std::vector<bool> side(angles.size(), false);
    for (std::size_t s = 0; s < angles.size(); ++s)
        for (float a : sides)
            if (WrapDegrees(angles[s] - a) < 1e-3f || WrapDegrees(a - angles[s]) < 1e-3f) side[s] = true;
    struct Wide {
        std::size_t first, mid, last;
    };
    std::vector<Wide> wides;
    float half = 0, span = 0; // the widest angle from a wide sector's side to its middle point, and its widest span
    for (std::size_t first = 0; first + 1 < angles.size();) {
        std::size_t last = first + 1;
        while (last + 1 < angles.size() && !side[last] && angles[last + 1] - angles[first] <= maxWideDegrees) ++last;
        float middle = (angles[first] + angles[last]) * 0.5f;
        std::size_t mid = first;
        for (std::size_t s = first; s <= last; ++s)
            if (std::abs(angles[s] - middle) < std::abs(angles[mid] - middle)) mid = s;
        half = std::max({half, angles[mid] - angles[first], angles[last] - angles[mid]});
        span = std::max(span, angles[last] - angles[first]);
        wides.push_back({first, mid, last});
        first = last;
    }
    // From this far out a point sees the edge ring up to `half` either way; the far corners' chords pass
    // beyond the sky's corners.
    float near = edge / std::cos(half * Deg2Rad);
    float far = std::max(widest / std::cos(span * 0.5f * Deg2Rad) + 2, 2 * near);
    for (const Wide& w : wides) {
        float a0 = angles[w.first], a1 = angles[w.last];
        bool ray = inRay(a0, a1);
        if (edge <= 0) {
            AddPolygon({sun, at(far, a0), at(far, a1)}, ray);
            continue;
        }
        Vec2 q0 = at(near, a0), q1 = at(near, a1);
        for (std::size_t s = w.first; s < w.mid; ++s)
            AddPolygon({q0, at(edge, angles[s]), at(edge, angles[s + 1])}, ray);
        for (std::size_t s = w.mid; s < w.last; ++s)
            AddPolygon({q1, at(edge, angles[s]), at(edge, angles[s + 1])}, ray);
        AddPolygon({q0, at(edge, angles[w.mid]), q1}, ray);
        AddPolygon({q0, q1, at(far, a1), at(far, a0)}, ray);
    }
    for (const SkyStar& star : stars) AddStar(star);
}

const SkyRenderer::Piece& SkyRenderer::Mesh() {
    if (!built) Build();
    return mesh;
}

bool SkyRenderer::WorldBounds(Vec2& min, Vec2& max) const {
    if (!(pixelsPerUnit > 0) || size.x <= 0 || size.y <= 0) return false;
    Vec2 half = size * 0.5f / pixelsPerUnit;
    WorldBox(node().WorldMatrix(), -half, half, min, max);
    return true;
}

void SkyRenderer::Submit(DrawList& list) {
    const Piece& piece = Mesh();
    if (piece.indices.empty()) return;
    glm::mat3 m = node().WorldMatrix();
    float z = node().Position().z;
    vertices.resize(piece.points.size());
    for (std::size_t i = 0; i < piece.points.size(); ++i) {
        Vec2 local{(piece.points[i].x - size.x * 0.5f) / pixelsPerUnit,
                   (size.y * 0.5f - piece.points[i].y) / pixelsPerUnit};
        Vec3 p(Vec2(m * glm::vec3(local, 1)), z);
        vertices[i] = {p, {0.5f, 0.5f}, ShadeAt(p, piece.colors[i] * color), FogAt(p, list)};
    }
    list.Add(Style(nullptr), vertices, piece.indices);
}

} // namespace gf

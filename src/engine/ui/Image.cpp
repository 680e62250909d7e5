#include "engine/ui/Image.h"

#include "engine/content/Registry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace gf {
namespace {

/// Maps a point of the node's rectangle to the screen, slanted about the rectangle's middle height.
struct Mapper {
    const Node& node;
    float middle, lean;
    Vec2 operator()(Vec2 local) const { return node.TransformPoint({local.x + (local.y - middle) * lean, local.y}); }
};

Mapper MapperFor(const RectTransform& rt, float skew) {
    const Rect& r = rt.LocalRect();
    return {rt.node(), r.y + r.height * 0.5f, std::tan(Clamp(skew, -80, 80) * Deg2Rad)};
}

/// Where the trimmed picture lies within the rectangle, and its texture coordinates.
struct Picture {
    Rect area;
    Vec2 uvMin{0, 0}, uvMax{1, 1};
    const Texture* texture = nullptr;
};

Picture PictureFor(const Sprite& sprite, const Rect& r) {
    Picture p{r};
    if (!sprite) return p;
    const SpriteData& d = *sprite;
    p.texture = d.DrawPage();
    sprite.UVs(p.uvMin, p.uvMax);
    if (d.fullWidth > 0 && d.fullHeight > 0) {
        Vec2 full{float(d.fullWidth), float(d.fullHeight)};
        Vec2 lo = Vec2(float(d.trimLeft), float(d.trimBottom)) / full;
        Vec2 hi = lo + Vec2(float(d.width), float(d.height)) / full;
        p.area = Rect::FromMinMax(r.Min() + lo * r.Size(), r.Min() + hi * r.Size());
    }
    return p;
}

Vec2 UvAt(const Picture& p, Vec2 local) {
    Vec2 f = p.area.width > 0 && p.area.height > 0 ? (local - p.area.Min()) / p.area.Size() : Vec2(0, 0);
    return p.uvMin + (p.uvMax - p.uvMin) * f;
}

} // namespace

void Image::Paint(UiPainter& painter, const RectTransform& rect) {
    const Rect& r = rect.LocalRect();
    if (r.width <= 0 || r.height <= 0) return;
    // A picture of one colour looks the same sliced or stretched: one quad, which a full-screen veil then is.
    if (type == ImageType::sliced && sprite && sprite->HasBorder() && !sprite->plain)
        return PaintSliced(painter, rect, r);
    if (type == ImageType::simple && preserveAspect && sprite) {
        Vec2 full = sprite.Size();
        if (full.x > 0 && full.y > 0) {
            float scale = std::min(r.width / full.x, r.height / full.y);
            Vec2 size = full * scale, at = r.Min() + (r.Size() - size) * 0.5f;
            return PaintSimple(painter, rect, Rect::FromMinMax(at, at + size), {0, 0}, {1, 1});
        }
    }
    if (type != ImageType::filled) return PaintSimple(painter, rect, r, {0, 0}, {1, 1});
    float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    switch (fillMethod) {
    case FillMethod::horizontal:
        return fillReverse ? PaintSimple(painter, rect, r, {1 - amount, 0}, {1, 1})
                           : PaintSimple(painter, rect, r, {0, 0}, {amount, 1});
    case FillMethod::vertical:
        return fillReverse ? PaintSimple(painter, rect, r, {0, 1 - amount}, {1, 1})
                           : PaintSimple(painter, rect, r, {0, 0}, {1, amount});
    case FillMethod::radial:
        return PaintRadial(painter, rect, r);
    }
}

void Image::PaintSimple(UiPainter& painter, const RectTransform& rect, const Rect& r, Vec2 from, Vec2 to) {
    Picture pic = PictureFor(sprite, r);
    // The shown part of the rectangle, cut to where the picture has pixels.
    Rect part = Rect::FromMinMax(r.Min() + from * r.Size(), r.Min() + to * r.Size()).Intersect(pic.area);
    if (part.width <= 0 || part.height <= 0) return;
    Mapper map = MapperFor(rect, skew);
    Vec2 c[4] = {part.Min(), {part.x + part.width, part.y}, part.Max(), {part.x, part.y + part.height}};
    painter.Quad(pic.texture, {map(c[0]), map(c[1]), map(c[2]), map(c[3])},
                 {UvAt(pic, c[0]), UvAt(pic, c[1]), UvAt(pic, c[2]), UvAt(pic, c[3])}, TintedColor());
}

void Image::PaintSliced(UiPainter& painter, const RectTransform& rect, const Rect& r) {
    const SpriteData& d = *sprite;
    Vec2 uvMin, uvMax;
    sprite.UVs(uvMin, uvMax);
    // Border in canvas units (a sprite pixel is one unit), shrunk evenly where the rectangle is too small.
    glm::vec4 b = d.border;
    float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1;
    float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1;
    float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
    // The same lines on the texture, in pixels of the trimmed picture.
    auto u = [&](float px) {
        return uvMin.x + (uvMax.x - uvMin.x) * Clamp01((px - float(d.trimLeft)) / float(std::max(d.width, 1)));
    };
    auto v = [&](float py) {
        return uvMin.y + (uvMax.y - uvMin.y) * Clamp01((py - float(d.trimBottom)) / float(std::max(d.height, 1)));
    };
    float us[4] = {u(0), u(b.x), u(float(d.fullWidth) - b.z), u(float(d.fullWidth))};
    float vs[4] = {v(0), v(b.y), v(float(d.fullHeight) - b.w), v(float(d.fullHeight))};
    Mapper map = MapperFor(rect, skew);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            painter.Quad(d.DrawPage(),
                         {map({xs[col], ys[row]}), map({xs[col + 1], ys[row]}), map({xs[col + 1], ys[row + 1]}),
                          map({xs[col], ys[row + 1]})},
                         {Vec2(us[col], vs[row]), Vec2(us[col + 1], vs[row]), Vec2(us[col + 1], vs[row + 1]),
                          Vec2(us[col], vs[row + 1])},
                         TintedColor());
        }
    }
}

void Image::PaintRadial(UiPainter& painter, const RectTransform& rect, const Rect& r) {
    Picture pic = PictureFor(sprite, r);
    // The sweep turns about the rectangle's centre but stays on the trimmed picture: beyond it the texture
    // belongs to other sprites of the atlas.
    const Rect& box = pic.area;
    Vec2 centre = glm::clamp(r.Center(), box.Min(), box.Max());
    // The point where a ray from the centre at this angle (degrees, counter-clockwise from +x) leaves the box.
    auto edge = [&](float degrees) {
        Vec2 d{std::cos(degrees * Deg2Rad), std::sin(degrees * Deg2Rad)};
        float tx = d.x > 1e-6f    ? (box.Max().x - centre.x) / d.x
                   : d.x < -1e-6f ? (box.Min().x - centre.x) / d.x
                                  : INFINITY;
        float ty = d.y > 1e-6f    ? (box.Max().y - centre.y) / d.y
                   : d.y < -1e-6f ? (box.Min().y - centre.y) / d.y
                                  : INFINITY;
        return centre + d * std::min(tx, ty);
    };
    float sweep = 360 * Clamp01(fillAmount) * (fillReverse ? 1.0f : -1.0f); // clockwise by default
    float start = 90;
    std::vector<float> angles{start};
    auto angleTo = [&](Vec2 corner) {
        return WrapDegrees(std::atan2(corner.y - centre.y, corner.x - centre.x) * Rad2Deg);
    };
    float corners[4] = {angleTo(box.Max()), angleTo({box.Min().x, box.Max().y}), angleTo(box.Min()),
                        angleTo({box.Max().x, box.Min().y})};
    // The box's corners that the sweep passes, in sweep order.
    std::vector<float> passed;
    for (float c : corners) {
        for (float k : {-360.0f, 0.0f, 360.0f}) {
            float a = c + k;
            float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
            if (a > lo && a < hi) passed.push_back(a);
        }
    }
    std::sort(passed.begin(), passed.end());
    if (sweep < 0) std::reverse(passed.begin(), passed.end());
    angles.insert(angles.end(), passed.begin(), passed.end());
    angles.push_back(start + sweep);

    Mapper map = MapperFor(rect, skew);
    std::vector<Vec2> positions{map(centre)}, uvs{UvAt(pic, centre)};
    for (float a : angles) {
        Vec2 p = edge(a);
        positions.push_back(map(p));
        uvs.push_back(UvAt(pic, p));
    }
    painter.Fan(pic.texture, positions, uvs, TintedColor());
}

void Veil::Awake() {
    auto* rt = node().Get<RectTransform>();
    if (!rt) rt = &node().Add<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->size = {0, 0};
    rt->at = {0, 0};
}

void Veil::Paint(UiPainter& painter, const RectTransform& rect) {
    const Rect& r = rect.LocalRect();
    const Node& n = rect.node();
    Vec2 uv{0.5f, 0.5f};
    painter.Quad(nullptr,
                 {n.TransformPoint(r.Min()), n.TransformPoint({r.x + r.width, r.y}), n.TransformPoint(r.Max()),
                  n.TransformPoint({r.x, r.y + r.height})},
                 {uv, uv, uv, uv}, PaintColor());
}

float Vignette::AlphaAt(float distance) const {
    float t = radius > 0 ? distance / radius : 1;
    if (t <= clear) return 0;
    if (t <= middle) return middleAlpha * (t - clear) / std::max(middle - clear, 1e-6f);
    if (t >= 1) return edgeAlpha;
    return middleAlpha + (edgeAlpha - middleAlpha) * (t - middle) / std::max(1 - middle, 1e-6f);
}

void Vignette::Paint(UiPainter& painter, const RectTransform& rect) {
    const Rect& r = rect.LocalRect();
    Color tint = PaintColor();
    if (r.width <= 0 || r.height <= 0 || tint.a <= 0) return;
    const Node& n = rect.node();
    // Rays from the centre, in units of the rectangle's size, through each corner and at even steps between;
    // along each, a vertex where the glow begins, where it bends and where the ray leaves the rectangle. The
    // glow is straight between those, so the vertex colours give it exactly; the clear middle is not drawn.
    constexpr int steps = 48;
    static thread_local std::vector<float> angles;
    static thread_local std::vector<Vec2> positions;
    static thread_local std::vector<Color> colors;
    static thread_local std::vector<uint16_t> indices;
    angles.clear(), positions.clear(), colors.clear(), indices.clear();
    for (int i = 0; i < steps; ++i) angles.push_back(360.0f * float(i) / steps);
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) angles.push_back(corner);
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
    const float rings[3] = {clear * radius, middle * radius, 1e9f};
    Vec2 centre = r.Center();
    for (float a : angles) {
        Vec2 d{std::cos(a * Deg2Rad), std::sin(a * Deg2Rad)};
        // Where the ray leaves the unit rectangle about the centre.
        float out = std::min(std::abs(d.x) > 1e-6f ? 0.5f / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-6f ? 0.5f / std::abs(d.y) : 1e9f);
        for (float ring : rings) {
            float at = std::min(ring, out);
            Vec2 p = d * at;
            positions.push_back(n.TransformPoint(centre + Vec2(p.x * r.width, p.y * r.height)));
            colors.push_back(tint.WithAlpha(tint.a * AlphaAt(at)));
        }
    }
    const auto count = uint16_t(angles.size());
    for (uint16_t i = 0; i < count; ++i) {
        auto j = uint16_t((i + 1) % count);
        for (uint16_t k = 0; k < 2; ++k) {
            auto a0 = uint16_t(i * 3 + k), a1 = uint16_t(a0 + 1), b0 = uint16_t(j * 3 + k), b1 = uint16_t(b0 + 1);
            // A ring that lies beyond the rectangle on both rays leaves nothing between them.
            bool emptyA = positions[a0] == positions[a1], emptyB = positions[b0] == positions[b1];
            if (emptyA && emptyB) continue;
            if (!emptyA) indices.insert(indices.end(), {a0, b0, a1});
            if (!emptyB) indices.insert(indices.end(), {a1, b0, b1});
        }
    }
    painter.Mesh(positions, colors, indices);
}

GF_BEHAVIOUR(Image);
GF_BEHAVIOUR(Veil);
GF_BEHAVIOUR(Vignette);

} // namespace gf

/*
 * Turns quads, fans and meshes into batches of triangles that share a texture and clip. Each shape
 * fades its colours by the group alpha, except ready-made glyph quads, and asks BatchFor where its
 * vertices go. BatchFor may reach back to an earlier batch when that can't change what covers
 * what. The painter's alpha and clip are read as each shape is added, so they must be set first.
 */
#include "engine/ui/UiPainter.h"

namespace gf {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons: boxes that only share an edge don't overlap, so neighbours can still
    // share a batch.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect BoxOf(std::span<const Vec2> points) {
    // Needs at least one point; Fan and Mesh turn away empty input before calling.
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

Rect BoxOf(const std::array<Vertex, 4>& corners) {
    std::array<Vec2, 4> points;
    for (int i = 0; i < 4; ++i) points[i] = Vec2(corners[i].position);
    return BoxOf(points);
}

bool Covers(const UiBatch& b, const Rect& box) {
    // The outer box is a cheap first test. Two pieces in opposite corners have bounds over the
    // whole screen, so only their own boxes can tell whether the middle is covered.
    if (!Overlap(b.bounds, box)) return false;
    for (const Rect& piece : b.pieces)
        if (Overlap(piece, box)) return true;
    return false;
}

} // namespace

void UiPainter::Clear() {
    for (size_t i = 0; i < used; ++i) {
        batches[i].vertices.clear();
        batches[i].indices.clear();
        batches[i].pieces.clear();
    }
    used = 0;
    // Its batch index and vertex offset point into storage that has just been emptied.
    lastPlain.reset();
}

// The reference holds only until the next call, which may grow the batch list and move it. The
// caller must append the vertices it announced, as the piece is already recorded here.
UiBatch& UiPainter::BatchFor(const Texture* texture, size_t addVertices, const Rect& box) {
    // Back through the batches for one of the same look, as long as nothing drawn since lies under the piece.
    for (size_t i = used; i-- > 0;) {
        UiBatch& b = batches[i];
        // Indices are 16 bits wide, so a batch that would grow past 65535 vertices is passed over.
        if (b.texture == texture && b.clip == clip && b.vertices.size() + addVertices <= 65535) {
            b.pieces.push_back(box);
            b.bounds = Rect::FromMinMax(glm::min(b.bounds.Min(), box.Min()), glm::max(b.bounds.Max(), box.Max()));
            return b;
        }
        // Joining anything older would draw the new piece beneath this batch, which overlaps it.
        if (Covers(b, box)) break;
    }
    // Batches kept from earlier frames are reused before a new one is made.
    if (used == batches.size()) batches.emplace_back();
    UiBatch& b = batches[used++];
    b.texture = texture;
    b.clip = clip;
    b.pieces.push_back(box);
    b.bounds = box;
    return b;
}

void UiPainter::Quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs,
                     Color color) {
    color.a *= alpha;
    // An invisible quad adds nothing, so it also leaves the last plain quad open for folding.
    if (color.a <= 0) return;
    if (!texture && lastPlain && lastPlain->corners == corners && batches[lastPlain->batch].clip == clip) {
        // Over the last quad and nothing between: one quad of the two colours composed gives the same pixels.
        Color under = lastPlain->color;
        // Ordinary "over" blending with unpremultiplied colours: black at 0.5 over black at 0.5
        // gives alpha 0.75. The sum is divided by that alpha because packing multiplies by it
        // again.
        float a = color.a + under.a * (1 - color.a);
        auto over = [&](float top, float low) {
            return a > 0 ? (top * color.a + low * under.a * (1 - color.a)) / a : 0;
        };
        Color both{over(color.r, under.r), over(color.g, under.g), over(color.b, under.b), a};
        // Kept unpacked, so that a third veil folds without the rounding of packed colours.
        lastPlain->color = both;
        uint32_t packed = both.PackPremultiplied();
        UiBatch& b = batches[lastPlain->batch];
        for (size_t i = 0; i < 4; ++i) b.vertices[lastPlain->base + i].color = packed;
        return;
    }
    UiBatch& b = BatchFor(texture, 4, BoxOf(corners));
    auto base = uint16_t(b.vertices.size());
    uint32_t packed = color.PackPremultiplied();
    for (int i = 0; i < 4; ++i) b.vertices.push_back({Vec3(corners[i], 0), uvs[i], packed, 0});
    for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(uint16_t(base + i));
    if (texture)
        lastPlain.reset();
    else
        lastPlain = LastPlain{size_t(&b - batches.data()), base, corners, color};
}

void UiPainter::Quad(const Texture* texture, const std::array<Vertex, 4>& corners) {
    // Something now lies above the last plain quad, and folding a later one into it would draw
    // that one underneath.
    lastPlain.reset();
    UiBatch& b = BatchFor(texture, 4, BoxOf(corners));
    auto base = uint16_t(b.vertices.size());
    b.vertices.insert(b.vertices.end(), corners.begin(), corners.end());
    for (int i : {0, 1, 2, 0, 2, 3}) b.indices.push_back(uint16_t(base + i));
}

void UiPainter::Fan(const Texture* texture, std::span<const Vec2> positions, std::span<const Vec2> uvs, Color color) {
    color.a *= alpha;
    if (color.a <= 0 || positions.size() < 3 || uvs.size() != positions.size()) return;
    lastPlain.reset();
    UiBatch& b = BatchFor(texture, positions.size(), BoxOf(positions));
    auto base = uint16_t(b.vertices.size());
    uint32_t packed = color.PackPremultiplied();
    for (size_t i = 0; i < positions.size(); ++i) b.vertices.push_back({Vec3(positions[i], 0), uvs[i], packed, 0});
    // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < positions.size(); ++i) {
        b.indices.push_back(base);
        b.indices.push_back(uint16_t(base + i));
        b.indices.push_back(uint16_t(base + i + 1));
    }
}

void UiPainter::Mesh(std::span<const Vec2> positions, std::span<const Color> colors,
                     std::span<const uint16_t> indices) {
    if (alpha <= 0 || positions.empty() || colors.size() != positions.size() || positions.size() > 65535) return;
    lastPlain.reset();
    UiBatch& b = BatchFor(nullptr, positions.size(), BoxOf(positions));
    auto base = uint16_t(b.vertices.size());
    Vec2 uv{0.5f, 0.5f};
    for (size_t i = 0; i < positions.size(); ++i) {
        Color c = colors[i];
        c.a *= alpha;
        b.vertices.push_back({Vec3(positions[i], 0), uv, c.PackPremultiplied(), 0});
    }
    for (uint16_t i : indices)
        if (i < positions.size()) b.indices.push_back(uint16_t(base + i));
}

} // namespace gf

#pragma once
// Collects the geometry of one canvas in drawing order: each graphic adds triangles in drawable pixels.
//
// Every change of texture or clip would cost a draw call, and an interface alternates between its art page and
// the glyph page at nearly every label. So a piece joins the latest batch of its texture and clip whenever no
// piece drawn after that batch overlaps it: what covers what stays as the tree orders it, and pieces that do
// not touch may draw in any order.

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gf {

struct UiBatch {
    const Texture* texture = nullptr; // null: plain white
    std::optional<Rect> clip;         // in drawable pixels
    /// Drawable pixels, y up; colours premultiplied with the group alpha applied.
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    /// The screen boxes of its pieces, and the box around them all.
    std::vector<Rect> pieces;
    Rect bounds;
};

class UiPainter {
public:
    /// The product of the group alphas above the graphic being drawn.
    float alpha = 1;
    /// The mask rectangles above it, intersected; none when unmasked.
    std::optional<Rect> clip;

    /// A quad with corners bottom-left, bottom-right, top-right, top-left.
    void Quad(const Texture* texture, const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color);
    /// A quad made elsewhere (glyphs), colours already packed and faded.
    void Quad(const Texture* texture, const std::array<Vertex, 4>& corners);
    /// A fan around the first vertex (convex shapes such as a radial fill's slices).
    void Fan(const Texture* texture, std::span<const Vec2> positions, std::span<const Vec2> uvs, Color color);
    /// Untextured triangles in a colour a vertex (glows and shades that fade across the screen).
    void Mesh(std::span<const Vec2> positions, std::span<const Color> colors, std::span<const uint16_t> indices);

    std::span<const UiBatch> Batches() const { return {batches.data(), used}; }
    /// Empties it for the next frame; the batches keep their storage.
    void Clear();

private:
    UiBatch& BatchFor(const Texture* texture, size_t addVertices, const Rect& box);
    std::vector<UiBatch> batches;
    size_t used = 0;
    /// The plain quad added last, while nothing has been added after it: a plain quad on exactly the same corners
    /// (veils stacked on one screen) folds into it, so the pixels under both are blended once.
    struct LastPlain {
        size_t batch = 0, base = 0;
        std::array<Vec2, 4> corners;
        Color color;
    };
    std::optional<LastPlain> lastPlain;
};

} // namespace gf

#pragma once
// Collects the geometry of one canvas in drawing order: each graphic adds triangles in drawable pixels.
// Consecutive triangles that share a texture and clip stay in one batch.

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

    const std::vector<UiBatch>& Batches() const { return batches; }
    void Clear() { batches.clear(); }

private:
    UiBatch& BatchFor(const Texture* texture, size_t addVertices);
    std::vector<UiBatch> batches;
};

} // namespace gf

#pragma once
// A line through points, of a width in world units, with mitred joins (capped so sharp turns stay short).
// A sprite, when given, stretches once along the whole line.

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace gf {

class LineRenderer final : public Renderer {
public:
    std::vector<Vec3> points;
    float width = 0.1f;
    /// Points are in world units rather than relative to the node.
    bool useWorldSpace = false;
    /// Joins the last point back to the first.
    bool loop = false;
    Sprite sprite;
    FIELDS_EXTEND(Renderer, points, width, useWorldSpace, loop, sprite)

    bool WorldBounds(Vec2& min, Vec2& max) const override;

protected:
    void Submit(DrawList& list) override;

private:
    std::vector<Vec3> WorldPoints() const;
};

/// A filled polygon under a polyline, down to a bottom line, with a textured strip along its top edge:
/// ground seen from the side. Points are relative to the node and may run either way.
class TerrainMesh final : public Renderer {
public:
    std::vector<Vec2> points;
    /// The fill reaches down to this y, relative to the node.
    float bottom = -20;
    /// Above 0, the fill reaches only this far below the line (and never past bottom): a layer whose lower
    /// part the next layer always covers fills no pixels there. Under point lights it reaches bottom.
    float fillDepth = 0;
    Color fillColor{0.59f, 0.33f, 0.39f, 1};
    /// Repeated along the top edge at its own aspect, edgeWidth units tall.
    Sprite edgeSprite;
    float edgeWidth = 0.6f;
    /// How much of the edge lies below the line: 0.5 centres it on the line.
    float edgeSink = 0.5f;
    FIELDS_EXTEND(Renderer, points, bottom, fillDepth, fillColor, edgeSprite, edgeWidth, edgeSink)

    bool WorldBounds(Vec2& min, Vec2& max) const override;
    /// Triangles of the fill as indices into the outline (points, then the two bottom corners).
    const std::vector<uint16_t>& FillTriangles();

protected:
    void Submit(DrawList& list) override;

private:
    void Rebuild();
    /// The fill as a column of quads under each segment in sight: for a line that runs one way in x.
    void SubmitColumns(DrawList& list, const glm::mat3& m, float z, Color fill);
    std::vector<Vec2> builtFrom;
    float builtBottom = 0;
    bool oneWay = false;
    std::vector<Vec2> outline;
    std::vector<uint16_t> triangles;
};

/// Ear-clipping triangulation of a simple polygon (either winding); indices into it, three a triangle.
std::vector<uint16_t> Triangulate(const std::vector<Vec2>& polygon);

} // namespace gf

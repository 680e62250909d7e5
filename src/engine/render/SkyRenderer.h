#pragma once
// A sky drawn without a texture: a vertical gradient, a sun with its glow and discs, and rays from it, all
// worked out into the vertex colours of one opaque mesh. A full screen of textured sky costs software GL
// several times what the same screen of vertex colours does.
//
// Sizes and places are in art pixels, as the sky's picture would be drawn, with y down from its top-left,
// and pixelsPerUnit of them make a world unit; the mesh is centred on its node. The gradient is exact (the
// mesh is cut along its stops); the glow is exact on rings a few pixels apart, and the discs' rims are
// smoothed over a ring of their own.

#include "engine/render/Renderer.h"

#include <vector>

namespace gf {

struct SkyStop {
    /// 0 to 1: from the top to the bottom for the gradient, from the middle to the rim for the glow.
    float offset = 0;
    Color color{1, 1, 1, 1};
    FIELDS(offset, color)
};

struct SkyDisc {
    float radius = 0;
    Color color{1, 1, 1, 1};
    FIELDS(radius, color)
};

/// A point of light over the sky, past its glow and discs: a night's stars.
struct SkyStar {
    Vec2 at{0, 0};
    float radius = 1;
    Color color{1, 1, 1, 1};
    FIELDS(at, radius, color)
};

struct SkyRay {
    /// Degrees counter-clockwise from the right, y up: the two sides of the wedge.
    float from = 0, to = 0;
    FIELDS(from, to)
};

class SkyRenderer final : public Renderer {
public:
    Vec2 size{1280, 540};
    float pixelsPerUnit = 100;
    std::vector<SkyStop> gradient;
    Vec2 sun{0, 0};
    /// The glow about the sun, under its discs; its stops' colours carry their opacity.
    float glowRadius = 0;
    std::vector<SkyStop> glow;
    /// Discs about the sun, drawn in order over the glow.
    std::vector<SkyDisc> discs;
    /// Wedges from the sun to the sky's edge in rayColor, under the glow.
    std::vector<SkyRay> rays;
    Color rayColor{1, 1, 1, 0.1f};
    /// Drawn last, each a small disc over whatever sky it lies on.
    std::vector<SkyStar> stars;
    FIELDS_EXTEND(Renderer, size, pixelsPerUnit, gradient, sun, glowRadius, glow, discs, rays, rayColor, stars)

    bool WorldBounds(Vec2& min, Vec2& max) const override;

    /// The colour the sky has at a point of its picture (art pixels, y down), opaque.
    Color ColorAt(Vec2 pixel) const;
    /// The mesh's triangles in art pixels, colours straight: for tests and the renderer.
    struct Piece {
        std::vector<Vec2> points;
        std::vector<Color> colors;
        std::vector<uint16_t> indices;
    };
    const Piece& Mesh();

protected:
    void Submit(DrawList& list) override;

private:
    /// The colour at a point of a piece that lies in a ray or not: the piece decides, so that a ray's sides
    /// stay sharp against the sky beside it.
    Color ColorIn(Vec2 pixel, bool ray) const;
    void Build();
    void AddPolygon(const std::vector<Vec2>& polygon, bool ray);
    void AddStar(const SkyStar& star);
    Piece mesh;
    bool built = false;
    std::vector<Vertex> vertices;
};

} // namespace gf

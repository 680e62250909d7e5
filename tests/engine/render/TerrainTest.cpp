/*
 * Checks the triangles that fill terrain outlines and the look of terrain and lines once drawn.
 * The triangulation test needs no scene: it compares the summed area of the triangles with the
 * area of the outline. The drawing tests build a scene, run one frame, then capture it in a Shot,
 * which turns world positions into pixels to compare with known colours. The band test also
 * inspects the frame's draw commands, since skipped geometry beyond the screen can't be seen in
 * pixels.
 */
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderFixture.h"

namespace gf::test {
namespace {

// Adds the size of each triangle whatever its winding. Overlapping triangles therefore count twice
// and gaps not at all, so either one alone moves the sum away from PolygonArea.
float Area(const std::vector<Vec2>& poly, const std::vector<uint16_t>& tris) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 a = poly[tris[i]], b = poly[tris[i + 1]], c = poly[tris[i + 2]];
        // Half the cross product of two edges: corners (0,0), (1,0) and (0,1) give 0.5.
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

// Sums signed cross products along the closed outline and takes the absolute value only at the
// end. Dips thus subtract correctly and either winding gives the same result; the ground outline
// below sums to 121.5 in size, an area of 60.75.
float PolygonArea(const std::vector<Vec2>& poly) {
    float sum = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        // The modulo joins the last point back to the first, closing the outline.
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum) / 2;
}

TEST(Triangulate, CoversConcaveOutlinesInEitherWinding) {
    // A ridge with a dip, a flat stretch of collinear points, and an overhang-free cliff, closed below.
    std::vector<Vec2> ground = {{0, 0}, {2, 3}, {4, 1}, {5, 1}, {6, 1}, {7, 5}, {7.5f, 5}, {10, 0}, {10, -4}, {0, -4}};
    struct Case {
        const char* what;
        std::vector<Vec2> polygon;
    } cases[] = {
        {"counter-clockwise", ground},
        {"clockwise", std::vector<Vec2>(ground.rbegin(), ground.rend())},
        {"a triangle", {{0, 0}, {1, 0}, {0, 1}}},
    };
    for (auto& c : cases) {
        auto tris = Triangulate(c.polygon);
        EXPECT_EQ(tris.size() % 3, 0u) << c.what;
        EXPECT_NEAR(Area(c.polygon, tris), PolygonArea(c.polygon), 1e-3f) << c.what;
    }
    // Two points enclose no area, so the result is an empty index list rather than a degenerate
    // triangle.
    EXPECT_TRUE(Triangulate({{0, 0}, {1, 1}}).empty());
}

class TerrainDrawTest : public RenderTest {
protected:
    /// The last drawn frame, read in world units of a camera of size 10 at the origin.
    struct Shot {
        explicit Shot(RenderSystem& render) {
            // CaptureFrame fills w and h, so it has to run before the scale is worked out from h.
            pixels = render.CaptureFrame(w, h);
            ppu = h / (2 * 10 * std::tan(30 * Deg2Rad));
        }
        Color At(float x, float y) const {
            // World y points up and rows count down, hence the minus sign for y and the plus for
            // x.
            return PixelAt(pixels, w, RoundToInt(w / 2 + x * ppu), RoundToInt(h / 2 - y * ppu));
        }
        int w = 0, h = 0;
        float ppu = 0;
        std::vector<uint8_t> pixels;
    };
};

// Allows 0.03 per channel, about 7 steps of 255, and ignores alpha.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

TEST_F(TerrainDrawTest, FillsUnderTheLineWithItsEdgeOnTop) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color::Hex("#79b7b4");
    Node& ground = s.CreateRoot("Ground");
    auto& terrain = ground.Add<TerrainMesh>();
    // Listed right to left, as the ground's collision chain is.
    terrain.points = {{12, -1}, {4, -1}, {0, 1}, {-4, -1}, {-12, -1}};
    terrain.bottom = -10;
    terrain.fillColor = Color::Hex("#975464");
    terrain.edgeSprite = Sprite::Find("ui/plate-steel");
    terrain.edgeWidth = 0.8f;
    Node& wire = s.CreateRoot("Wire");
    auto& line = wire.Add<LineRenderer>();
    line.points = {{-6, 3, 0}, {6, 3, 0}};
    line.width = 0.4f;
    line.color = Color::Hex("#ff4a36");
    line.lit = false;
    Frames(1);

    Shot frame(*render);
    auto at = [&](float x, float y) { return frame.At(x, y); };
    EXPECT_TRUE(Near(at(-6, -3), Color::Hex("#975464"))) << "fill below the line";
    EXPECT_TRUE(Near(at(0, -0.5f), Color::Hex("#975464"))) << "fill under the ridge";
    EXPECT_TRUE(Near(at(-6, 1), Color::Hex("#79b7b4"))) << "sky above";
    EXPECT_TRUE(Near(at(3, 3), Color::Hex("#ff4a36"))) << "the line";
    EXPECT_TRUE(Near(at(3, 3.4f), Color::Hex("#79b7b4"))) << "the line is 0.4 wide";
    Color edge = at(-8, -1);
    EXPECT_FALSE(Near(edge, Color::Hex("#975464")));
    EXPECT_FALSE(Near(edge, Color::Hex("#79b7b4"))) << "the steel edge covers the line";
}

// Backdrop and fill share one magenta, so a gap between edge tiles shows the same colour whichever
// of the two lies behind it.
TEST_F(TerrainDrawTest, TheEdgeStripShowsNoSeamWhereItsTilesMeet) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color::Hex("#ff00ff");
    auto& road = s.CreateRoot("Road").Add<TerrainMesh>();
    road.points = {{40, 0}, {-40, 0}};
    road.bottom = -1;
    road.fillColor = Color::Hex("#ff00ff");
    // The shipped asphalt: opaque from one end of its picture to the other, one tile every 4.6 units.
    road.edgeSprite = Sprite::Find("tracks/desert/road-edge");
    road.edgeWidth = 1.45f;
    Frames(1);

    Shot frame(*render);
    int seams = 0;
    for (float y : {0.1f, 0.35f})
        for (int px = 0; px < frame.w; ++px) {
            // Undoes the scaling in At so that the scan steps by pixels, not world units: with w
            // 800, px 0 becomes -400 / ppu and maps back to column 0.
            Color c = frame.At((float(px) - float(frame.w) / 2) / frame.ppu, y);
            // Matches magenta only: a grey pixel can't have red above 0.5 and green below 0.4.
            if (c.r > 0.5f && c.b > 0.5f && c.g < 0.4f) ++seams;
        }
    EXPECT_EQ(seams, 0) << "the backdrop showed through between tiles";
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

// The band's line runs near y 0 and its fill is 2 deep, so (5, -2.6) shows the backdrop although
// bottom is -10.
TEST_F(TerrainDrawTest, ABandFillsOnlyItsDepthAndOnlyWhereSeen) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color::Hex("#79b7b4");
    auto& band = s.CreateRoot("Stratum").Add<TerrainMesh>();
    // A road far longer than the screen, every two units.
    for (int x = 1000; x >= -1000; x -= 2) band.points.push_back({float(x), x % 4 == 0 ? 0.2f : 0.0f});
    band.bottom = -10;
    band.fillDepth = 2;
    band.fillColor = Color::Hex("#975464");
    auto& deck = s.CreateRoot("Deck").Add<TerrainMesh>();
    deck.points = {{-3, 3}, {3, 3}};
    // With alpha 0 the deck should add no fill command, leaving the band's as the only one without
    // a texture.
    deck.fillColor = Color::Hex("#00000000");
    deck.edgeSprite = Sprite::Find("ui/plate-steel");
    Frames(1);

    Shot frame(*render);
    auto at = [&](float x, float y) { return frame.At(x, y); };
    EXPECT_TRUE(Near(at(-5, -1), Color::Hex("#975464"))) << "inside the band";
    EXPECT_TRUE(Near(at(5, -2.6f), Color::Hex("#79b7b4"))) << "below the band";
    int fills = 0;
    for (const DrawCommand& c : render->LastList().Commands()) {
        if (c.texture) continue;
        ++fills;
        // A fill along the whole road would need at least one vertex for each of its 1001 points,
        // so fewer than 80 shows that the unseen stretch was left out.
        EXPECT_LT(c.vertexCount, 80u) << "only the columns in sight, of 1001 points";
    }
    EXPECT_EQ(fills, 1) << "a clear fill draws nothing";
}

} // namespace
} // namespace gf::test

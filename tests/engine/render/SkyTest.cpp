#include "engine/render/RenderFixture.h"
#include "engine/render/SkyRenderer.h"

namespace gf::test {
namespace {

/// A sky like the desert's: three stops, a sun with its glow and two discs, two rays.
SkyRenderer& AddSky(Scene& s) {
    Node& n = s.CreateRoot("Sky");
    auto& sky = n.Add<SkyRenderer>();
    sky.size = {400, 200};
    sky.pixelsPerUnit = 20;
    sky.gradient = {{0, Color::Hex("#2b7f9e")}, {0.4f, Color::Hex("#79b7b4")}, {1, Color::Hex("#ffb06a")}};
    sky.sun = {120, 130};
    sky.glowRadius = 90;
    sky.glow = {{0, Color::Hex("#fff0a0e6")}, {0.4f, Color::Hex("#ffb13a66")}, {1, Color::Hex("#ff8a2a00")}};
    sky.discs = {{30, Color::Hex("#fff4c873")}, {22, Color::Hex("#fffbe6")}};
    sky.rays = {{20, 32}, {100, 90}};
    sky.rayColor = Color::Hex("#fff4dc40");
    sky.blend = BlendMode::Opaque;
    sky.lit = sky.fogged = false;
    return sky;
}

float Cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

float Distance(const Color& a, const Color& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class SkyTest : public RenderTest {};

/// The mesh covers the sky once and gives its colours, whichever parts the sky has: the sun's rings are cut
/// finely to the discs' rims, coarsely past them, and the sky beyond the last ring in wide sectors.
void ExpectMeshMatches(SkyRenderer& sky) {
    const auto& mesh = sky.Mesh();
    ASSERT_FALSE(mesh.indices.empty());
    double area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        area += std::abs(Cross(mesh.points[mesh.indices[i]], mesh.points[mesh.indices[i + 1]],
                               mesh.points[mesh.indices[i + 2]])) /
                2;
    EXPECT_NEAR(area, 400.0 * 200.0, 1.0) << "no gaps and no overlaps";
    // No corner of a triangle lies inside another's edge: software GL would leave cracks there.
    std::vector<Vec2> corners(mesh.points.begin(), mesh.points.end());
    int inside = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            Vec2 a = mesh.points[mesh.indices[i + std::size_t(e)]],
                 b = mesh.points[mesh.indices[i + std::size_t(e + 1) % 3]];
            float length = glm::length(b - a);
            if (length < 1e-3f) continue;
            for (Vec2 p : corners) {
                float along = glm::dot(p - a, b - a) / (length * length);
                if (along > 1e-3f && along < 1 - 1e-3f && std::abs(Cross(a, b, p)) / length < 1e-3f) ++inside;
            }
        }
    EXPECT_EQ(inside, 0) << "corners inside edges";

    // Everywhere but within a pixel of a disc's rim or a ray's side (drawn sharp there), the colours the
    // triangles blend between their corners are the sky's own.
    auto nearSide = [&](Vec2 p) {
        float r = glm::length(p - sky.sun);
        for (const SkyDisc& d : sky.discs)
            if (std::abs(r - d.radius) < 1.5f) return true;
        float degrees = WrapDegrees(std::atan2(sky.sun.y - p.y, p.x - sky.sun.x) * Rad2Deg);
        for (const SkyRay& w : sky.rays)
            for (float side : {w.from, w.to})
                if (std::abs(WrapDegrees(degrees - side + 180) - 180) * Deg2Rad * r < 1.5f) return true;
        return false;
    };
    int checked = 0;
    float worst = 0;
    for (float y = 1.5f; y < 200; y += 7)
        for (float x = 1.5f; x < 400; x += 7) {
            Vec2 p{x, y};
            if (nearSide(p)) continue;
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                uint16_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
                Vec2 A = mesh.points[a], B = mesh.points[b], C = mesh.points[c];
                float whole = Cross(A, B, C);
                if (std::abs(whole) < 1e-6f) continue;
                float wa = Cross(B, C, p) / whole, wb = Cross(C, A, p) / whole, wc = 1 - wa - wb;
                if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
                const Color &ca = mesh.colors[a], &cb = mesh.colors[b], &cc = mesh.colors[c];
                Color drawn{ca.r * wa + cb.r * wb + cc.r * wc, ca.g * wa + cb.g * wb + cc.g * wc,
                            ca.b * wa + cb.b * wb + cc.b * wc, 1};
                worst = std::max(worst, Distance(drawn, sky.ColorAt(p)));
                ++checked;
                break;
            }
        }
    EXPECT_GT(checked, 1400);
    EXPECT_LT(worst, 2.5f / 255) << "the mesh strays from the sky's colours";
}

TEST_F(SkyTest, MeshCoversTheSkyOnceAndGivesItsColours) {
    SkyRenderer& sky = AddSky(OpenScene());
    ExpectMeshMatches(sky);
    // The parts are where they should be: the sun's core, a ray against the sky beside it, the gradient.
    EXPECT_LT(Distance(sky.ColorAt(sky.sun + Vec2(5, 0)), Color::Hex("#fffbe6")), 1e-3f);
    Vec2 inRay = sky.sun + Vec2(std::cos(26 * Deg2Rad), -std::sin(26 * Deg2Rad)) * 150.0f;
    EXPECT_GT(Distance(sky.ColorAt(inRay), sky.ColorAt({200, inRay.y})), 0.05f) << "the ray shows";
    EXPECT_LT(Distance(sky.ColorAt({0, 0}), Color::Hex("#2b7f9e")), 1e-3f);
    EXPECT_LT(Distance(sky.ColorAt({390, 80}), Color::Hex("#79b7b4")), 1e-3f);
}

TEST_F(SkyTest, MeshHoldsWithoutSomeOfItsParts) {
    Scene& s = OpenScene();
    struct Case {
        const char* name;
        bool discs, glow, rays;
    } cases[] = {{"no discs", false, true, true},
                 {"no glow", true, false, true},
                 {"no rays", true, true, false},
                 {"gradient alone", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkyRenderer& sky = AddSky(s);
        if (!c.discs) sky.discs.clear();
        if (!c.glow) sky.glowRadius = 0;
        if (!c.rays) sky.rays.clear();
        ExpectMeshMatches(sky);
    }
}

TEST_F(SkyTest, StarsLieOverTheSkyWhereverTheyFall) {
    SkyRenderer& sky = AddSky(OpenScene());
    // One in open sky, one in the glow, one straddling a ray's side.
    sky.stars = {{{330, 30}, 2, Color::Hex("#e8ecff")},
                 {{150, 110}, 1.5f, Color::Hex("#ffffff")},
                 {{120 + 150 * std::cos(32 * Deg2Rad), 130 - 150 * std::sin(32 * Deg2Rad)}, 2, Color::Hex("#e8ecff")}};
    const auto& mesh = sky.Mesh();
    // What the painter leaves at a point: the last triangle that covers it.
    auto drawnAt = [&](Vec2 p) {
        Color drawn{0, 0, 0, 0};
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            uint16_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
            Vec2 A = mesh.points[a], B = mesh.points[b], C = mesh.points[c];
            float whole = Cross(A, B, C);
            if (std::abs(whole) < 1e-6f) continue;
            float wa = Cross(B, C, p) / whole, wb = Cross(C, A, p) / whole, wc = 1 - wa - wb;
            if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
            const Color &ca = mesh.colors[a], &cb = mesh.colors[b], &cc = mesh.colors[c];
            drawn = {ca.r * wa + cb.r * wb + cc.r * wc, ca.g * wa + cb.g * wb + cc.g * wc,
                     ca.b * wa + cb.b * wb + cc.b * wc, 1};
        }
        return drawn;
    };
    for (const SkyStar& star : sky.stars) {
        EXPECT_LT(Distance(drawnAt(star.at), star.color), 2.0f / 255) << star.at.x;
        EXPECT_LT(Distance(sky.ColorAt(star.at), star.color), 1e-3f);
        // Past its rim the sky is as it was, rays and glow and all.
        for (Vec2 off : {Vec2(4, 0), Vec2(0, -4), Vec2(-3, 3)}) {
            Vec2 p = star.at + off;
            EXPECT_LT(Distance(drawnAt(p), sky.ColorAt(p)), 2.5f / 255) << star.at.x << " " << off.x;
            EXPECT_GT(Distance(sky.ColorAt(p), star.color), 0.05f);
        }
    }
}

TEST_F(SkyTest, DrawsUprightUntexturedAndOpaque) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color::Hex("#000000");
    SkyRenderer& sky = AddSky(s);
    sky.node().localPosition = {0, 0, 20};
    Frames(1);
    int w = 0, h = 0;
    auto pixels = render->CaptureFrame(w, h);
    ASSERT_EQ(render->LastList().Commands().size(), 1u);
    const DrawCommand& c = render->LastList().Commands()[0];
    EXPECT_EQ(c.texture, nullptr);
    EXPECT_EQ(c.blend, BlendMode::Opaque);
    // An art pixel of the sky, seen from 30 units: where it lands on the screen, y down like the art.
    float screenPerUnit = h / (2 * 30 * std::tan(30 * Deg2Rad));
    auto at = [&](Vec2 art) {
        Vec2 units{(art.x - 200) / 20, (100 - art.y) / 20};
        return PixelAt(pixels, w, RoundToInt(w / 2 + units.x * screenPerUnit),
                       RoundToInt(h / 2 - units.y * screenPerUnit));
    };
    for (Vec2 art : {Vec2(125, 130), Vec2(300, 20), Vec2(60, 190), Vec2(200, 60)})
        EXPECT_LT(Distance(at(art), sky.ColorAt(art)), 4.0f / 255) << art.x << " " << art.y;
}

} // namespace
} // namespace gf::test

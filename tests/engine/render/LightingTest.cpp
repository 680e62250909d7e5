/*
 * Checks the light arriving at points in the world, then fog, first as numbers and then in a
 * captured frame. Light is summed per channel without clamping: ambient, plus directional lights
 * by their tilt, plus point lights by distance. Ambient, fog and quality are static settings that
 * the tests change freely, so the fixture's destructor puts them back.
 */
#include "engine/render/Light.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace gf::test {
namespace {

class LightingTest : public RenderTest {
protected:
    // Runs before the base destructor, while the render system still exists.
    ~LightingTest() override {
        Lighting::ambient = Color(1, 1, 1, 1);
        Lighting::fog = {};
        RenderSystem::SetQuality(2);
    }
    Light& AddLight(Scene& s, LightKind kind, Color color, float intensity, Vec3 at = {0, 0, 0}) {
        Node& n = s.CreateRoot("Light");
        n.localPosition = at;
        auto& l = n.Add<Light>();
        l.kind = kind;
        l.color = color;
        l.intensity = intensity;
        return l;
    }
};

void ExpectLight(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(LightingTest, AmbientDirectionalAndPointLightsAddUp) {
    Scene& s = OpenScene();
    ExpectLight(Lighting::At({0, 0, 0}), {1, 1, 1}, "no lights: as drawn");
    // Under plain white light shading leaves the colour alone and only packs it with its alpha
    // multiplied in.
    EXPECT_EQ(Lighting::Shade(Color(1, 0, 0, 0.5f), {0, 0, 0}, true), Color(1, 0, 0, 0.5f).PackPremultiplied());

    Lighting::ambient = Color(0.2f, 0.2f, 0.2f);
    auto& sun = AddLight(s, LightKind::Directional, Color(1, 0.5f, 0), 1);
    ExpectLight(Lighting::At({0, 0, 0}), {1.2f, 0.7f, 0.2f}, "a sun shining straight in, over the ambient");
    // The sun is scaled by the cosine of its tilt: cos 60 = 0.5, so red is 0.2 + 0.5 = 0.7 and
    // green 0.2 + 0.25 = 0.45. At 120 degrees the cosine is negative and must count as zero rather
    // than darken the ambient.
    sun.angles = {60, 0};
    ExpectLight(Lighting::At({0, 0, 0}), {0.7f, 0.45f, 0.2f}, "tilted 60 degrees: half");
    sun.angles = {120, 0};
    ExpectLight(Lighting::At({0, 0, 0}), {0.2f, 0.2f, 0.2f}, "from behind the picture: nothing");

    // The sun still points from behind, so only this light's blue is left.
    auto& night = AddLight(s, LightKind::Ambient, Color(0, 0, 0.5f), 1);
    ExpectLight(Lighting::At({0, 0, 0}), {0, 0, 0.5f}, "an ambient light replaces the global ambient");

    auto& lamp = AddLight(s, LightKind::Point, Color(1, 1, 1), 2, {10, 0, 0});
    // At 2 units, half the range, a quarter of the intensity 2 arrives: 0.5 per channel, and the
    // ambient's 0.5 lifts blue to 1.
    lamp.range = 4;
    ExpectLight(Lighting::At({10, 0, 0}), {2, 2, 2.5f}, "at the lamp");
    ExpectLight(Lighting::At({12, 0, 0}), {0.5f, 0.5f, 1}, "half its range: a quarter");
    ExpectLight(Lighting::At({14.5f, 0, 0}), {0, 0, 0.5f}, "out of range");
    RenderSystem::SetQuality(0);
    ExpectLight(Lighting::At({10, 0, 0}), {0, 0, 0.5f}, "the lowest quality leaves point lights out");
    // Too high a quality is clamped to 2.
    RenderSystem::SetQuality(7);
    EXPECT_EQ(RenderSystem::Quality(), 2);

    night.SetEnabled(false);
    Behaviour::Destroy(lamp.node());
    // The lamp's destruction is checked after a frame has run. With the ambient light disabled,
    // the global 0.2 counts again.
    Frames(1);
    ExpectLight(Lighting::At({10, 0, 0}), {0.2f, 0.2f, 0.2f}, "disabled and destroyed lights are gone");
}

// While a frame is gathered the lights are taken once; what falls on each point is exactly what the lights
// give when asked one by one, a lamp hung under a turned parent included.
TEST_F(LightingTest, AFrameHeldStillLightsAsTheLightsDo) {
    Scene& s = OpenScene();
    Lighting::ambient = Color(0.1f, 0.1f, 0.1f);
    AddLight(s, LightKind::Directional, Color(1, 0.8f, 0.6f), 0.7f).angles = {30, 10};
    Node& post = s.CreateRoot("Post");
    post.localPosition = {3, 1, 2};
    // The turn makes the bulbs' world positions differ from a plain sum of parent and local
    // offsets.
    post.localRotation = 40;
    for (int i = 0; i < 3; ++i) {
        Node& bulb = post.CreateChild("Bulb");
        bulb.localPosition = {float(i) * 2, 1, 0.5f};
        auto& l = bulb.Add<Light>();
        l.kind = LightKind::Point;
        l.color = Color(1, 0.6f, 0.2f);
        l.intensity = 1.5f;
        l.range = 3 + float(i);
    }
    const Vec3 points[] = {{0, 0, 0}, {3, 2, 2}, {4.5f, 3, 2.5f}, {6, 5, 1}, {-20, 0, 0}, {3, 3.2f, 2}};
    std::vector<Vec3> direct;
    // Taken before BeginDraw, so these values come from asking the lights directly.
    for (Vec3 p : points) direct.push_back(Lighting::At(p));
    Lighting::BeginDraw();
    // Exact equality is meant: the gathered lights may not differ even by rounding.
    for (std::size_t i = 0; i < direct.size(); ++i) EXPECT_EQ(Lighting::At(points[i]), direct[i]) << i;
    Lighting::EndDraw();
    EXPECT_GT(direct[2].x, direct[0].x) << "the bulbs light what is near them";
}

TEST_F(LightingTest, FogCoversFarSpritesOnScreen) {
    // Fog starts 10 units from the eye and is full at 30. The points below lie 9, 20 and 100 away;
    // at 20 it is (20 - 10) / 20 = 0.5, or 128 in the top byte.
    Lighting::fog = {true, Color(1, 0, 1, 1), 10, 30};
    Vec3 eye{0, 0, -10};
    EXPECT_EQ(Lighting::FogAt({0, 0, -1}, eye), 0u) << "nearer than the start";
    EXPECT_EQ(Lighting::FogAt({0, 0, 10}, eye) >> 24, 128u) << "halfway";
    EXPECT_EQ(Lighting::FogAt({0, 0, 90}, eye) >> 24, 255u) << "past the end";

    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color(0, 0, 0);
    auto addButton = [&](Vec3 at) -> SpriteRenderer& {
        Node& n = s.CreateRoot("Button");
        n.localPosition = at;
        // The camera is 10 units before z = 0, so a button at z = 40 is five times as far away and
        // is scaled by 5.
        n.localScale = {at.z / 10 + 1, at.z / 10 + 1, 1}; // the same size on screen at any depth
        auto& r = n.Add<SpriteRenderer>();
        r.sprite = Sprite::Find("ui/button-round");
        return r;
    };
    addButton({-2, 0, 0});
    addButton({2 * 5, 0, 40}).fogged = true; // 50 from the eye: full fog, seen at x = 2
    Frames(1);
    int w = 0, h = 0;
    auto pixels = render->CaptureFrame(w, h);
    float ppu = h / (2 * 10 * std::tan(30 * Deg2Rad));
    // Rows count from the top, so subtracting goes up: 0.3 units above the centre is the button's
    // face, clear of the arrow in its middle.
    Color nearFace = PixelAt(pixels, w, RoundToInt(w / 2 - 2 * ppu), RoundToInt(h / 2 - 0.3f * ppu));
    Color farFace = PixelAt(pixels, w, RoundToInt(w / 2 + 2 * ppu), RoundToInt(h / 2 - 0.3f * 5 * ppu / 5));
    EXPECT_GT(nearFace.g, 0.6f) << "the near button keeps its yellow";
    EXPECT_NEAR(farFace.r, 1, 0.02f) << "the far one is all fog";
    EXPECT_NEAR(farFace.g, 0, 0.02f);
    EXPECT_NEAR(farFace.b, 1, 0.02f);
}

} // namespace
} // namespace gf::test

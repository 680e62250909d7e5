/*
 * Runs small scenes frame by frame and checks the motion, light, colour, material and trigger
 * components by the values they leave on nodes, lights and renderers. The first fixture builds its
 * nodes in code; the one derived from it loads the Yard scene from fixture content with physics
 * running. Random movement is sampled over many frames and held to bounds, while steady movement
 * is compared with worked-out positions. Render quality, layers and physics materials are global,
 * so the content fixture puts them back when it ends.
 */
#include "core/ambience/ColliderTriggers.h"
#include "core/ambience/ColorWiggles.h"
#include "core/ambience/Followers.h"
#include "core/ambience/LightFlicker.h"
#include "core/ambience/Motion.h"
#include "core/ambience/Noise.h"
#include "core/ambience/SceneSwitches.h"
#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

#include <cmath>

namespace gf {
namespace {

struct Ambience : test::EngineTest {
    Scene& stage = OpenScene();
    // The position is set before any component is added, so a component that measures from its
    // starting place finds the right one.
    Node& Root(const std::string& name, Vec3 at = {0, 0, 0}) {
        Node& n = stage.CreateRoot(name);
        n.localPosition = at;
        return n;
    }
    /// Runs frames and gathers a value after each.
    template <class Fn>
    std::vector<float> Sample(int frames, Fn fn) {
        // Each value is read after its frame, so the result holds exactly `frames` entries and
        // leaves out the state before the first one.
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(fn());
        }
        return out;
    }
    // Dereferences the result of min_element, so the vector must not be empty.
    static float Min(const std::vector<float>& v) { return *std::min_element(v.begin(), v.end()); }
    static float Max(const std::vector<float>& v) { return *std::max_element(v.begin(), v.end()); }
};

TEST(AmbienceNoise, StaysInRangeAndMovesSmoothly) {
    // The extremes start at the opposite ends of 0 to 1, so that the samples pull them apart.
    float lo = 1, hi = 0, biggestStep = 0;
    float previous = PerlinNoise(123.4f, 0);
    // Steps of 0.01 up to 20000 walk about 200 units along the curve, long enough to meet both low
    // and high stretches.
    for (int i = 1; i < 20000; ++i) {
        float v = PerlinNoise(123.4f, float(i) * 0.01f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        biggestStep = std::max(biggestStep, std::abs(v - previous));
        previous = v;
    }
    EXPECT_GE(lo, -0.01f);
    EXPECT_LE(hi, 1.01f);
    EXPECT_LT(lo, 0.25f); // it does wander across most of the range
    EXPECT_GT(hi, 0.75f);
    // Neighbouring samples lie 0.01 apart, so this bounds the slope at about 5 per unit.
    // Independent random values would soon break it.
    EXPECT_LT(biggestStep, 0.05f);
    EXPECT_NE(PerlinNoise(1.5f, 7.25f), PerlinNoise(2.5f, 7.25f)); // seeds give different curves
}

TEST_F(Ambience, ScaleWiggleMovesOnlyTheAxesItIsGiven) {
    Node& n = Root("Flag");
    auto& w = n.Add<ScaleWiggle>();
    w.size = {0.1f, 0, 0};
    // All three axes get a speed but only x gets a size, so y and z standing still shows that a
    // zero size is enough to hold an axis.
    w.velocity = {3, 3, 3};
    auto xs = Sample(600, [&] { return n.localScale.x; });
    EXPECT_EQ(n.localScale.y, 1);
    EXPECT_EQ(n.localScale.z, 1);
    // A size of 0.1 around the starting scale of 1 gives 0.9 to 1.1. The spread check below
    // catches a wiggle that never moves.
    EXPECT_GE(Min(xs), 0.9f - 1e-5f);
    EXPECT_LE(Max(xs), 1.1f + 1e-5f);
    EXPECT_GT(Max(xs) - Min(xs), 0.05f);
}

TEST_F(Ambience, PositionWiggleStaysWithinItsDistance) {
    Node& n = Root("Leaf", {4, 5, 1});
    auto& w = n.Add<PositionWiggle>();
    w.distance = {1, 0.5f, 0};
    w.velocity = {2, 2, 2};
    auto xs = Sample(300, [&] { return n.Position().x; });
    // The distance counts to either side of the starting place: x is 4 ± 1, so 3 to 5, and y is 5
    // ± 0.5. With no distance z must stay exactly 1.
    EXPECT_GE(Min(xs), 3 - 1e-4f);
    EXPECT_LE(Max(xs), 5 + 1e-4f);
    EXPECT_NEAR(n.Position().y, 5, 0.5f + 1e-4f);
    EXPECT_EQ(n.Position().z, 1);
}

TEST_F(Ambience, PositionSineBobsWithItsPeriod) {
    Node& n = Root("Buoy", {0, 1, 0});
    auto& s = n.Add<PositionSine>();
    // The velocity is an angular speed: at 2 radians a second a full turn of 2 pi takes pi
    // seconds. The distance is the height of the swing, so y runs from 0.5 to 1.5 around its start
    // at 1.
    s.velocity = {0, 2, 0};
    s.distance = {0, 0.5f, 0};
    Frames(1);
    // Frames of a hundredth of the period: pi seconds bring every value back.
    std::vector<float> ys;
    // Two whole periods of 100 frames each, so that every sample of the first has a partner in the
    // second.
    for (int i = 0; i < 200; ++i) {
        Frames(1, Pi / 100);
        ys.push_back(n.Position().y);
    }
    EXPECT_NEAR(Min(ys), 0.5f, 0.01f);
    EXPECT_NEAR(Max(ys), 1.5f, 0.01f);
    EXPECT_EQ(n.Position().x, 0);
    // The largest i is 98, so the partner index stops at 198, inside the 200 samples.
    for (int i = 0; i < 100; i += 7) EXPECT_NEAR(ys[std::size_t(i)], ys[std::size_t(i + 100)], 1e-3) << i;
    EXPECT_GT(std::abs(ys[0] - ys[25]), 0.1f); // a quarter period apart
}

TEST_F(Ambience, SteadyDriftTurningAndEasedRotation) {
    Node& drift = Root("Cloud", {1, 2, 3});
    drift.Add<PositionOverTime>().velocity = {2, -1, 0};
    Node& fan = Root("Fan");
    fan.Add<RotateOverTime>().velocity = {0, 0, 90};
    Node& a = Root("A");
    Node& b = Root("B");
    a.SetRotation(10);
    b.SetRotation(350);
    Node& needle = Root("Needle");
    auto& lerp = needle.Add<RotationLerp>();
    // The needle turns from a fixed start, not from where it stood last frame, so after two
    // seconds it is still only one frame's share along: 20 degrees x 8/60 is about 2.67, which
    // leaves it near 7.33.
    lerp.from = a;
    lerp.to = b;
    RunFor(2);
    // The tolerance covers a frame of difference: at 2 units a second a frame of 1/60 s moves the
    // cloud 0.033.
    EXPECT_NEAR(drift.Position().x, 1 + 2 * Time::TimeSinceStart(), 0.05f);
    EXPECT_NEAR(drift.Position().y, 2 - Time::TimeSinceStart(), 0.05f);
    // 90 degrees a second for two seconds. One frame turns 1.5 degrees, so the tolerance of 2
    // allows one frame more or less.
    EXPECT_NEAR(fan.Rotation(), 180, 2);
    // From 10 towards 350 the short way, by frame time x 8 each frame.
    EXPECT_NEAR(DeltaAngle(needle.Rotation(), 10 - 20 * (8.0f / 60.0f)), 0, 0.05f);
}

// The three followers differ in what they keep. The wheel keeps its starting distance from the
// car, the glow adds its own starting position to the car's, and the dust closes in on the car
// itself.
TEST_F(Ambience, FollowersKeepTheirPlaceByTheTarget) {
    Node& car = Root("Car", {10, 0, 0});
    Node& wheel = Root("Wheel", {12, -1, 0});
    auto& follow = wheel.Add<FollowObject>();
    follow.followObject = car;
    Node& glow = Root("Glow", {0, 3, 0});
    auto& world = glow.Add<FollowObjectWorld>();
    world.followObject = car;
    world.rotateActive = false;
    Node& dust = Root("Dust", {0, 0, 0});
    auto& lerp = dust.Add<FollowObjectLerp>();
    lerp.followObject = car;
    lerp.speed = 5;
    // The targets are assigned after Add, so the followers need this frame to take their starting
    // places before the car moves.
    Frames(1);
    car.localPosition = {20, 5, 0};
    car.SetRotation(30);
    RunFor(2);
    // The starting offset is (12, -1) - (10, 0) = (2, -1), and the car at (20, 5) brings the wheel
    // to (22, 4). The car's 30 degree turn does not swing the offset around.
    EXPECT_EQ(wheel.localPosition, Vec3(22, 4, 0));
    EXPECT_NEAR(wheel.Rotation(), 30, 1e-4);
    // Its start (0, 3) is added to the car's (20, 5). The car's own starting x of 10 plays no
    // part, unlike for the wheel.
    EXPECT_EQ(glow.localPosition, Vec3(20, 8, 0));
    EXPECT_EQ(glow.Rotation(), 0);
    EXPECT_NEAR(dust.localPosition.x, 20, 0.01f);
    EXPECT_NEAR(dust.Rotation(), 30, 1e-4);

    Node& other = Root("Other", {-5, -5, 0});
    other.SetRotation(45);
    // With true the wheel snaps onto the new target within the call, before any frame runs, and
    // the old offset of (2, -1) is gone.
    follow.SetObject(other, true);
    EXPECT_EQ(wheel.localPosition, other.localPosition);
    EXPECT_NEAR(wheel.Rotation(), 45, 1e-4);
    // Only the turning is switched off: the wheel keeps its 45 degrees while its position still
    // follows.
    follow.SetRotateStatus(false);
    other.SetRotation(90);
    other.localPosition = {1, 1, 0};
    Frames(1);
    EXPECT_NEAR(wheel.Rotation(), 45, 1e-4);
    EXPECT_EQ(wheel.localPosition, other.localPosition);

    // Losing the target leaves the wheel where it is.
    follow.SetObject(Ref<Node>(), false);
    other.localPosition = {7, 7, 0};
    Frames(1);
    EXPECT_EQ(wheel.localPosition, Vec3(1, 1, 0));
}

TEST_F(Ambience, LightFlickerGlidesBetweenTargetsAndThunders) {
    Node& lamp = Root("Lamp");
    auto& light = lamp.Add<Light>();
    light.intensity = 2.5f;
    auto& flicker = lamp.Add<LightFlicker>();
    flicker.intensity = true;
    flicker.range = true;
    // 240 frames of 1/60 s are four seconds; the first 30 samples are dropped below.
    auto intensities = Sample(240, [&] { return light.intensity; });
    // The first glide runs to 1 (the start target); after that every target lies within the bounds.
    std::vector<float> later(intensities.begin() + 30, intensities.end());
    // Neither bound is set here, so 2 to 3 for intensity and 1 to 2 for range are the component's
    // defaults.
    EXPECT_GE(Min(later), 2 - 1e-4f);
    EXPECT_LE(Max(later), 3 + 1e-4f);
    EXPECT_GT(Max(later) - Min(later), 0.1f);
    EXPECT_GE(light.range, 1 - 1e-4f);
    EXPECT_LE(light.range, 2 + 1e-4f);

    Node& storm = Root("Storm");
    auto& bolt = storm.Add<Light>();
    Node& backup = Root("Backup");
    auto& other = backup.Add<Light>();
    other.SetEnabled(false);
    auto& thunder = storm.Add<LightFlicker>();
    thunder.thunder = true;
    thunder.otherLight = other;
    // The first frame is what puts the bolt out, so the count below starts from a light that is
    // off.
    Frames(1);
    EXPECT_FALSE(bolt.Enabled());
    int switches = 0;
    bool was = bolt.Enabled();
    // Twenty seconds hold 5 to 10 cycles of 2 to 4 seconds. Each cycle switches the bolt on and
    // off again, which makes about 10 to 20 switches; the limits leave some room on both sides.
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        if (bolt.Enabled() != was) ++switches;
        was = bolt.Enabled();
        // The two lights must never burn together. The other one may be on or off while the bolt
        // is dark.
        if (bolt.Enabled()) ASSERT_FALSE(other.Enabled()) << i;
    }
    EXPECT_GT(switches, 8); // a cycle every 2 to 4 seconds
    EXPECT_LT(switches, 25);
}

// A renderer that draws nothing but reports a box of 2 by 2 around its node, which gives the
// visibility test something to work with and needs no sprite.
class Patch final : public Renderer {
public:
    bool WorldBounds(Vec2& min, Vec2& max) const override {
        Vec2 at(node().Position());
        min = at - Vec2(1);
        max = at + Vec2(1);
        return true;
    }

protected:
    void Submit(DrawList&) override {}
};

class Swatch final : public Graphic {};

TEST_F(Ambience, ColourWigglesChangeAlphaOrColourAndSpareHiddenSprites) {
    // The subsystem is a local object that the world refers to, so it is taken out again at the
    // end of the test, before it goes out of scope.
    RenderSystem render({.mode = RenderMode::Off, .loadAtlases = false});
    world->AddSubsystem(render);
    Node& near = Root("Near");
    auto& nearPatch = near.Add<Patch>();
    nearPatch.color = {0.2f, 0.4f, 0.6f, 1};
    auto& nearWiggle = near.Add<AlphaWiggle>();
    nearWiggle.frequency = 3;
    nearWiggle.minIntensity = 0.2f;
    nearWiggle.maxIntensity = 0.6f;
    // Placed far outside the view, so its renderer counts as hidden.
    Node& far = Root("Far", {5000, 0, 0});
    auto& farPatch = far.Add<Patch>();
    far.Add<AlphaWiggle>().randomSeed = true;
    Node& panel = Root("Panel");
    auto& swatch = panel.Add<Swatch>();
    panel.Add<AlphaWiggleUI>().frequency = 2;
    Node& badge = Root("Badge");
    auto& badgeSwatch = badge.Add<Swatch>();
    auto& colour = badge.Add<ColorWiggleUI>();
    colour.color1 = {1, 0, 0, 1};
    colour.color2 = {0, 0, 1, 1};

    // These come first and stop the test on failure: an unchanged alpha on the far patch means
    // something only if that patch really is hidden.
    ASSERT_TRUE(nearPatch.IsVisible());
    ASSERT_FALSE(farPatch.IsVisible());
    auto alphas = Sample(120, [&] { return nearPatch.color.a; });
    EXPECT_GE(Min(alphas), 0.2f - 1e-5f);
    EXPECT_LE(Max(alphas), 0.6f + 1e-5f);
    EXPECT_GT(Max(alphas) - Min(alphas), 0.02f);
    EXPECT_EQ(nearPatch.color.r, 0.2f);
    EXPECT_EQ(farPatch.color.a, 1);
    EXPECT_LT(swatch.color.a, 1);
    // The colour is a blend of pure red and pure blue, so the two shares add up to 1, for example
    // 0.7 red with 0.3 blue, and green stays at 0.
    EXPECT_NEAR(badgeSwatch.color.r + badgeSwatch.color.b, 1, 1e-5);
    EXPECT_EQ(badgeSwatch.color.g, 0);
    world->RemoveSubsystem(render);
}

struct AmbienceContent : Ambience {
    AmbienceContent() {
        EXPECT_TRUE(PhysicsSystem::LoadSettings(gf::test::SourceDir() / "content/physics.xml"));
        Content::Get().Open(gf::test::SourceDir() / "tests/core/ambience/fixture");
        world->AddSubsystem(physics);
        // The world asks the opened content which scene a name stands for, and then has the
        // content fill the new scene through the builder. Both must be in place before Yard loads
        // anything.
        world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
            return Content::Get().ResolveScene(n, name, index);
        });
        world->SetSceneBuilder([](Scene& s) { Content::Get().BuildScene(s); });
    }
    // The world goes first, while `physics` still exists: as a member of this class it would
    // otherwise be destroyed before the world held by the base. The calls after it restore global
    // settings for the tests that follow.
    ~AmbienceContent() override {
        world.reset();
        RenderSystem::SetQuality(2);
        Layers::Reset();
        PhysicsMaterial::Clear();
    }
    // Loads the scene afresh on every call, so references from an earlier call must not be used
    // afterwards.
    Scene& Yard() {
        EXPECT_TRUE(world->LoadSceneNow("Yard"));
        return *world->ActiveScene();
    }
    PhysicsSystem physics;
};

TEST_F(AmbienceContent, SwitchesShowWhatTheSceneAndQualityAsk) {
    struct Case {
        int quality;
        bool medium, high;
    };
    for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, true, true}}) {
        SCOPED_TRACE(c.quality);
        // Set before loading, because no frame runs between the load and the checks: the switches
        // decide while the scene comes up.
        RenderSystem::SetQuality(c.quality);
        Scene& s = Yard();
        EXPECT_TRUE(s.Find("Lamp")->ActiveSelf());
        EXPECT_TRUE(s.Find("Sign")->ActiveSelf());
        EXPECT_FALSE(s.Find("Billboard")->ActiveSelf());
        EXPECT_EQ(s.Find("Trees/Bushes")->ActiveSelf(), c.medium);
        EXPECT_EQ(s.Find("Trees/Birds")->ActiveSelf(), c.high);
    }
}

TEST_F(AmbienceContent, ChangeMaterialGivesTheListedRenderersTheWholeNewLook) {
    Scene& s = Yard();
    Frames(1);
    for (const char* path : {"Neon", "Neon/Tube"}) {
        SCOPED_TRACE(path);
        auto* r = s.Find(path)->Get<Renderer>();
        EXPECT_EQ(r->blend, BlendMode::Additive);
        EXPECT_FALSE(r->lit);
        EXPECT_TRUE(r->fogged) << "what the material leaves unsaid takes its default";
    }
    // A renderer that is not on the list keeps its own settings.
    auto* plain = s.Find("Plain")->Get<Renderer>();
    EXPECT_EQ(plain->blend, BlendMode::Normal);
    EXPECT_TRUE(plain->lit);
    EXPECT_FALSE(plain->fogged);
}

TEST_F(AmbienceContent, TheWeaponBobsAndTheTriggerReportsWhatFallsThrough) {
    Scene& s = Yard();
    Node& gun = *s.Find("Gun");
    std::vector<std::string> entered;
    // The handler fills `entered` by reference while the frames below run, so the list must
    // outlive them.
    s.Find("Finish")->Get<ColliderTriggers>()->SetMethod(
        [&](Collider& other) { entered.push_back(other.node().name); });
    std::vector<float> ys;
    // 100 steps of 0.02 s make two seconds, enough for several swings and for the crate to fall
    // and settle.
    for (int i = 0; i < 100; ++i) {
        Frames(1, 0.02);
        ys.push_back(gun.localPosition.y);
    }
    EXPECT_NEAR(Min(ys), 2.5f, 0.03f);
    EXPECT_NEAR(Max(ys), 3.5f, 0.03f);
    EXPECT_EQ(gun.localPosition.x, 2);
    // Full swings take 0.4 s: 20 steps from one end to the other.
    auto top = std::max_element(ys.begin(), ys.end()) - ys.begin();
    EXPECT_NEAR(ys[std::size_t(top + 20) % ys.size()], 2.5f, 0.06f);
    // Comparing the whole list also shows that the crate was reported once and that nothing else
    // was.
    EXPECT_EQ(entered, std::vector<std::string>{"Crate"});
    EXPECT_EQ(s.Find("Crate")->layer, 10);
    EXPECT_NEAR(s.Find("Crate")->Position().y, -5, 0.05f); // resting on the ground below the trigger
}

} // namespace
} // namespace gf

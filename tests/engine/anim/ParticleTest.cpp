/*
 * Steps particle systems through bursts, steady emission, motion and drawing, and checks counts,
 * stop reports and drawn quads. One fixture hangs systems on a gun node without a renderer and
 * counts the reports in `stops`; the other builds on the render fixture and reads the draw list of
 * a captured frame. A system ends in two stages: it stops emitting, then reports its stop once its
 * last particle is gone.
 */
#include "engine/anim/AnimFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/RenderFixture.h"

namespace gf {
namespace {

// A shot's spark burst: twenty particles at once that live half a second, no further emission.
const char* sparks = R"(<ParticleSystem rate="0" duration="0.2" looping="false" lifetime="0.5 0.5" speed="4 8"
    spread="60" gravity="0 -10" startSize="0.4" endSize="0" blend="Additive">
  <bursts><item time="0" count="20"/></bursts>
</ParticleSystem>)";

// No render system at all: the rules run as on a server or in a test of rules.
struct Particles : test::AnimTest {
    Node& gun = OpenScene().CreateRoot("Gun");
    int stops = 0;
    ParticleSystem& Add(const std::string& xml) {
        auto& p = AddFrom<ParticleSystem>(gun, xml);
        p.onStopped.Add([this] { ++stops; });
        return p;
    }
    void Step(int frames) { Frames(frames, 0.1); }
};

TEST_F(Particles, LiveAndDieWithDrawingOffAndReportTheStop) {
    auto& p = Add(sparks);
    EXPECT_EQ(p.ParticleCount(), 20) << "a burst at the start goes out at once";
    // At 0.4 s the 0.2 s cycle is over but the particles, which live 0.5 s, are not; two more
    // steps take them to 0.6 s.
    Step(4);
    EXPECT_EQ(p.ParticleCount(), 20);
    EXPECT_FALSE(p.IsEmitting()) << "a cycle that does not loop ends";
    EXPECT_TRUE(p.IsAlive());
    EXPECT_EQ(stops, 0);
    Step(2);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_FALSE(p.IsAlive());
    EXPECT_EQ(stops, 1);
    Step(5);
    EXPECT_EQ(stops, 1);

    p.Play();
    EXPECT_EQ(p.ParticleCount(), 20);
    p.Stop(true);
    EXPECT_EQ(p.ParticleCount(), 0);
    EXPECT_EQ(stops, 2) << "cleared: stopped at once";
    p.Stop(true);
    EXPECT_EQ(stops, 2) << "a system that has reported its stop and holds nothing does not report again";
}

TEST_F(Particles, RateBurstsAndTheCap) {
    // Particles live 30 s, so none dies within the 3 s of emission and the counts show emission
    // alone.
    auto& p = Add(R"(<ParticleSystem rate="10" duration="1" lifetime="30 30" maxParticles="25">
        <bursts><item time="0.5" count="3"/></bursts></ParticleSystem>)");
    Step(10);
    EXPECT_EQ(p.ParticleCount(), 10 + 3) << "ten a second and a burst mid-cycle";
    Step(6);
    EXPECT_EQ(p.ParticleCount(), 16 + 3 + 3) << "the burst comes again in the next cycle";
    // At 3 s, 30 by rate and three bursts of 3 would make 39, so the cap of 25 decides the count.
    Step(14);
    EXPECT_EQ(p.ParticleCount(), 25);
    p.Stop();
    EXPECT_TRUE(p.IsAlive()) << "stopping lets the living play out";
    p.Clear();
    Step(1);
    EXPECT_EQ(stops, 1);
}

TEST_F(Particles, MoveBySpeedSpreadAndGravityInTheWorld) {
    gun.localPosition = {10, 0, 0};
    auto& p = Add(R"(<ParticleSystem rate="0" lifetime="5 5" speed="10 10" direction="0" spread="0"
        startRotation="-15 -15" gravity="0 -10" playOnAwake="false"/>)");
    p.Emit(1);
    gun.localPosition = {50, 0, 0}; // the gun moves on; its particles do not
    Step(5);
    const Particle& one = p.Particles().at(0);
    EXPECT_FLOAT_EQ(one.rotation, -15);
    // Born at x = 10, it flies 0.5 s at speed 10 along direction 0: 10 + 5 = 15. Gravity gives y =
    // -10 * 0.25 / 2 = -1.25, and the bounds below leave room for the error of summing in frames.
    EXPECT_NEAR(one.position.x, 15, 1e-4);
    EXPECT_LT(one.position.y, -1);
    EXPECT_GT(one.position.y, -2);
    Vec2 min, max;
    ASSERT_TRUE(p.WorldBounds(min, max));
    EXPECT_NEAR(min.x, 15 - 0.25f, 1e-4);

    gun.SetActive(false);
    Step(5);
    EXPECT_NEAR(p.Particles().at(0).position.x, 15, 1e-4) << "an inactive system stands still";
}

struct DrawnParticles : test::RenderTest {
    TweenSystem tweens;
    DrawnParticles() { world->AddSubsystem(tweens); }
    ~DrawnParticles() override {
        // `tweens` is a member here and dies before the base fixture's world, so the world has to
        // let go of it first.
        world->RemoveSubsystem(tweens);
        SpriteAtlas::Clear(); // later tests in this program expect no art loaded
    }
};

TEST_F(DrawnParticles, DrawAsAdditiveQuadsThatShrinkOverTheirLives) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10);
    Node& n = s.CreateRoot("Sparks");
    // The node is off while the fields are set, so the component starts with these values and not
    // with its defaults.
    n.SetActive(false);
    auto& p = n.Add<ParticleSystem>();
    p.rate = 0;
    p.speed = {0, 0};
    p.lifetime = {1, 1};
    p.startSize = 2;
    p.endSize = 0;
    p.blend = BlendMode::Additive;
    p.playOnAwake = false;
    n.SetActive(true);
    p.Emit(3);
    Frames(2, 0.25);
    int w, h;
    render->CaptureFrame(w, h);
    const DrawList& list = render->LastList();
    int quads = 0;
    // Two triangles make a quad, so six indices count as one.
    for (auto& c : list.Commands())
        if (c.blend == BlendMode::Additive) quads += int(c.indexCount) / 6;
    EXPECT_EQ(quads, 3);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (auto& v : list.Vertices()) {
        lo = glm::min(lo, Vec2(v.position));
        hi = glm::max(hi, Vec2(v.position));
    }
    // Half-way through their lives the 2-unit squares are 1 unit wide, turned, about the origin.
    EXPECT_LE(hi.x - lo.x, std::sqrt(2.0f) + 1e-3f);
    // A unit square spans 1 when upright and the root of 2 when turned by 45 degrees, so the two
    // limits fit any turn.
    EXPECT_GE(hi.x - lo.x, 1 - 1e-3f);
}

} // namespace
} // namespace gf

/*
 * Runs the ambience components in a real world, on a small fixture scene named Grove with drawing
 * turned off. Each test steps frames and then reads what the components did to animators, skeleton
 * slots and particle systems.
 */
#include "core/ambience/AnimatorDecor.h"
#include "core/ambience/ParticleSwitches.h"
#include "core/ambience/SceneSwitches.h"
#include "core/ambience/SkeletonDecor.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

#include <filesystem>
#include <set>

namespace gf {
namespace {

struct AmbienceAnimated : test::EngineTest {
    // Order matters: the skeleton, the content and both scene callbacks must be in place before
    // LoadSceneNow, which resolves and builds Grove through them.
    AmbienceAnimated() {
        std::filesystem::path fixture = gf::test::SourceDir() / "tests/core/ambience/fixture";
        EXPECT_TRUE(SkeletonLibrary::Load("ambience/lamp", (fixture / "skeletons/lamp.xml").string()));
        Content::Get().Open(fixture);
        render = std::make_unique<RenderSystem>(RenderOptions{.mode = RenderMode::Off});
        world->AddSubsystem(*render);
        world->AddSubsystem(tweens);
        world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
            return Content::Get().ResolveScene(n, name, index);
        });
        world->SetSceneBuilder([](Scene& s) { Content::Get().BuildScene(s); });
        EXPECT_TRUE(world->LoadSceneNow("Grove"));
        grove = world->ActiveScene();
    }
    ~AmbienceAnimated() override {
        // The world belongs to the base class and would outlive `tweens` and `render`, which it
        // was handed as subsystems, so it has to go first. Clearing the library afterwards leaves
        // the next test an empty one.
        world.reset();
        SkeletonLibrary::Clear();
    }
    // The path must exist in Grove; a wrong one is not reported but dereferences null.
    Node& At(const char* path) { return *grove->Find(path); }

    TweenSystem tweens;
    std::unique_ptr<RenderSystem> render;
    Scene* grove = nullptr;
};

TEST_F(AmbienceAnimated, RandomIdleFollowsARareIdleWithTheNormalOne) {
    auto& animator = *At("Tree").Get<Animator>();
    Frames(1);
    // Entering with "RareIdle" at 0 always picks 1.
    for (int i = 0; i < 10; ++i) {
        // Ten rounds, because a free pick among three values would give 1 each time only once in
        // 59049 runs.
        animator.SetInteger("RareIdle", 0);
        animator.Play("Rare");
        Frames(1);
        animator.Play("Idle");
        Frames(1);
        ASSERT_EQ(animator.GetInteger("RareIdle"), 1);
    }
    // Otherwise any of [0, max).
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        animator.SetInteger("RareIdle", 1);
        // Leaves Idle half played, so the next Play goes back to its start without a change of
        // state; that must count as entering too.
        animator.Play("Idle", 0, 0.5f);
        Frames(1);
        animator.Play("Idle"); // started over
        Frames(1);
        seen.insert(animator.GetInteger("RareIdle"));
    }
    // The parameter was set to 1 before each round, so 0 and 2 can only come from a pick.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(AmbienceAnimated, ForestSwaysAtNoisySpeedsOnlyOnScreenAndInItsBaseState) {
    auto& animator = *At("Tree").Get<Animator>();
    auto& far = *At("FarTree").Get<Animator>();
    animator.Play("Base", 1);
    Frames(1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.7f);
    // Both start outside the allowed range, so the first frame replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        lo = std::min(lo, animator.speed);
        hi = std::max(hi, animator.speed);
    }
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 1.5f);
    // A speed stuck at 1 would pass both bounds above; the spread shows that it moves.
    EXPECT_GT(hi - lo, 0.1f);
    EXPECT_EQ(far.speed, 1); // off screen: untouched
    // Outside the layer's base state the speed must return to exactly 1, not stay at its last
    // noisy value.
    animator.Play("Gust", 1);
    Frames(2);
    EXPECT_EQ(animator.speed, 1);
}

TEST_F(AmbienceAnimated, SkeletonsTakeTintLightsAndTheirOwnPace) {
    auto& lamp = *dynamic_cast<SkeletonAnimation*>(At("Lamp").Get<Renderer>());
    auto& twin = *dynamic_cast<SkeletonAnimation*>(At("Twin").Get<Renderer>());
    Frames(1);
    EXPECT_EQ(lamp.GetSkeleton()->color, Color::Hex("#ff8000"));
    Slot& bulb = *lamp.GetSkeleton()->FindSlot("bulb");
    Slot& post = *lamp.GetSkeleton()->FindSlot("post");
    // The light's intensity goes into alpha alone, and the colour stays white.
    EXPECT_EQ(bulb.color, Color(1, 1, 1, 0));
    EXPECT_EQ(post.color, Color(1, 1, 1, 1)); // only the named slots
    At("Lamp").Get<SpineLights>()->lightIntensity = 0.7f;
    Frames(1);
    EXPECT_EQ(bulb.color, Color(1, 1, 1, 0.7f));
    EXPECT_EQ(lamp.GetSkeleton()->FindSlot("lens")->color.a, 0.7f);

    // The glow follows the object's animation: a pulse to 1 and back over a second.
    Slot& beacon = *At("Beacon").Get<SkeletonAnimation>()->GetSkeleton()->FindSlot("bulb");
    // 15 frames are a quarter of a second, half of the rise to 1; the next 15 reach the peak. The
    // tolerance takes up the frames already run.
    Frames(15, 1.0 / 60);
    EXPECT_NEAR(beacon.color.a, 0.5f, 0.1f);
    Frames(15, 1.0 / 60);
    EXPECT_NEAR(beacon.color.a, 1, 0.1f);

    // Each skeleton gets a pace within 0.2 of normal, and the small extra allows for float
    // rounding at the edges. The two must differ, or twins would move in step.
    float a = lamp.State().GetCurrent(0)->timeScale, b = twin.State().GetCurrent(0)->timeScale;
    EXPECT_NEAR(a, 1, 0.2f + 1e-6f);
    EXPECT_NEAR(b, 1, 0.2f + 1e-6f);
    EXPECT_NE(a, b);

    auto* mesh = At("Mesh").Get<Renderer>();
    EXPECT_EQ(mesh->sortingLayer.Name(), "Foreground");
    EXPECT_EQ(mesh->sortingOrder, 7);
}

TEST_F(AmbienceAnimated, FireAnimationSwitchesTheParticlesBelowButNotItsOwn) {
    auto& own = *At("Gun").Get<ParticleSystem>();
    auto& muzzle = *At("Gun/Muzzle").Get<ParticleSystem>();
    auto& sparks = *At("Gun/Muzzle/Sparks").Get<ParticleSystem>();
    auto& fire = *At("Gun").Get<FireAnimation>();
    Frames(1);
    // Asserted, not expected: the checks below mean nothing unless the gun's own particles run and
    // the muzzle's do not.
    ASSERT_TRUE(own.IsEmitting());
    ASSERT_FALSE(muzzle.IsEmitting());
    fire.SetAnimation(false);
    EXPECT_TRUE(own.IsEmitting());
    // Sparks sits two levels down, so this covers the whole subtree and not just direct children.
    EXPECT_FALSE(sparks.IsEmitting());
    fire.SetAnimation(true);
    EXPECT_TRUE(muzzle.IsEmitting());
    EXPECT_TRUE(sparks.IsEmitting());
    EXPECT_TRUE(At("Gun/Smoke").Get<ParticleSystem>()->IsEmitting());
    fire.SetAnimation(false);
    EXPECT_FALSE(muzzle.IsEmitting());
    EXPECT_FALSE(At("Gun/Smoke").Get<ParticleSystem>()->IsEmitting());

    // A button or animation event plays one by name.
    Registry::FindOperation("PlayParticle.Play")->call(*At("Gun/Smoke").Get<PlayParticle>());
    EXPECT_TRUE(At("Gun/Smoke").Get<ParticleSystem>()->IsEmitting());
    // Playing by name starts that object's particles only, unlike SetAnimation, which switches the
    // whole subtree.
    EXPECT_FALSE(muzzle.IsEmitting());
}

} // namespace
} // namespace gf

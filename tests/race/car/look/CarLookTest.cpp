// Eleanor's looks on the shipped car: dressing, wheels, turbo flames, animator, shadow, sounds and the traces
// it leaves on the road, on real physics.

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "race/car/CarFixture.h"
#include "race/car/look/RaceCarAnimation.h"
#include "race/car/look/RaceCarEffectsTerrain.h"
#include "race/car/look/RaceCarItem.h"
#include "race/car/look/RaceCarItems.h"
#include "race/car/look/RaceCarShadow.h"
#include "race/car/look/RaceCarSounds.h"
#include "race/car/look/RaceCarWheelVisual.h"

namespace gf::test {
namespace {

// Dresses cars, drives them and checks what can be seen and heard: skins, wheels, turbo flames,
// animator states, shadow, sounds, terrain effects and smoke. The fixture adds tweens and audio to
// the physics world, because fades and sources need them to advance. Most tests change the car's
// state through its own methods or its progress record, run a frame or more so that the look
// scripts pick it up, and then read nodes, particles or animators. Formulas for skins, trail
// lifetimes and impact speed are also checked directly, without a world.
class CarLookTest : public CarTest {
protected:
    CarLookTest() : audio(AudioOutput::Frames) {
        world->AddSubsystem(tweens);
        world->AddSubsystem(audio);
    }
    // The two subsystems are members of this class and are destroyed before the base class and its
    // world. They are therefore taken out in reverse order, and the world is dropped here while
    // both still exist, so nodes torn down with it can still reach them.
    ~CarLookTest() override {
        world->RemoveSubsystem(audio);
        world->RemoveSubsystem(tweens);
        world.reset();
    }

    // A wrong path throws with its name, which fails the one test with a clear message instead of
    // going through a null pointer.
    static Node& Find(RaceCar& car, const char* path) {
        Node* n = car.node().Find(path);
        if (!n) throw std::runtime_error(std::string("no ") + path);
        return *n;
    }
    // Gives the sprite now shown in a slot, or an empty string when the slot has no attachment.
    static std::string Shown(Node& skeletonNode, const char* slot) {
        auto* attachment = skeletonNode.Get<WorldSkeleton>()->GetSkeleton()->FindSlot(slot)->attachment;
        return attachment ? attachment->sprite : "";
    }
    // Counts direct children alone; each comparison adds 0 or 1.
    static int Children(Node& parent, const std::string& name) {
        int n = 0;
        for (auto& child : parent.Children()) n += child->name == name;
        return n;
    }
    // Uses at, so a car without a turbo item throws here rather than reading past the end.
    static Node& Turbo(RaceCar& car) { return *car.itemsScript->Turbos().at(0).item; }

    TweenSystem tweens;
    AudioSystem audio;
};

struct SkinCase {
    PlayerDataCarContentsItems items;
    std::vector<std::string> body, pole;
};

TEST(CarLookSkins, EmptyStylesTakeTheirSlotsDefaultAndThePoleSplitsAtTheDash) {
    PlayerDataCarContentsItems plain;
    PlayerDataCarContentsItems dressed = plain;
    dressed.color = "Color_07";
    dressed.hood = "Blower";
    // The order of the list is fixed: colour comes first and hood last, which the indexes 0 and 7
    // below rely on. Color, Front and Side fall back to a numbered style, the others to Default.
    EXPECT_EQ(RaceCarItems::BodySkins(plain),
              (std::vector<std::string>{"Color/Color_00", "Rear/Default", "Front/Front_00", "Side/Side_00",
                                        "Cockpit/Default", "Roof/Default", "Trunk/Default", "Hood/Default"}));
    EXPECT_EQ(RaceCarItems::BodySkins(dressed)[0], "Color/Color_07");
    EXPECT_EQ(RaceCarItems::BodySkins(dressed)[7], "Hood/Blower");
    EXPECT_EQ(RaceCarItems::PoleSkins(""), (std::vector<std::string>{"Pole/Default", "Flag/Default"}));
    EXPECT_EQ(RaceCarItems::PoleSkins("Whip"), (std::vector<std::string>{"Pole/Whip", "Flag/Default"}));
    // The part before the dash names the pole and the part after it the flag. Either half may be
    // empty and then takes its own default, as "-Skull" shows.
    EXPECT_EQ(RaceCarItems::PoleSkins("Whip-Skull"), (std::vector<std::string>{"Pole/Whip", "Flag/Skull"}));
    EXPECT_EQ(RaceCarItems::PoleSkins("-Skull"), (std::vector<std::string>{"Pole/Default", "Flag/Skull"}));
    // The slash inside the skin name becomes an underscore, so it adds no folder. With an empty
    // car name, as in the next check, the car's folder drops out of the path.
    EXPECT_EQ(RaceCarItemsUtilities::ItemPath("Color/Color_07", "Turbo", "Eleanor"),
              "GameObjects/CarsItems/Eleanor/Turbo/Color_Color_07");
    EXPECT_EQ(RaceCarItemsUtilities::ItemPath("Eleanor", "Wheel", ""), "GameObjects/CarsItems/Wheel/Eleanor");
}

TEST_F(CarLookTest, DressesBodyPoleAndWheelsAndAnUnknownPartLooksLikeTheDefault) {
    RaceCar& car = Car(RaceCar::Types::Menu, 0, false);
    car.player->car->items.color = "Color_99";
    // Splits into pole "Nothing" and flag "Here". Neither exists, so both fallbacks are tested
    // with one value.
    car.player->car->items.pole = "Nothing-Here";
    Frames(1);
    Node& body = *car.configurations.body;
    Node& pole = *car.configurations.pole;
    // The chosen parts are merged into one skin, so the sprites in the slots are what tell which
    // parts went in.
    EXPECT_EQ(body.Get<WorldSkeleton>()->GetSkeleton()->GetSkin()->Name(), "combined");
    EXPECT_EQ(Shown(body, "hull"), "cars/eleanor/hull-color-00");
    EXPECT_EQ(Shown(body, "hood"), "cars/eleanor/hood-default");
    EXPECT_EQ(Shown(pole, "pole"), "cars/eleanor/pole-default");
    EXPECT_EQ(Shown(pole, "flag"), "cars/eleanor/flag-default");

    // No part brings its own turbo, so the car wears the default one; nothing brings rotation or general extras.
    ASSERT_EQ(car.itemsScript->Turbos().size(), 1u);
    EXPECT_EQ(car.itemsScript->Turbos()[0].tag, "");
    EXPECT_TRUE(car.itemsScript->Rotates().empty());
    EXPECT_TRUE(car.itemsScript->Generals().empty());

    ASSERT_EQ(car.itemsScript->WheelsItems().size(), 2u);
    EXPECT_EQ(car.animationScript->wheels.size(), 2u) << "the wheels' animators go to the car's animation";
    // Entry 0 is the back wheel; the wheel items run back to front, the reverse of the physical
    // wheel objects.
    Node& tyre = *car.itemsScript->WheelsItems()[0].item->Find("tyre");
    EXPECT_EQ(tyre.Get<WorldSkeleton>()->GetSkeleton()->GetSkin()->Name(), "Right");
    EXPECT_EQ(tyre.Get<WorldSkeleton>()->sortingOrder, 15) << "the slot's order plus the template's own";

    // Re-dressing one part keeps the effect objects that still fit.
    Ref<Node> turbo = car.itemsScript->Turbos()[0].item;
    car.ItemsChangeSkin("hood");
    Frames(1);
    EXPECT_TRUE(turbo);
    EXPECT_EQ(car.itemsScript->Turbos()[0].item, turbo);
}

TEST_F(CarLookTest, EveryDressingReplacesTheExplosionInsteadOfLeavingOneBehind) {
    RaceCar& car = Car(RaceCar::Types::Main);
    Frames(1);
    car.ItemsReset();
    // Two resets with no frame between them: the second has to replace what the first has just
    // made, or two explosions would be left.
    car.ItemsReset();
    Frames(1);
    EXPECT_EQ(Children(car.node(), "Explosion"), 1);
    EXPECT_EQ(Children(Find(car, "Body/Look/wheelBack"), "Wheel"), 1) << "wheels are replaced too";

    car.ItemsActiveExplosionEffects();
    Frames(3);
    int fire = 0;
    // Passing true takes in inactive children as well, so a system that is switched off is still
    // counted.
    for (auto* particles : car.itemsScript->Explosion()->GetAllInChildren<ParticleSystem>(true))
        fire += particles->ParticleCount();
    EXPECT_GT(fire, 20) << "blast, fire, smoke and gravel burst at once";
    // Three seconds are enough for all the bursts to die out, so none of these systems may loop.
    RunFor(3);
    for (auto* particles : car.itemsScript->Explosion()->GetAllInChildren<ParticleSystem>(true))
        EXPECT_EQ(particles->ParticleCount(), 0) << particles->node().name << " drains";
}

TEST_F(CarLookTest, WheelGraphicsRideTheWheelBodiesOnTheirSprings) {
    FlatRoad();
    RaceCar& car = Car(RaceCar::Types::Main);
    Seconds(1);
    for (size_t i = 0; i < 2; ++i) {
        Node& wheel = *car.itemsScript->WheelsItems()[i].item;
        Node& tyre = *wheel.Find("tyre");
        // The physical wheels are listed front first, so the index is swapped to pair each graphic
        // with its own body.
        Node& physical = *car.configurations.wheels.objects[i == 0 ? 1 : 0]; // back, then front
        EXPECT_NEAR(glm::distance(Vec2(tyre.Position()), Vec2(physical.Position())), 0, 1e-3) << i;
        auto& spring = *wheel.Find("spring")->Get<RaceCarWheelSpring>();
        // The mount is given in the wheel item's local space and has to be turned into a world
        // position before measuring.
        Vec2 top = wheel.TransformPoint(spring.mount);
        // World scale times the spring's own length is the length on screen. A spring 2 long that
        // has to span 3 would need a scale of 1.5.
        EXPECT_NEAR(spring.node().LossyScale().y * spring.length, glm::distance(top, Vec2(physical.Position())), 1e-3)
            << "the spring reaches from the hub to its mount";
    }
}

TEST_F(CarLookTest, TurboFlamesGrowWithFlipsAndOnlyThePlayerHearsThem) {
    RaceCar& car = Car(RaceCar::Types::Main);
    Frames(1);
    Node& jet = *Turbo(car).Children().front();
    // The scale is 0.9 + 0.4 x flips and stops growing at three: 1 gives 1.3, 2 gives 1.7, 3 gives
    // 2.1, and 6 still gives 2.1.
    for (auto [flips, scale] : std::vector<std::pair<int, float>>{{1, 1.3f}, {2, 1.7f}, {3, 2.1f}, {6, 2.1f}}) {
        car.ItemsSetTurboFlips(flips);
        EXPECT_FLOAT_EQ(jet.localScale.x, scale) << flips << " flips";
    }
    auto& turbo = *Turbo(car).Get<RaceCarItemTurbo>();
    auto& roar = *Turbo(car).Find("roar")->Get<AudioSource>();
    car.ItemsSetTurboEffects(true);
    Frames(1);
    EXPECT_TRUE(Turbo(car).Find("jet/flame")->Get<Animator>()->GetBool("On"));
    EXPECT_TRUE(Turbo(car).Find("jet/sparks")->Get<ParticleSystem>()->IsEmitting());
    EXPECT_TRUE(roar.IsPlaying());

    // Stopping starts a fade and does not cut the sound, so the source keeps playing for a while
    // at a falling volume.
    car.ItemsSetTurboEffects(false);
    EXPECT_TRUE(turbo.IsFading());
    Frames(1);
    float fading = roar.volume;
    // Stopping again in the middle of the fade must not start it over, since that would bring the
    // volume back up; it has to be lower one frame later.
    car.ItemsSetTurboEffects(false);
    Frames(1);
    EXPECT_LT(roar.volume, fading) << "a second stop leaves the running fade alone";
    RunFor(0.5);
    EXPECT_FALSE(roar.IsPlaying());
    EXPECT_FLOAT_EQ(roar.volume, 0);
    // The fade left the volume at 0, so a new start has to set it again or the next turbo would be
    // silent.
    car.ItemsSetTurboEffects(true);
    EXPECT_FLOAT_EQ(roar.volume, turbo.MaxVolume()) << "a new turbo starts at full volume";

    RaceCar& bot = Car(RaceCar::Types::LocalBot, 20);
    Frames(1);
    bot.ItemsSetTurboEffects(true);
    Frames(1);
    EXPECT_TRUE(Turbo(bot).Find("jet/sparks")->Get<ParticleSystem>()->IsEmitting());
    EXPECT_FALSE(Turbo(bot).Find("roar")->Get<AudioSource>()->IsPlaying()) << "a bot's turbo shows without sound";
}

TEST_F(CarLookTest, TheAnimatorSendsEachStateOnceAndSwitchesTheTurboEffects) {
    FlatRoad();
    RaceCar& menu = Car(RaceCar::Types::Menu, -30, false);
    RaceCar& car = Car(RaceCar::Types::Main);
    Frames(2);
    // Both cars report "Stop" here, but the rotation tells them apart: the driving car has already
    // been sent "TurnOff", the menu car nothing.
    EXPECT_EQ(menu.animationScript->MotorStats(), "Stop");
    EXPECT_EQ(menu.animationScript->RotateStats(), "Stop") << "a menu car gets no rotation triggers";
    EXPECT_EQ(car.animationScript->MotorStats(), "Stop") << "still on the grid";
    EXPECT_EQ(car.animationScript->RotateStats(), "TurnOff");
    Seconds(2);
    EXPECT_EQ(car.animationScript->MotorStats(), "Run");
    EXPECT_EQ(car.configurations.body->Get<Animator>()->GetCurrentState(0).name, "Run");
    EXPECT_EQ(menu.animationScript->MotorStats(), "Stop");

    car.MotorSetTurbo(2);
    // Short enough for the turbo to be still running when the states are read.
    Seconds(0.3f);
    EXPECT_EQ(car.animationScript->MotorStats(), "Turbo");
    EXPECT_TRUE(Turbo(car).Find("jet/sparks")->Get<ParticleSystem>()->IsEmitting());
    // The wheels have animators of their own, which must receive the same trigger as the body's.
    for (auto& wheel : car.animationScript->wheels) EXPECT_EQ(wheel->GetCurrentState(0).name, "Turbo");
    EXPECT_EQ(car.configurations.body->Get<Animator>()->GetCurrentState(0).name, "Turbo");

    // Braking shows "Brake" while the car still rolls and "Stop" once it has all but stopped.
    RaceCar& braking = Car(RaceCar::Types::Main, -60);
    Seconds(2);
    braking.MotorBraking(true);
    Frames(2, 0.02);
    EXPECT_EQ(braking.animationScript->MotorStats(), "Brake");
    // Waits for the stop for at most 600 frames of 0.02 s, that is 12 s. The extra frame after the
    // loop lets the animation read the stopped motor.
    for (int i = 0; i < 600 && !braking.MotorIsStopped(); ++i) Frames(1, 0.02);
    Frames(1, 0.02);
    EXPECT_EQ(braking.animationScript->MotorStats(), "Stop");

    car.AnimationActiveLights(true);
    EXPECT_TRUE(car.AnimationIsLightsOn());
    // The light comes on over time, so its alpha is read after 0.2 s and only has to be past one
    // half.
    Seconds(0.2f);
    EXPECT_GT(car.configurations.body->Find("headlight")->Get<SpriteRenderer>()->color.a, 0.5f);
}

TEST_F(CarLookTest, TheShadowFadesWithHeightNarrowsWithTiltAndHidesOutOfRange) {
    FlatRoad();
    RaceCar& car = Car(RaceCar::Types::Main, 0, false);
    auto& shadow = *car.shadowScript;
    Steps(3);
    float d = car.PositionGetTerrainDistance();
    // The alpha formula below holds only within this range, so the test stops here if the car
    // stands too high.
    ASSERT_LT(d, shadow.maxDistance);
    // Alpha falls in a straight line from maxAlpha on the ground to 0 at maxDistance; halfway up
    // it is maxAlpha / 2, as checked below.
    EXPECT_NEAR(shadow.ShadowImage()->color.a, (shadow.maxDistance - d) / shadow.maxDistance * shadow.maxAlpha, 1e-4);
    Node& placed = *car.configurations.shadow;
    EXPECT_NEAR(placed.Position().y, 0, 1e-3) << "on the road under the car";
    EXPECT_NEAR(placed.localScale.x, 1, 1e-3) << "full width when level";
    // Width runs from 1 for a level car down to minSize for one standing on end.
    EXPECT_NEAR(shadow.WidthFor(90), shadow.minSize, 1e-5);
    EXPECT_NEAR(shadow.AlphaFor(shadow.maxDistance / 2), shadow.maxAlpha / 2, 1e-5);

    // Lifted far above the road: hidden, and hidden means alpha 0.
    Body(car).Teleport(Vec2(0, 40), 0);
    Steps(3);
    EXPECT_FALSE(shadow.Active());
    EXPECT_FLOAT_EQ(shadow.ShadowImage()->color.a, 0);

    // The race moves a body onto its grid slot after set-up; the shadow still sits under the body's centre.
    RaceCar& moved = Car(RaceCar::Types::Main, 100, false);
    // Moves the body alone by 30 units. A shadow placed from the car's root node would stay behind
    // at x = 100.
    Body(moved).Teleport(Vec2(130, Body(moved).Position().y), 0);
    Steps(3);
    EXPECT_NEAR(moved.configurations.shadow->Position().x, moved.configurations.center->Position().x, 1e-3);

    // A car that starts out of range never shows the authored alpha either.
    RaceCar& high = Car(RaceCar::Types::Main, 50, false);
    high.node().SetPosition(Vec3(50, 40, 0));
    // Forces the authored alpha to full, so the 0 below has to be written by the shadow script
    // although this car was never in range.
    high.configurations.shadow->GetInChildren<SpriteRenderer>(true)->color.a = 1;
    Steps(2);
    EXPECT_FLOAT_EQ(high.shadowScript->ShadowImage()->color.a, 0);
}

TEST_F(CarLookTest, TurboKickPitchRisesWithFlipsAndTheEngineWithSpeed) {
    RaceCar& car = Car(RaceCar::Types::Main);
    Frames(1);
    auto& sounds = *car.soundsScript;
    auto& source = *sounds.turboAudioSource;
    float p = sounds.turboPitch;
    // The shift is 2 x flips - 5 and stops at 3 from four flips on. With a spread of one
    // turboPitch either way the bands meet without overlap: two flips end at 1, where three begin.
    for (auto [flips, shift] : std::vector<std::pair<int, float>>{{1, -3}, {2, -1}, {3, 1}, {4, 3}, {6, 3}}) {
        // The pitch may land anywhere in its band, so it is drawn 20 times to catch values
        // outside.
        for (int i = 0; i < 20; ++i) {
            sounds.TurboStart(flips);
            EXPECT_GE(source.pitch, 1 - p + shift * p - 1e-5) << flips;
            EXPECT_LE(source.pitch, 1 + p + shift * p + 1e-5) << flips;
        }
    }
    auto& engine = *car.configurations.sounds->Get<RaceCarEngineSound>();
    EXPECT_FLOAT_EQ(engine.PitchFor(0, false), engine.minPitch);
    // Twice the top velocity gives the same pitch as the top velocity itself: the value is clamped
    // before the turbo's share is added.
    EXPECT_FLOAT_EQ(engine.PitchFor(engine.maxVelocity * 2, false), engine.maxPitch);
    EXPECT_FLOAT_EQ(engine.PitchFor(engine.maxVelocity, true), engine.maxPitch + engine.turboPitch);
    EXPECT_TRUE(engine.audioSource->IsPlaying());
}

// The surface sets a race hands its cars: the road's dust and landing bursts, and a sand zone's plume.
std::vector<RaceGameConfigurationsCarTerrainEffect> Surfaces() {
    RaceGameConfigurationsCarTerrainEffect ground, sand, unused;
    ground.tag = "Ground";
    // One trail for each of the two wheels.
    ground.wheelTires = {"cars/eleanor/terrain/road-trail", "cars/eleanor/terrain/road-trail"};
    ground.smallExplosion = "cars/eleanor/terrain/road-landing-small";
    ground.bigExplosion = "cars/eleanor/terrain/road-landing-big";
    sand.tag = "Sand";
    sand.surface = "cars/eleanor/terrain/dust-surface";
    unused.tag = "Ice";
    unused.active = false;
    // Ice names a surface that exists, so the cleared active flag is the one thing that can keep
    // this set from being made.
    unused.surface = "cars/eleanor/terrain/dust-surface";
    return {ground, sand, unused};
}

TEST_F(CarLookTest, TheSurfaceTagPicksTheEffectsAndAForcedZoneHoldsItsOwn) {
    FlatRoad();
    RaceCar& car = Car(RaceCar::Types::Main);
    car.EffectsTerrainAddPrefabs(Surfaces());
    auto& effects = *car.effectsTerrainScript;
    ASSERT_EQ(effects.Effects().size(), 2u) << "inactive sets are not made";

    // Ground brings two trails and two bursts, a small and a big one, but no surface plume.
    car.EffectsActiveEffect("Ground");
    EXPECT_EQ(effects.Tires().tireEffects.size(), 2u);
    EXPECT_EQ(effects.Explosions().explosionEffects.size(), 2u);

    // From here the zone's tag wins: later requests from the terrain do not change the shown set
    // until the zone is released. The vector is where the plume goes, read back as height 3 below.
    car.EffectsSetFixedEffect("Sand", {0, 3});
    EXPECT_EQ(effects.CurrentEffectTag(), "Sand");
    EXPECT_TRUE(effects.Surface().surfaceEffect->IsEmitting());
    EXPECT_TRUE(effects.Tires().tireEffects.empty());
    car.EffectsActiveEffect("Ground");
    EXPECT_EQ(effects.CurrentEffectTag(), "Sand") << "the zone holds its set against the terrain";
    Frames(1);
    EXPECT_NEAR(car.configurations.wheels.effectSurface->Position().y, 3, 1e-4);

    // A release counts only when it names the tag that holds, so leaving another zone does not end
    // this one.
    car.EffectsUnsetFixedEffect("Other");
    EXPECT_EQ(effects.CurrentEffectTag(), "Sand");
    car.EffectsUnsetFixedEffect("Sand");
    EXPECT_EQ(effects.CurrentEffectTag(), "Ground") << "the set in use before the zone returns";
    EXPECT_FALSE(effects.Surface().surfaceEffect);

    // The tag is taken over even though no set matches it, so the effects of the previous surface
    // end.
    car.EffectsActiveEffect("Lava");
    EXPECT_EQ(effects.CurrentEffectTag(), "Lava");
    EXPECT_TRUE(effects.Tires().tireEffects.empty()) << "a tag without a set shows nothing";
}

TEST(CarLookTerrainRules, TrailLifetimesAndImpactWindows) {
    RaceCarEffectsTerrainTires tires;
    tires.maxVelocity = 40;
    tires.settings.minStartLifetime = {0.2f, 0.4f};
    tires.settings.maxStartLifetime = {0.6f, 1.2f};
    // Slower wheels leave longer trails. At 30 of 40 the share left is (40 - 30) / 40 = 0.25, so x
    // is 0.2 + 0.25 x 0.4 = 0.3 and y is 0.4 + 0.25 x 0.8 = 0.6.
    EXPECT_NEAR(tires.Lifetimes(30).x, 0.3f, 1e-5) << "a quarter of the way from the least to the most";
    EXPECT_NEAR(tires.Lifetimes(30).y, 0.6f, 1e-5);
    // Above the top velocity the share stays at 0, so the lifetimes do not fall below the least.
    EXPECT_EQ(tires.Lifetimes(50), Vec2(0.2f, 0.4f));
    // Only the part of the speed that goes into the road counts: 10 x sin(90) = 10 straight down,
    // and 0 when moving along it.
    EXPECT_NEAR(RaceCarEffectsTerrainExplosion::ImpactSpeed(10, -90, 0), 10, 1e-4) << "straight down";
    EXPECT_NEAR(RaceCarEffectsTerrainExplosion::ImpactSpeed(10, 0, 0), 0, 1e-4) << "along the road";
}

TEST_F(CarLookTest, LandingsBurstInTheirWindowsAndTrailsRunOnThenDrain) {
    auto profile = RampProfile();
    Road(profile);
    RaceCar& car = Car(RaceCar::Types::Main);
    car.EffectsTerrainAddPrefabs(Surfaces());
    car.EffectsActiveEffect("Ground");
    car.StatisticsStart();
    auto& effects = *car.effectsTerrainScript;
    // Looks the trail up on each call and keeps no pointer to it.
    auto trail = [&] { return effects.Tires().tireEffects[1].rightTireTrail.Get(); };

    bool trailed = false, armed = false, alongTheKicker = false;
    int bursts = 0;
    // The kicker rises 8 over 30, about 14.9 degrees, so the trail is expected at -14.9, give or
    // take half a degree.
    float kicker = glm::degrees(std::atan2(8.0f, 30.0f));
    // Ends at x = 320, or after 1500 frames (30 s) if the car gets stuck. The flags only gather
    // what happened on the way, since trails, arming and bursts occur at different moments.
    for (int i = 0; i < 1500 && Body(car).Position().x < 320; ++i) {
        Frames(1, 0.02);
        trailed = trailed || trail()->IsEmitting();
        alongTheKicker = alongTheKicker || std::abs(trail()->startRotation.x + kicker) < 0.5f;
        for (auto& burst : effects.Explosions().explosionEffects) armed = armed || burst.canShowed;
        // Keeps the highest particle count seen in one burst. Sand has no burst objects, hence the
        // null check.
        for (auto& set : effects.Effects())
            for (Node* b : {set.smallExplosion.Get(), set.bigExplosion.Get()})
                if (b) bursts = std::max(bursts, b->GetInChildren<ParticleSystem>(true)->ParticleCount());
    }
    EXPECT_TRUE(trailed) << "dust runs behind the wheels on the road";
    EXPECT_TRUE(alongTheKicker) << "the trail starts turned by minus the road's angle";
    EXPECT_TRUE(armed) << "the bursts arm in the air";
    EXPECT_GT(bursts, 0) << "the landing bursts";

    // Lifted off the road, the trail runs on for its seconds, then stops and its dust drains.
    Body(car).Teleport(Vec2(Body(car).Position().x, 60), 0);
    // The trail outlives the ground contact by expiresSeconds, so it is checked 0.1 s after that.
    // Emission ends first; the particles already out need the further two seconds to disappear.
    RunFor(car.settings.effects.terrain.tire.expiresSeconds + 0.1f, 0.02);
    EXPECT_FALSE(trail()->IsEmitting());
    RunFor(2, 0.02);
    EXPECT_EQ(trail()->ParticleCount(), 0);
}

TEST_F(CarLookTest, ALowShieldSmokesAtTheThresholdAndStopsAboveIt) {
    RaceCar& car = Car(RaceCar::Types::Main);
    Frames(1);
    auto& smoke = *car.node().Find("Body")->Get<RaceCarEffectsMotorDamaged>();
    auto* particles = car.configurations.effects.motorDamaged->GetInChildren<ParticleSystem>(true);
    EXPECT_FALSE(particles->IsEmitting()) << "a full shield does not smoke";
    // Set exactly to the threshold, which already counts as low.
    car.ProgressStatusShield().current = car.settings.effects.motorDamaged.valueToActive;
    Frames(1);
    EXPECT_TRUE(smoke.IsActive());
    EXPECT_TRUE(particles->IsEmitting());
    car.ProgressStatusShield().current = 1; // respawned
    Frames(1);
    EXPECT_FALSE(particles->IsEmitting());
}

TEST_F(CarLookTest, ImmortalityAndTheSkillChargeReachTheBodyFlags) {
    RaceCar& car = Car(RaceCar::Types::Main);
    Frames(1);
    auto& body = *car.configurations.body->Get<Animator>();
    EXPECT_FALSE(body.GetBool("Immortality"));
    // The status is written straight into the progress record; the animation reads it in the next
    // frame and copies it to the body's flag, in both directions.
    car.ProgressStatusShield().status = RaceCarStatusShieldStatus::Immortal;
    Frames(1);
    EXPECT_TRUE(body.GetBool("Immortality"));
    car.ProgressStatusShield().status = RaceCarStatusShieldStatus::None;
    Frames(1);
    EXPECT_FALSE(body.GetBool("Immortality"));

    car.ProgressStatusSkill().actived = true;
    Frames(1);
    EXPECT_TRUE(body.GetBool("SkillReady"));
    // The skill fires: its charge is spent and the body shows it in use.
    car.ProgressStatusSkill().actived = false;
    // "SkillReady" follows the charge in the progress record, while "Skill" is switched by this
    // call, so the two flags change independently.
    car.AnimationActiveSkill(true);
    Frames(1);
    EXPECT_TRUE(body.GetBool("Skill"));
    EXPECT_FALSE(body.GetBool("SkillReady"));
}

} // namespace
} // namespace gf::test

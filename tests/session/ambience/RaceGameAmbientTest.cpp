/*
 * Exercises how a race's ambience reaches the global lighting. ApplyModifiers switches the named
 * groups on and takes the first one as main ambient; that group's element then hands a preset to
 * its EnvironmentLighting, which sets fog, ambient colour and sun either at once or over a blend.
 * The fixture builds two modifier groups and two idle screen tweens, and DressNight adds presets
 * and a sun to the Night group. Tests that need lighting call DressNight before ApplyModifiers,
 * and step frames before they read results that take time.
 */
#include "session/ambience/RaceGameAmbient.h"
#include "core/ambience/LightFlicker.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "session/camera/RaceGameCamera.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

// Intensity and sun angle are derived from fogEnd, so one number identifies a preset in every
// value it drives: 60 gives intensity 0.6 and an x angle of 6. The three colours are the same for
// the same reason.
AmbientLightingData Preset(RaceGameAmbientLight type, float fogEnd, Color ambient, bool effectOn = true) {
    AmbientLightingData data;
    data.type = type;
    data.fogStart = 5;
    data.fogEnd = fogEnd;
    data.fogColor = ambient;
    data.ambientColor = ambient;
    data.directionalColor = ambient;
    data.directionalIntensity = fogEnd / 100;
    data.directionalRotation = {fogEnd / 10, 0, 0};
    data.effectOn = effectOn;
    return data;
}

struct Ambience : test::EngineTest {
    Ambience() {
        world->AddSubsystem(tweens);
        // The node stays inactive until its canvas group and modifier list are filled in, so the
        // component does not come to life half configured.
        ambientNode.SetActive(false);
        ambient = &ambientNode.Add<RaceGameAmbient>();
        controls = &stage.CreateRoot("Controls").Add<CanvasGroup>();
        ambient->canvasGroup = controls;
        // The two entries differ in both alpha and lights, which lets a test tell whose settings
        // won.
        for (auto [name, alpha, lights] : {std::tuple{"Night", 0.6f, true}, std::tuple{"Rain", 1.0f, false}}) {
            Node& group = stage.CreateRoot(name);
            group.SetActive(false);
            ambient->ambientModifiers.push_back({name, lights, alpha, &group});
        }
        ambientNode.SetActive(true);
        // The ids are what Playing() looks up. With playOnStart off, a tween counts as active only
        // after the code under test has started it.
        for (auto [id, delay] : {std::pair{"Darkness", 0}, std::pair{"Brightness", 0}}) {
            Node& screen = stage.CreateRoot(std::string("Screen") + id);
            Tween* tween = nullptr;
            test::ReadBehaviour(screen,
                                std::string("<Tween id=\"") + id +
                                    "\" property=\"scale\" from=\"1\" to=\"2\" duration=\"1\" playOnStart=\"false\"/>",
                                tween);
        }
        // Lighting is static and outlives a test, so it is reset here and again in the destructor;
        // otherwise one test's fog would leak into the next one's expectations.
        Lighting::ambient = {1, 1, 1, 1};
        Lighting::fog = {};
    }
    ~Ambience() override {
        Lighting::ambient = {1, 1, 1, 1};
        Lighting::fog = {};
        // The world holds this subsystem while the fixture owns it, so it has to be taken out
        // before the member is destroyed.
        world->RemoveSubsystem(tweens);
    }
    /// A main ambient object with its presets, lighting and sun, as the first modifier's group.
    RaceGameAmbientElement& DressNight() {
        Node& night = *stage.Find("Night");
        sun = &night.CreateChild("Sun").Add<Light>();
        sun->kind = LightKind::Directional;
        lighting = &night.Add<EnvironmentLighting>();
        lighting->lightObject = sun;
        auto& element = night.Add<RaceGameAmbientElement>();
        // Tests pick presets by position: 0 is Brightess, 1 is Darkness and 2 is Darkness2.
        // Reordering the list changes what they blend to.
        element.lights = {Preset(RaceGameAmbientLight::Brightess, 300, {1, 0.9f, 0.8f, 1}),
                          Preset(RaceGameAmbientLight::Darkness, 100, {0.3f, 0.2f, 0.5f, 1}),
                          Preset(RaceGameAmbientLight::Darkness2, 60, {0.1f, 0.1f, 0.2f, 1})};
        return element;
    }
    static bool Playing(const char* id) { return AnimatorUtilities::DOTweenAnimationIsActive(id); }

    TweenSystem tweens;
    Scene& stage = OpenScene();
    Node& ambientNode = stage.CreateRoot("Ambience");
    RaceGameAmbient* ambient = nullptr;
    CanvasGroup* controls = nullptr;
    EnvironmentLighting* lighting = nullptr;
    Light* sun = nullptr;
};

TEST_F(Ambience, TheFirstModifierSetsTheMoodAndEveryNamedGroupComesOn) {
    ambient->ApplyModifiers({"Night", "Rain"});
    // Night's 0.6 and its lights hold although Rain, also applied, carries 1.0 and no lights:
    // later names only bring their groups on.
    EXPECT_FLOAT_EQ(controls->alpha, 0.6f);
    EXPECT_TRUE(ambient->LightsOn());
    EXPECT_EQ(ambient->MainAmbient.Get(), stage.Find("Night"));
    EXPECT_TRUE(stage.Find("Night")->ActiveSelf());
    EXPECT_TRUE(stage.Find("Rain")->ActiveSelf());
}

TEST_F(Ambience, AFirstModifierWithoutAnEntryLeavesNoMainAmbientButLightsTheOthers) {
    // No entry is called "Fire". Rain comes second and is not promoted to main ambient in its
    // place.
    ambient->ApplyModifiers({"Fire", "Rain"});
    EXPECT_FALSE(ambient->MainAmbient);
    EXPECT_FALSE(ambient->LightsOn());
    EXPECT_FLOAT_EQ(controls->alpha, 1);
    EXPECT_FALSE(stage.Find("Night")->ActiveSelf());
    EXPECT_TRUE(stage.Find("Rain")->ActiveSelf());
}

TEST_F(Ambience, TheStartLightingWaitsForTheMainAmbientThenAppliesAtOnce) {
    DressNight();
    // Asked for before a main ambient exists, the light must be remembered rather than dropped;
    // the three frames show that waiting alone applies nothing.
    ambient->SetLight(RaceGameAmbientLight::Darkness);
    Frames(3);
    EXPECT_FALSE(Lighting::fog.enabled) << "no modifiers yet, nothing applied";
    ambient->ApplyModifiers({"Night"});
    Frames(2);
    EXPECT_TRUE(Lighting::fog.enabled);
    EXPECT_FLOAT_EQ(Lighting::fog.end, 100);
    EXPECT_FLOAT_EQ(Lighting::ambient.b, 0.5f);
    // The Darkness preset has fogEnd 100, hence intensity 100 / 100 = 1.
    EXPECT_FLOAT_EQ(sun->intensity, 1);
    EXPECT_FALSE(lighting->IsBlending());
    EXPECT_FALSE(Playing("Darkness")) << "applying at once plays no screen effect";
}

TEST_F(Ambience, BlendingPlaysTheScreenEffectOfItsKindUnlessItHasNone) {
    auto& element = DressNight();
    ambient->ApplyModifiers({"Night"});
    // True applies the preset at once, which plays no effect; false blends. Darkness2 blends here
    // with its effect flag on and still starts neither tween, because that kind has no screen
    // effect.
    element.UpdateAmbient(RaceGameAmbientLight::Brightess, true);
    element.UpdateAmbient(RaceGameAmbientLight::Darkness2, false);
    Frames(1);
    EXPECT_FALSE(Playing("Darkness"));
    EXPECT_FALSE(Playing("Brightness"));
    // This overload takes the preset itself, so the kind that does have an effect can be tried
    // with effectOn false. It must come before the next call, which leaves the Darkness tween
    // playing.
    element.UpdateAmbient(Preset(RaceGameAmbientLight::Darkness, 100, {0, 0, 0, 1}, false), 0, false);
    Frames(1);
    EXPECT_FALSE(Playing("Darkness")) << "its effect is off";
    element.UpdateAmbient(RaceGameAmbientLight::Darkness, false);
    Frames(1);
    EXPECT_TRUE(Playing("Darkness"));
    element.UpdateAmbient(RaceGameAmbientLight::Brightess, false);
    Frames(1);
    EXPECT_TRUE(Playing("Brightness"));
}

TEST_F(Ambience, ABlendRunsAlongItsCurveAndZeroSecondsReuseTheLastLength) {
    auto& element = DressNight();
    ambient->ApplyModifiers({"Night"});
    element.UpdateAmbient(RaceGameAmbientLight::Brightess, true);
    // Two seconds from fog end 300 to 100: after one second 300 + (100 - 300) * 0.5 = 200, with a
    // tolerance of 3 for the frame on which the second ends.
    lighting->UpdateValues(element.lights[1], 2);
    RunFor(1);
    EXPECT_TRUE(lighting->IsBlending());
    EXPECT_NEAR(Lighting::fog.end, 200, 3) << "halfway from 300 to 100 on a straight curve";
    RunFor(1.1);
    EXPECT_FALSE(lighting->IsBlending());
    EXPECT_FLOAT_EQ(Lighting::fog.end, 100);
    lighting->UpdateValues(element.lights[2], 0); // the last blend's two seconds again
    // Had zero meant "at once", the blend would be over by now. It is still running at 1.5 s and
    // done at 2.1 s, which brackets the reused two seconds.
    RunFor(1.5);
    EXPECT_TRUE(lighting->IsBlending());
    RunFor(0.6);
    EXPECT_FALSE(lighting->IsBlending());
    EXPECT_FLOAT_EQ(sun->intensity, 0.6f);
    EXPECT_FLOAT_EQ(sun->angles.x, 6);
}

// The camera stands at -15 when the preset's own 300 is read. Pulling back to -21 is 6 units
// further and adds 12, two units of fog per unit of zoom. The preset is applied at once so that no
// blend is writing the fog end meanwhile.
TEST_F(Ambience, WhileNoBlendRunsTheFogEndFollowsTheCameraZoom) {
    Node& cameraNode = stage.CreateRoot("Camera");
    cameraNode.localPosition = {0, 0, -15};
    cameraNode.Add<Camera>();
    cameraNode.Add<CameraRig>();
    cameraNode.Add<RaceGameCamera>();
    auto& element = DressNight();
    ambient->ApplyModifiers({"Night"});
    element.UpdateAmbient(RaceGameAmbientLight::Brightess, true);
    Frames(1);
    EXPECT_FLOAT_EQ(Lighting::fog.end, 300);
    cameraNode.localPosition.z = -21;
    Frames(1);
    EXPECT_FLOAT_EQ(Lighting::fog.end, 312);
}

TEST_F(Ambience, ASetLightBlendSwitchesOffTheModifiersExtraLights) {
    auto& element = DressNight();
    // The lamp hangs under Rain, not under the main ambient, so the switch-off has to reach the
    // groups of the other modifiers too.
    Node& lamp = stage.Find("Rain")->CreateChild("Lamp");
    lamp.Add<Light>();
    lamp.Add<LightFlicker>();
    ambient->ApplyModifiers({"Night", "Rain"});
    Frames(1);
    ambient->SetLight(element.lights[1], 1);
    // No frame runs after SetLight: the lamp goes dark with the call itself, while the blend has
    // only begun.
    EXPECT_FALSE(lamp.ActiveSelf());
    EXPECT_TRUE(lighting->IsBlending());
}

} // namespace
} // namespace gf

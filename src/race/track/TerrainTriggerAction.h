#pragma once
// Trigger actions: small track scripts run when a car enters their race point (the car's trigger body
// calls Active). Each sets what it names on the track, the camera, the lighting or the entering car.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "race/track/RaceGameTrack.h"
#include "race/track/TerrainTrigger.h"

#include <string>
#include <vector>

namespace gf {

class Animator;
class AudioSource;
class LightFlicker;
class ParticleSystem;
class RaceCar;
class ScrollUV_River;
class SkeletonAnimation;

class TerrainTriggerAction : public TerrainTrigger {
public:
    /// Runs only for the player's car.
    bool onlyMainCar = false;
    FIELDS_EXTEND(TerrainTrigger, onlyMainCar)

    /// The car that entered last, also when the action did not run for it.
    Ref<RaceCar> raceCarScript;

    /// A car entered: remember it, then act unless the action is the player's alone and this car is not.
    void Active(RaceCar& car);

protected:
    TerrainTriggerAction() : TerrainTrigger(RaceTriggers::Action) {}
    virtual void Action() = 0;
    /// No entering car, or one at least this fast.
    bool FastEnough(float minVelocity) const;
};

/// Shows the HUD's barrier alert and sounds it; an authored event removes it.
class TerrainTriggerActionAlert final : public TerrainTriggerAction {
public:
    Ref<AudioSource> audioSource;
    FIELDS_EXTEND(TerrainTriggerAction, audioSource)
    void DestroyAlert();

protected:
    void Action() override;
};

/// Blends the main ambient's lighting to another preset.
class TerrainTriggerActionAmbientColor final : public TerrainTriggerAction {
public:
    RaceGameAmbientLight lightType = RaceGameAmbientLight::Brightess;
    FIELDS_EXTEND(TerrainTriggerAction, lightType)

protected:
    void Action() override;
};

/// Fires an animator trigger on track objects (a gate, a falling rock) when the car is fast enough.
class TerrainTriggerActionAnimators final : public TerrainTriggerAction {
public:
    std::vector<Ref<Animator>> animators;
    float minVelocity = 0;
    std::string triggerName;
    FIELDS_EXTEND(TerrainTriggerAction, animators, minVelocity, triggerName)

protected:
    void Action() override;
};

/// Pins the camera's axes to this point, or gives them back to the car.
class TerrainTriggerActionCameraLock final : public TerrainTriggerAction {
public:
    bool xLock = false, yLock = false;
    FIELDS_EXTEND(TerrainTriggerAction, xLock, yLock)

protected:
    void Action() override;
};

/// Starts a constant camera shake preset, or stops the one running.
class TerrainTriggerActionCameraShake final : public TerrainTriggerAction {
public:
    std::string shakeName;
    bool active = true;
    FIELDS_EXTEND(TerrainTriggerAction, shakeName, active)

protected:
    void Action() override;
};

/// Switches the entering car's lights, unless the race drives with lights on throughout.
class TerrainTriggerActionCarLights final : public TerrainTriggerAction {
public:
    bool turnOn = true;
    FIELDS_EXTEND(TerrainTriggerAction, turnOn)

protected:
    void Action() override;
};

/// A dash pad: turbo at a raised top speed for a while, and its whoosh.
class TerrainTriggerActionDash final : public TerrainTriggerAction {
public:
    float maxSpeed = 1.3f;
    float duration = 1;
    FIELDS_EXTEND(TerrainTriggerAction, maxSpeed, duration)

protected:
    void Action() override;
};

/// Plays the tweens of an id forward.
class TerrainTriggerActionDoTween final : public TerrainTriggerAction {
public:
    std::string AnimationID;
    FIELDS_EXTEND(TerrainTriggerAction, AnimationID)

protected:
    void Action() override;
};

/// Moves sources' volumes to a level over a time, leaving them playing.
class TerrainTriggerActionFadeSound final : public TerrainTriggerAction {
public:
    float fadeTime = 1;
    float targetVolume = 1;
    std::vector<Ref<AudioSource>> audioSourcers;
    FIELDS_EXTEND(TerrainTriggerAction, fadeTime, targetVolume, audioSourcers)

protected:
    void Action() override;
};

/// Widens a flickering light's range of intensity.
class TerrainTriggerActionFlickerIncrease final : public TerrainTriggerAction {
public:
    Ref<LightFlicker> flicker;
    float minIntensity = 0, maxIntensity = 0;
    FIELDS_EXTEND(TerrainTriggerAction, flicker, minIntensity, maxIntensity)

protected:
    void Action() override;
};

/// Starts or stops particle systems.
class TerrainTriggerActionParticles final : public TerrainTriggerAction {
public:
    std::vector<Ref<ParticleSystem>> particles;
    bool play = true;
    FIELDS_EXTEND(TerrainTriggerAction, particles, play)

protected:
    void Action() override;
};

struct TerrainTriggerActionSkeletonAnimation {
    Ref<SkeletonAnimation> animation;
    std::string name;
    bool isLoop = false;
    FIELDS(animation, name, isLoop)
};

/// Sets an animation on the second track of skeletons when the car is fast enough.
class TerrainTriggerActionSpine final : public TerrainTriggerAction {
public:
    std::vector<TerrainTriggerActionSkeletonAnimation> skeletonAnimations;
    float minVelocity = 0;
    FIELDS_EXTEND(TerrainTriggerAction, skeletonAnimations, minVelocity)

protected:
    void Action() override;
};

/// The way into a portal: after a wait the car is moved to its respawn point and the camera jumps with it.
class TerrainTriggerActionTeleportIn final : public TerrainTriggerAction {
public:
    float waitToTeleport = 0;
    FIELDS_EXTEND(TerrainTriggerAction, waitToTeleport)

protected:
    void Action() override;

private:
    Task<> Teleport(Ref<RaceCar> car);
};

/// The way out of a portal: the screen fades in and the camera smooths again.
class TerrainTriggerActionTeleportOut final : public TerrainTriggerAction {
public:
    static constexpr const char* FADEOUT_TAG = "BlackScreenFadeOut";

protected:
    void Action() override;
};

/// Changes how fast the river's surface runs (tiles a second along x and y).
class TerrainTriggerActionScrollUV final : public TerrainTriggerAction {
public:
    Vec2 scrollSpeed{0, 0};
    Ref<ScrollUV_River> scroll;
    FIELDS_EXTEND(TerrainTriggerAction, scrollSpeed, scroll)

protected:
    void Action() override;
};

/// Switches objects on, then others off.
class TerrainTriggerActionTurnOnOff final : public TerrainTriggerAction {
public:
    std::vector<Ref<Node>> on, off;
    FIELDS_EXTEND(TerrainTriggerAction, on, off)

protected:
    void Action() override;
};

/// Fixes the camera's zoom; 0 gives the automatic zoom back.
class TerrainTriggerActionZoomFixed final : public TerrainTriggerAction {
public:
    float zoom = 0;
    FIELDS_EXTEND(TerrainTriggerAction, zoom)

protected:
    void Action() override;
};

} // namespace gf

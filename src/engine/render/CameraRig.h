#pragma once
// Moves its camera node: follows weighted targets with smoothing, plays cinematic shots, shakes, and looks
// ahead of the first target's motion. It writes x and y while following and x, y and z during a cinematic;
// z is otherwise left to whoever sets the zoom. Shake is an offset on top that never builds up.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

enum class EaseType { Linear, EaseIn, EaseOut, EaseInOut };
GF_ENUM_NAMES(EaseType, Linear, EaseIn, EaseOut, EaseInOut);
/// t in 0..1 eased.
float ApplyEase(EaseType type, float t);

struct CameraFollowTarget {
    Ref<Node> target;
    /// How much the target pulls the camera on each axis; 0 leaves that axis to the other targets.
    float horizontalInfluence = 1, verticalInfluence = 1;
    Vec2 offset{0, 0};
    /// Seconds over which a new target's weight grows from 0 to 1.
    float blendTime = 0;
    FIELDS(target, horizontalInfluence, verticalInfluence, offset, blendTime)

    /// 0..1: how far it has blended in (or out, when leaving).
    float weight = 1;
    bool leaving = false;
};

struct CinematicTarget {
    Ref<Node> target;
    float easeInDuration = 1, holdDuration = 1;
    /// The camera's distance from the plane while on this target.
    float zoom = 20;
    EaseType easeType = EaseType::EaseInOut;
    FIELDS(target, easeInDuration, holdDuration, zoom, easeType)
};

struct ShakePreset {
    std::string name;
    /// World units of the largest offset, per axis, and degrees of roll.
    Vec2 amplitude{0.3f, 0.3f};
    float rotation = 0;
    /// Wobbles a second.
    float frequency = 18;
    /// One-shot length in seconds; it fades to nothing over it. Constant shakes ignore it.
    float duration = 0.4f;
    FIELDS(name, amplitude, rotation, frequency, duration)
};

struct ForwardFocus {
    bool enabled = true;
    /// Seconds of the first target's horizontal speed to look ahead, up to maxDistance units.
    float lookAhead = 0.25f;
    float maxDistance = 6;
    float smoothness = 0.6f;
    FIELDS(enabled, lookAhead, maxDistance, smoothness)
};

class CameraRig final : public Behaviour {
public:
    /// Seconds to close most of the gap to the wanted position; 0 follows rigidly.
    float horizontalFollowSmoothness = 0.15f, verticalFollowSmoothness = 0.15f;
    std::vector<CameraFollowTarget> followTargets;
    std::vector<CinematicTarget> cinematicTargets;
    /// Seconds to ease from the last cinematic target back to following.
    float cinematicEndDuration = 1;
    std::vector<ShakePreset> shakePresets;
    ForwardFocus forwardFocus;
    /// Added to where the following puts the camera, so a target can sit off the screen's centre.
    Vec2 followOffset{0, 0};
    /// The targets are followed as seen from the parent: moving the parent moves the view off them.
    bool followInParentSpace = false;
    FIELDS(horizontalFollowSmoothness, verticalFollowSmoothness, followTargets, cinematicTargets, cinematicEndDuration,
           shakePresets, forwardFocus, followOffset, followInParentSpace)

    // --- Following ---
    /// Adds a target; adding one already followed updates its influences and offset.
    void AddFollowTarget(Node& target, float horizontalInfluence = 1, float verticalInfluence = 1, float blendTime = 0,
                         Vec2 offset = {0, 0});
    /// Removes a target, at once or blending its weight out.
    void RemoveFollowTarget(const Node& target, float blendTime = 0);
    /// The targets still followed (leaving ones included until they are gone).
    int FollowTargetCount() const;
    /// The i-th target, or null.
    CameraFollowTarget* FollowTarget(int index);
    void SetFollowSmoothness(float horizontal, float vertical);
    /// Drops every target at once.
    void RemoveAllFollowTargets() { followTargets.clear(); }

    // --- Cinematic ---
    void AddCinematicTarget(const CinematicTarget& target) { cinematicTargets.push_back(target); }
    /// Flies to each cinematic target in order, then back to following over cinematicEndDuration.
    void PlayCinematic();
    /// Ends the cinematic at once; the camera goes back to its zoom from before it.
    void StopCinematic();
    bool IsCinematicPlaying() const { return cinematic.playing; }

    // --- Shake ---
    /// Plays the one-shot preset of this name; false (and an error) when there is none.
    bool Shake(const std::string& presetName);
    /// Starts the constant preset of this name, replacing a running one.
    bool ShakeConstant(const std::string& presetName);
    /// Fades the constant shake out over the given seconds.
    void StopConstantShake(float seconds = 0.3f);
    bool IsShaking() const;

    // --- Forward focus ---
    void SetForwardFocusEnabled(bool enabled) { forwardFocus.enabled = enabled; }

    /// Where the following would put the camera now (x, y), without smoothing or shake.
    bool FollowGoal(Vec2& goal) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct RunningShake {
        ShakePreset preset;
        float elapsed = 0;
        float fade = 1, fadeSpeed = 0; // constant shakes fade out when stopped
        float phase[3] = {0, 0, 0};
    };
    struct Cinematic {
        bool playing = false;
        int index = 0;
        bool holding = false;
        bool ending = false;
        float elapsed = 0;
        Vec3 from{0, 0, 0};
        float zoomBefore = 0;
    };

    const ShakePreset* FindPreset(const std::string& name) const;
    RunningShake Begin(const ShakePreset& preset) const;
    void UpdateTargets(float dt);
    Vec3 UpdateCinematic(Vec3 base, float dt);
    Vec3 ShakeOffset(float dt, float& roll);

    Cinematic cinematic;
    std::vector<RunningShake> oneShots;
    std::vector<RunningShake> constant; // at most one, kept as a list to fade it out
    Vec3 appliedShake{0, 0, 0};
    float appliedRoll = 0;
    float focusOffset = 0;
    Vec2 lastLeaderPosition{0, 0};
    bool haveLeader = false;
};

} // namespace gf

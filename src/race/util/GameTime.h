#pragma once
// The only way the race changes the engine's time scale: pause, slow motion and the race's own speed, eased
// over unscaled time, with the physics step kept in proportion so that a step covers the same game time.
//
//   <GameTime transitionTime="0.3"/>   (once in each scene that needs time control)

#include "core/ambience/Curve.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameTime final : public Behaviour {
public:
    /// Set at creation; null when the scene has none.
    static inline Ref<GameTime> Instance;

    /// Seconds of a transition that asks for none of its own.
    float transitionTime = 0.3f;
    /// Eases a transition: progress 0..1 to a share 0..1 of the way.
    Curve transitionCurve;
    float timeScaleStart = 1;
    float timeScaleTarget = 1;
    /// Unscaled seconds into the running transition.
    float timeScaleCurrentTime = 0;
    /// The race's normal time scale.
    float currentTimeScale = 1;
    /// The engine's time scale and physics step found when the scene started.
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float currentTransitionTime = 0;
    FIELDS(transitionTime, transitionCurve)

    /// Eases to `timeScale` (0 pauses) over `transitionTime` seconds (0 or less: the default).
    static void PauseGame(float timeScale, float transitionTime);
    /// Eases back to the race's normal scale.
    static void UnpauseGame(float transitionTime);
    /// Makes `newTimeScale` the normal scale and eases to it.
    static void UpdateGameTimeScale(float newTimeScale);
    /// Back to the scene's own scale in 0.01 s, when the normal scale differs from it.
    static void ResetGameTimeScale();

    /// Starts a transition to `target` over `seconds` (0 or less: `transitionTime`).
    void StartTransition(float target, float seconds);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace gf

#pragma once
// Small helpers of the tutorial: the pointing hands, and a time-scale easing that authored events drive
// (the tutorial race itself pauses through GameTime, not through this).

#include "core/ambience/Curve.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class RaceCar;

class TutorialUtilities final : public Behaviour {
public:
    static inline Ref<TutorialUtilities> data;

    float timeScaleSlow = 0.3f;
    float timeScaleDuration = 1;
    /// Progress 0..1 of the easing to a share 0..1 of the way; linear unless authored.
    Curve transitionCurve;
    FIELDS(timeScaleSlow, timeScaleDuration, transitionCurve)

    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float timeScaleTarget = 1;
    float timeScaleCurrentTime = 0;

    static void OpenHand(const Ref<Node>& hand, bool show);
    /// Whether every wheel of the car touches the road: a jump has landed.
    static bool BothWheelsDown(RaceCar& car);

    void SetTimeScaleTarget(float value);
    void ResetTimeScale();
    void StopTimeScale();
    void SlowTimeScale();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace gf

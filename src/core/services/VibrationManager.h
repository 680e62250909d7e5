#pragma once
// Short haptic pulses for a few moments of the game, behind one switch that follows the player's vibration
// setting in the local save. A device without haptics plays nothing; connected game controllers rumble too.
//
//   <VibrationManager/>   (once, in the first scene; it stays across scene loads)

#include "engine/input/ControllerRumble.h"
#include "engine/platform/Analytics.h"
#include "engine/scene/Behaviour.h"

namespace gf {

/// The kinds the game plays, with their values in the platform's haptic interface.
enum class HapticTypes { Success = 1, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };

class VibrationManager final : public Behaviour {
public:
    /// The instance; null when absent.
    static inline Ref<VibrationManager> Instance;

    /// Pulses play only while true.
    bool active = true;

    /// Plays `type` when the instance exists and is active; otherwise nothing.
    static void Vibrate(HapticTypes type);
    /// The pulse for a completed flip sequence: light for two flips, medium for three or more, none below.
    static void VibrateFlips(int flips);

    /// Plays `type` whatever `active` says.
    void Active(HapticTypes type);
    void Active(bool _active);

    static HapticKind Kind(HapticTypes type);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RumbleControllers(HapticTypes type);
    ControllerRumble controllers;
};

} // namespace gf

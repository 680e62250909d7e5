#pragma once
// What the player sees between the scene's appearance and the start: waiting panel, title card with the car
// roll-call, then the countdown. Each step ends when the panel running it has destroyed itself, so the panels'
// own timings set the pace; no timer of its own holds the machine.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

enum class RaceGameIntroducingSteps { None = 0, Waiting = 1, CarsPresentation = 2, StartRace = 3 };

class RaceGameIntroducing final : public Behaviour {
public:
    static inline Ref<RaceGameIntroducing> data;

    RaceGameIntroducingSteps step = RaceGameIntroducingSteps::None;

    /// The director reports every player ready: the waiting panel closes.
    void AllPlayersReady();
    /// The race side's permission for the countdown.
    void StartRaceCounter();
    /// The race has started: a countdown that is not far along yet goes at once.
    void StartRace();
    /// Development aid: skips the roll-call's cinematic.
    void Jump();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceGameIntroducingSteps, None, Waiting, CarsPresentation, StartRace);

#pragma once
// The race clock: real seconds from the start to the finish, whatever the race's time scale; no physics
// step runs in pause, so a pause does not count. It starts with the race and shows the official time at
// the finish.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "session/flow/RaceGameModes.h"

#include <string>

namespace gf {

class GameInterfaceTimer final : public Behaviour {
public:
    static inline Ref<GameInterfaceTimer> data;

    Ref<Label> timerText;
    FIELDS(timerText)

    float timerValue = 0;
    bool started = false;
    MatchmakingGameMode gameMode = MatchmakingGameMode::RaceCompetitive;

    void StartTimer(MatchmakingGameMode mode);
    void FinishTimer(double raceTime);
    float GetTime() const { return timerValue; }
    /// "mm:ss." and the milliseconds in smaller type.
    static std::string FormatTime(double seconds);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void SetTime(double seconds);
    bool finished = false;
};

} // namespace gf

#include "session/hud/gauges/GameInterfaceTimer.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "session/flow/RaceGame.h"
#include "session/hud/GameInterface.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace gf {

GF_BEHAVIOUR(GameInterfaceTimer);

void GameInterfaceTimer::Awake() {
    data = this;
}

void GameInterfaceTimer::Start() {
    SetTime(0);
}

void GameInterfaceTimer::StartTimer(MatchmakingGameMode mode) {
    gameMode = mode;
    started = true;
}

void GameInterfaceTimer::FinishTimer(double raceTime) {
    started = false;
    finished = true;
    SetTime(raceTime);
}

std::string GameInterfaceTimer::FormatTime(double seconds) {
    // Whole milliseconds, truncated like a stopwatch; minutes wrap at the hour as a time span shows them.
    long long ms = std::max(0LL, (long long)std::floor(seconds * 1000 + 1e-6));
    return fmt::format("{:02}:{:02}.<size=70%>{:03}", (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000);
}

void GameInterfaceTimer::SetTime(double seconds) {
    if (auto* label = timerText.Get()) label->SetText(FormatTime(seconds));
}

void GameInterfaceTimer::FixedUpdate() {
    auto* race = RaceGame::race.Get();
    if (!race || finished) return;
    if (!started && race->IsRaceStarted() && !race->IsRaceFinished()) StartTimer(race->GameMode);
    if (started && race->IsRaceFinished()) {
        FinishTimer(race->RaceTime());
        return;
    }
    if (!started) return;
    // A step covers FixedDeltaTime of scaled time; the story's divisor never drops below 0.1 so that
    // easing into a pause slows the clock instead of racing it.
    float scale = Time::TimeScale();
    float step = gameMode == MatchmakingGameMode::RaceStory ? Time::FixedDeltaTime() / std::max(scale, 0.1f)
                 : scale > 0                                ? Time::FixedDeltaTime() / scale
                                                            : 0;
    timerValue += step;
    SetTime(timerValue);
    GameInterface::UpdateObjective(StoryObjective::Task::Time, float(timerValue));
}

} // namespace gf

#include "session/hud/gauges/GameInterfaceTimer.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "session/flow/RaceGame.h"
#include "session/hud/GameInterface.h"

#include <algorithm>
#include <array>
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

namespace {

/// The shown time into a buffer of the caller's: the clock ticks every step, and a fresh string each time
/// would be most of the race's heap traffic.
std::string_view WriteTime(double seconds, std::array<char, 40>& out) {
    // Whole milliseconds, truncated like a stopwatch; minutes wrap at the hour as a time span shows them.
    long long ms = std::max(0LL, (long long)std::floor(seconds * 1000 + 1e-6));
    auto end = fmt::format_to_n(out.data(), out.size(), "{:02}:{:02}.<size=70%>{:03}", (ms / 60000) % 60,
                                (ms / 1000) % 60, ms % 1000);
    return {out.data(), std::min(out.size(), std::size_t(end.size))};
}

} // namespace

std::string GameInterfaceTimer::FormatTime(double seconds) {
    std::array<char, 40> buffer;
    return std::string(WriteTime(seconds, buffer));
}

void GameInterfaceTimer::SetTime(double seconds) {
    auto* label = timerText.Get();
    if (!label) return;
    std::array<char, 40> buffer;
    // Written into the label's own text, whose storage then serves every later tick.
    std::string_view shown = WriteTime(seconds, buffer);
    if (label->text != shown) label->text.assign(shown);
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

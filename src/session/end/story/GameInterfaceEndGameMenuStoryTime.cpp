/*
 * Turns a race time in seconds into text, puts it in the label and plays the panel's tag.
 */
#include "session/end/story/GameInterfaceEndGameMenuStoryTime.h"

#include "engine/content/Registry.h"

#include <cmath>
#include <fmt/format.h>

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMenuStoryTime);

std::string GameInterfaceEndGameMenuStoryTime::FormatTime(double seconds) {
    // NaN and infinity have no integer value to convert to, so they read 00:00.000, as negative
    // times do.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Whole milliseconds first, so 59.9996 reads 01:00.000 and never 00:60.000.
    auto ms = int64_t(std::nearbyint(seconds * 1000));
    // Minutes are not carried into hours: 3725.5 seconds read 62:05.500.
    return fmt::format("{:02}:{:02}.{:03}", ms / 60000, ms / 1000 % 60, ms % 1000);
}

Task<> GameInterfaceEndGameMenuStoryTime::Show(double raceTime) {
    if (timeText) timeText->SetText(FormatTime(raceTime));
    co_await PlayTag(END_GAME_RACE_TIME_TAG);
}

} // namespace gf

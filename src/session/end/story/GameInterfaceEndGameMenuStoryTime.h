#pragma once
// The winning race time.

#include "session/end/story/GameInterfaceEndGameStoryPanel.h"

#include "engine/text/Label.h"

namespace gf {

class GameInterfaceEndGameMenuStoryTime final : public GameInterfaceEndGameStoryPanel {
public:
    static constexpr const char* END_GAME_RACE_TIME_TAG = "EndGameStatsTime";

    Ref<Label> timeText;
    FIELDS(timeText)

    Task<> Show(double raceTime);
    /// Minutes, seconds and milliseconds: "01:35.250".
    static std::string FormatTime(double seconds);
};

} // namespace gf

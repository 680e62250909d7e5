#pragma once
// Which chapter, stage and track (or boss) was just won.

#include "core/data/records/StoryRaceResult.h"
#include "session/end/story/GameInterfaceEndGameStoryPanel.h"

#include "engine/text/LocalizedLabel.h"

namespace gf {

class GameInterfaceEndGameMenuStoryInformation final : public GameInterfaceEndGameStoryPanel {
public:
    static constexpr const char* END_GAME_RACE_INFORMATION_TAG = "EndGameStageName";

    Ref<LocalizedLabel> chapterLocalizeStringEvent;
    Ref<LocalizedLabel> stageLocalizeStringEvent;
    Ref<LocalizedLabel> trackLocalizeStringEvent;
    FIELDS(chapterLocalizeStringEvent, stageLocalizeStringEvent, trackLocalizeStringEvent)

    Task<> Show(StoryRaceResult result);
    /// The track's entry, or the boss car's name when the stage has a boss.
    static std::string TrackKey(const std::string& scene, const std::string& track, const std::string& bossName);
};

} // namespace gf

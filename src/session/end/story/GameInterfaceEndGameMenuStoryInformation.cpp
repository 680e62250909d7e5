/*
 * Fills three labels from the race result and the story screen, then plays the panel's tag.
 * Chapter and stage only receive a number as a local variable, while the track label is pointed at
 * another text entry, whose key TrackKey builds.
 */
#include "session/end/story/GameInterfaceEndGameMenuStoryInformation.h"

#include "core/ui/LocalizationUtilities.h"
#include "session/end/story/GameInterfaceEndGameStory.h"

#include "engine/content/Registry.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMenuStoryInformation);

static std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, so each character is taken as unsigned char
    // first.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string GameInterfaceEndGameMenuStoryInformation::TrackKey(const std::string& scene, const std::string& track,
                                                               const std::string& bossName) {
    // Scene "Desert" with track "A1" gives "track-desert-a1"; a boss named "Viper" gives
    // "viper-carname" whatever the track is.
    if (bossName.empty()) return "track-" + Lower(scene) + "-" + Lower(track);
    return Lower(bossName) + "-carname";
}

Task<> GameInterfaceEndGameMenuStoryInformation::Show(StoryRaceResult result) {
    using Table = LocalizationUtilities::TableName;
    if (auto* text = chapterLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*text, "chapter", result.chapter);
        LocalizationUtilities::RefreshText(*text);
    }
    if (auto* text = stageLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*text, "stage", result.stage);
        LocalizationUtilities::RefreshText(*text);
    }
    if (auto* text = trackLocalizeStringEvent.Get()) {
        auto* screen = GameInterfaceEndGameStory::data.Get();
        std::string boss = screen ? screen->GetBossName() : "";
        const RaceData* race = screen ? screen->GetRaceInfo() : nullptr;
        // Without a screen or race info both parts are empty and the key becomes "track--". The
        // test on boss below mirrors the one in TrackKey: boss keys belong to the Cars table, so
        // key and table must be chosen alike.
        std::string key = TrackKey(race ? race->scene : "", race ? race->track : "", boss);
        if (boss.empty())
            LocalizationUtilities::UpdateReference(*text, key);
        else
            LocalizationUtilities::UpdateReference(*text, Table::Cars, key);
        LocalizationUtilities::RefreshText(*text);
    }
    co_await PlayTag(END_GAME_RACE_INFORMATION_TAG);
}

} // namespace gf

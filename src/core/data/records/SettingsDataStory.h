#pragma once
// The settings' story: chapters with their star chests and stages, the replay share of a stage's silver and
// the gas tank.

#include "engine/content/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

/// A stage opponent. Names are kept as text: one the game does not define leaves the bot out.
struct SettingsDataStoryChapterStageBot {
    /// A `Car` name.
    std::string car;
    /// A `Weapon` name.
    std::string weapon;
    /// Every stat's level.
    int level = 0;
    FIELDS(car, weapon, level)
};

struct SettingsDataStoryChapterStageObjective {
    /// A `StoryObjective` task name: "Flips", "Kills", "Damage" or "Time".
    std::string objective;
    int amount = 0;
    FIELDS(objective, amount)
};

/// One stage; story race results carry their rewards in the same record.
struct SettingsDataStoryChapterStage {
    int gasCost = 0;
    int silver = 0;
    /// The chapter's last stage: finishing it opens the next chapter.
    bool final = false;
    /// Unlocked for purchase by a win; 0 none.
    int weaponId = 0;
    int carId = 0;
    int timeScale = 0;
    bool slowDown = false;
    int levelRecommended = 0;
    /// A `RaceSceneTrack` name.
    std::string track;
    /// `AmbientModifier` names.
    std::vector<std::string> modifiers;
    /// Empty: the stage's authored track, modifiers, level, bots and objectives apply.
    std::vector<SettingsDataStoryChapterStageBot> bots;
    /// Only boss stages have one.
    std::optional<SettingsDataStoryChapterStageBot> boss;
    std::vector<SettingsDataStoryChapterStageObjective> objectives;
    FIELDS(gasCost, silver, final, weaponId, carId, timeScale, slowDown, levelRecommended, track, modifiers, bots, boss,
           objectives)
};

struct SettingsDataStoryChapterChest {
    int id = 0;
    /// Stars needed to open it.
    int stars = 0;
    FIELDS(id, stars)
};

struct SettingsDataStoryChapter {
    std::vector<SettingsDataStoryChapterChest> chests;
    /// Stage n at index n - 1.
    std::vector<SettingsDataStoryChapterStage> stages;
    FIELDS(chests, stages)
};

struct SettingsDataStoryGas {
    int max = 0;
    /// Minutes to regain one unit.
    int minutesToGain = 0;
    /// Offered by the free-gas offer, at most the missing amount.
    int addBonus = 0;
    FIELDS(max, minutesToGain, addBonus)
};

struct SettingsDataStory {
    /// Chapter n at index n - 1.
    std::vector<SettingsDataStoryChapter> chapters;
    /// Share of a stage's silver paid for winning it again.
    float rewardRepetitionPct = 0;
    SettingsDataStoryGas gas;
    FIELDS(chapters, rewardRepetitionPct, gas)
};

} // namespace gf

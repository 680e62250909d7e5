#pragma once
// The story end of race. After the result is in it shows either the defeat banner and its buttons, or the
// victory: banner and lighting, stars, stage, counters, time, objectives and the reward, one after another.
// Each panel reports through its status; a tap skips what is playing.

#include "core/data/records/RaceData.h"
#include "core/data/records/StoryRaceResult.h"
#include "core/data/records/StorySceneData.h"
#include "session/ambience/EnvironmentLighting.h"
#include "session/flow/RaceGameStatistics.h"

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

/// What the story game mode knows of its race once it has reported it to the server.
struct GameInterfaceEndGameStoryReport {
    /// The report is answered (or failed); the screen waits until then.
    bool finished = false;
    /// None when the report failed.
    std::optional<StoryRaceResult> result;
    std::vector<StoryRaceObjective> objectives;
    /// The stage as stored before the race; null for a stage never played.
    std::shared_ptr<UserDataStoryStage> stored;
    bool isBossStage = false;
    /// The boss's car tag, "" without one.
    std::string bossName;
};

class GameInterfaceEndGameMenuStoryCar;
class GameInterfaceEndGameMenuOutcome;
class GameInterfaceEndGameButtonsStoryDefeat;
class GameInterfaceEndGameStoryVitory;
class GameInterfaceEndGameMenuStoryInformation;
class GameInterfaceEndGameMenuStoryTime;
class GameInterfaceEndGameStatsTrack;
class GameInterfaceEndGameMenuStoryObjectives;
class GameInterfaceEndGameMenuStoryReward;

class GameInterfaceEndGameStory final : public Behaviour {
public:
    enum class GameInterfaceEndGameSteps {
        None = 0,
        WaitingResult = 1,
        Background = 2,
        Outcome = 3,
        Stars = 4,
        RaceInformation = 5,
        Stats = 6,
        Time = 7,
        Objectives = 8,
        Reward = 9,
        Finished = 10
    };

    static constexpr const char* GAME_END_TAG = "EndGame";
    static constexpr const char* GAME_END_BACKGROUND_TAG = "EndGameBackground";
    static inline Ref<GameInterfaceEndGameStory> data;
    /// The story game mode's report of the race now running; the game flow sets it. Unset, or null: none.
    static inline std::function<const GameInterfaceEndGameStoryReport*()> storyReport;

    Ref<GameInterfaceEndGameMenuStoryCar> carScript;
    Ref<GameInterfaceEndGameMenuOutcome> outcomeScript;
    Ref<GameInterfaceEndGameButtonsStoryDefeat> defeatButtonsScript;
    Ref<GameInterfaceEndGameStoryVitory> victoryScript;
    Ref<GameInterfaceEndGameMenuStoryInformation> informationScript;
    Ref<GameInterfaceEndGameMenuStoryTime> timeScript;
    Ref<GameInterfaceEndGameStatsTrack> statsTrackScript;
    Ref<GameInterfaceEndGameMenuStoryObjectives> objectivesScript;
    Ref<GameInterfaceEndGameMenuStoryReward> rewardScript;
    /// The lighting of the victory, blended to over environmentLightingTransitionTime seconds.
    AmbientLightingData ambientLightingData;
    float environmentLightingTransitionTime = 1;
    FIELDS(carScript, outcomeScript, defeatButtonsScript, victoryScript, informationScript, timeScript,
           statsTrackScript, objectivesScript, rewardScript, ambientLightingData, environmentLightingTransitionTime)

    GameInterfaceEndGameSteps step = GameInterfaceEndGameSteps::None;

    /// Opens the screen; the ending calls it once the race interface is gone.
    void StarEndGame();
    /// Frames the winning car; the ending calls it when a story race is won.
    void UpdateCarAfterRace();

    /// The player's row is first.
    bool IsVictory();
    bool IsBossStage() const;
    std::vector<StoryRaceObjective> GetRaceObjectives() const;
    /// The stage record before the race; null for a stage never played.
    std::shared_ptr<UserDataStoryStage> GetUserData() const;
    /// None when the race brought no story result.
    std::optional<StoryRaceResult> GetRaceResult() const;
    /// The player's row; null without one.
    RaceGameStatisticsCar* GetStatistics();
    /// The boss's car tag, "" when the stage has none.
    std::string GetBossName() const;
    const RaceData* GetRaceInfo() const;
    /// The rating prompt follows a first win of a chapter's third stage by a player who never rated.
    bool OffersRating();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool StandAlone() const;
    /// The story mode's report; null in a race run by itself or without a mode.
    static const GameInterfaceEndGameStoryReport* Report();
    /// The result is in: in a race run by itself at once.
    bool ResultReady() const;
    /// Whether a panel that is wired is done; an unwired one never holds the screen.
    template <class Panel>
    static bool Done(const Ref<Panel>& panel) {
        return !panel || panel->IsCompleted();
    }

    std::optional<StoryRaceResult> result;
};

} // namespace gf

GF_ENUM_NAMES(gf::GameInterfaceEndGameStory::GameInterfaceEndGameSteps, None, WaitingResult, Background, Outcome, Stars,
              RaceInformation, Stats, Time, Objectives, Reward, Finished);

#pragma once
// A new player's first race, in the scene "TutorialInitial": built from authored participants, presented and
// counted down as a race is, then led lesson by lesson (two flips, the gun, the skill, a barrier, the finish
// line), an end screen, a boss that wrecks the player's car and the guide's last word. It ends by handing
// over to registration with "TUTORIAL"; Skip hands over at once with "STORY".
//
// The scene has no race director: the cars, camera and clock are the tutorial's own.

#include "core/audio/SoundtrackMusic.h"
#include "core/data/records/PlayerData.h"
#include "race/car/RaceCarTerrainEffect.h"

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gf {

class GameInterfaceEndGameMenuStoryTime;
class GameInterfaceEndGameStatsTrack;
class RaceCar;
class RaceGameTrack;
class TerrainInfinite;
class TutorialRaceCamera;
class TutorialRaceCars;
class TutorialRaceTerrain;
class TutorialRaceWalkthrough;

class TutorialRaceController final : public Behaviour {
public:
    enum class Steps {
        CarPresentation = 0,
        Counter = 1,
        StartRace = 2,
        RotateWaiting = 3,
        RotateTutorial = 4,
        RotateLooping = 5,
        RotateComplete = 6,
        RotateFinal = 7,
        WeaponWaiting = 8,
        WeaponFirstEnemyTutorial = 9,
        WeaponSecondEnemyTutorial = 10,
        WeaponThirdEnemyTutorial = 11,
        FirstPlace = 12,
        SkillWaiting = 13,
        SkillTutorial = 14,
        BarrierWaiting = 15,
        BarrierTutorial = 16,
        BarrierShootTutorial = 17,
        EndLine = 18,
        EndBackground = 19,
        Outcome = 20,
        StageInformation = 21,
        StageStats = 22,
        StageTime = 23,
        StageReward = 24,
        EndGameWating = 25,
        CloseEndGame = 26,
        BossStart = 27,
        BossShows = 28,
        BossShoot = 29,
        BossEnd = 30,
        PlayerDestroyed = 31,
        ZodezovEnd = 32,
        TutorialFinished = 33
    };

    static constexpr const char* TUTORIAL_BACK_TAG = "BackTutorial";
    static constexpr const char* SKIP_TUTORIAL_TAG = "SkipTutorial";
    static constexpr const char* END_GAME_TAG = "EndGame";
    static constexpr const char* GAME_END_BACKGROUND_TAG = "EndGameBackground";
    static constexpr const char* END_GAME_VICTORY_TAG = "EndGameVictory";
    static constexpr const char* END_GAME_RACE_INFORMATION_TAG = "EndGameStageName";
    static constexpr const char* END_GAME_REWARD_TITLE_TAG = "EndGameRewards";
    static constexpr const char* END_GAME_REWARD_CONTINUE_TAG = "EndGameContinue";
    static constexpr const char* TUTORIAL_HELP_TAG = "HelpTutorial";
    static constexpr const char* CHANGE_PLACE_TAG = "ChangePlace";
    static constexpr const char* END_GAME_STATS_TIME_TAG = "EndGameStatsTime";
    static constexpr float COUNTER_TIME = 3.7f;

    static inline Ref<TutorialRaceController> data;

    float timeScale = 1;
    std::string soundTrackPrefab;
    Ref<TerrainInfinite> terrainInfiniteScript;
    std::shared_ptr<PlayerData> mainPlayerData = std::make_shared<PlayerData>();
    std::vector<std::shared_ptr<PlayerData>> bots;
    RaceGameConfigurationsCarTerrainEffect terrainEffect;
    Ref<GameInterfaceEndGameStatsTrack> gameInterfaceEndGameStatsTrackScript;
    Ref<GameInterfaceEndGameMenuStoryTime> gameInterfaceEndGameMenuStoryTimeScript;
    Ref<Label> stageNameTextMesh;
    SoundtrackMusic bossMusic;
    FIELDS(timeScale, soundTrackPrefab, terrainInfiniteScript, mainPlayerData, bots, terrainEffect,
           gameInterfaceEndGameStatsTrackScript, gameInterfaceEndGameMenuStoryTimeScript, stageNameTextMesh, bossMusic)

    Ref<RaceGameTrack> mainTrackScript;
    Ref<TutorialRaceCars> tutorialRaceCarsScript;
    Ref<TutorialRaceWalkthrough> tutorialRaceWalkthroughScript;
    Ref<TutorialRaceCamera> tutorialRaceCameraScript;
    Ref<GameInterfaceEndGameStatsTrack> gameInterfaceEndGameStatsTrack;
    Ref<TutorialRaceTerrain> tutorialRaceTerrain;
    Ref<RaceCar> mainRaceCarScript;
    Steps step = Steps::CarPresentation;
    float counterTime = 0;
    bool wasLoginButtonPressed = false, wasSkipButtonPressed = false;
    int playerRacePosition = 1;
    double tutorialRaceTime = 0;
    int totalFlips = 0;
    int previousNumberFlips = 0, lastFrameNumberFlips = 0;
    /// The help, the skip question: open, they hold the race still and take the player's input.
    bool isGuideOpen = false, isSkipPopUpOpen = false;
    int64_t popUpClosedFrame = -1;

    /// Whether a pop-up of the tutorial race (help, skip, log-in) is open: the race's clock is its own.
    static bool PopUpOpen();
    /// Whether the player's keys and taps of this frame are a pop-up's: one is open, or closed by this very
    /// tap.
    static bool InputTakenByPopUp();

    Task<> StartCarsPresentation();
    Task<> CounterStep();
    void StartRace();
    Task<> WaitAndUpdatePlayerRacePosition(float time);
    void CountPlayerFlips();
    void CompleteTutorial();
    void FinishRutorial(std::string sceneTag);

    // Buttons and authored events.
    void SkipPopUp();
    void SkipPopUpBack();
    void Skip();
    void Login();
    void UnpauseTutorialAfterAlerts(bool exitScene);
    void OpenGuideButton();
    void CloseGuide();
    void ShowHelpButton(bool show);
    void ContinueClick();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RunStep();
    void UpdatePlaceLabel();
    void RotateFinalStep();
    void EndLineTutorialStep();
    void StageStatsStep();
    void CloseEndGameStep();
    void BossStartStep();
    void ShowNext(const char* tag, Steps next);
    /// After a pop-up that stopped the race: the clock back, unless a paused talk holds it; a lesson that
    /// holds it gets its own stop or slow motion back.
    void ResumeAfterAlerts();
    Steps RotateWaitStep();
    Steps RotateTutorialStep();
    Steps RotateTutorialLoopingStep();
    Steps RotateTutorialCompleteStep();
};

} // namespace gf

GF_ENUM_NAMES(gf::TutorialRaceController::Steps, CarPresentation, Counter, StartRace, RotateWaiting, RotateTutorial,
              RotateLooping, RotateComplete, RotateFinal, WeaponWaiting, WeaponFirstEnemyTutorial,
              WeaponSecondEnemyTutorial, WeaponThirdEnemyTutorial, FirstPlace, SkillWaiting, SkillTutorial,
              BarrierWaiting, BarrierTutorial, BarrierShootTutorial, EndLine, EndBackground, Outcome, StageInformation,
              StageStats, StageTime, StageReward, EndGameWating, CloseEndGame, BossStart, BossShows, BossShoot, BossEnd,
              PlayerDestroyed, ZodezovEnd, TutorialFinished);

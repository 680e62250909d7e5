/*
 * Runs the story end screen as a state machine that Update polls every frame. StarEndGame leaves
 * None, WaitingResult holds until the race's answers are in, and each later step starts a panel
 * that the next step waits on. The panels run in their own tasks, and the screen only asks whether
 * they are completed. The getters hide where the answers come from: RaceGameLocal for a race run
 * by itself, the story mode's report otherwise.
 */
#include "session/end/story/GameInterfaceEndGameStory.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "session/ambience/RaceGameAmbient.h"
#include "session/end/GameInterfaceEndGameFeedback.h"
#include "session/end/stats/GameInterfaceEndGameStatsTrack.h"
#include "session/end/story/GameInterfaceEndGameButtonsStoryDefeat.h"
#include "session/end/story/GameInterfaceEndGameMenuOutcome.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryCar.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryInformation.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryObjectives.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryReward.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryTime.h"
#include "session/end/story/GameInterfaceEndGameStoryVitory.h"
#include "session/flow/RaceGameEnding.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/announcer/GameInterfaceActionText.h"

#include "engine/content/Registry.h"
#include "engine/ui/Canvas.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameStory);

void GameInterfaceEndGameStory::Awake() {
    data = this;
}

void GameInterfaceEndGameStory::OnDestroy() {
    // Another screen may have taken over data in the meantime, so only the screen still registered
    // there clears it.
    if (data == this) data = nullptr;
}

// The getters below read RaceGameLocal::local without a null test of their own; a true answer here
// is what guarantees that it is set.
bool GameInterfaceEndGameStory::StandAlone() const {
    return RaceGameLocal::local && RaceGameLocal::local->isOnlyLocal;
}

const GameInterfaceEndGameStoryReport* GameInterfaceEndGameStory::Report() {
    return storyReport ? storyReport() : nullptr;
}

// A race run by itself has its answers at once; a story race waits for its mode's report.
bool GameInterfaceEndGameStory::ResultReady() const {
    if (StandAlone()) return true;
    auto* report = Report();
    return report && report->finished;
}

bool GameInterfaceEndGameStory::IsBossStage() const {
    if (StandAlone()) return RaceGameLocal::local->RaceStoryIsBossStage();
    auto* report = Report();
    return report && report->isBossStage;
}

std::vector<StoryRaceObjective> GameInterfaceEndGameStory::GetRaceObjectives() const {
    if (StandAlone()) return RaceGameLocal::local->RaceObjectives();
    auto* report = Report();
    return report ? report->objectives : std::vector<StoryRaceObjective>{};
}

std::shared_ptr<UserDataStoryStage> GameInterfaceEndGameStory::GetUserData() const {
    // The local record is copied into a shared pointer of its own, so callers hold it the same way
    // as the one in a report.
    if (StandAlone()) return std::make_shared<UserDataStoryStage>(RaceGameLocal::local->StoryUserData());
    auto* report = Report();
    return report ? report->stored : nullptr;
}

std::optional<StoryRaceResult> GameInterfaceEndGameStory::GetRaceResult() const {
    if (StandAlone()) return RaceGameLocal::local->RaceResultStory();
    auto* report = Report();
    return report ? report->result : std::nullopt;
}

std::string GameInterfaceEndGameStory::GetBossName() const {
    if (StandAlone()) return RaceGameLocal::local->RaceStoryBoss();
    auto* report = Report();
    return report ? report->bossName : "";
}

const RaceData* GameInterfaceEndGameStory::GetRaceInfo() const {
    // Both kinds of race take their info from RaceGameLocal, so no report is needed here.
    return RaceGameLocal::CurrentRaceInfo();
}

RaceGameStatisticsCar* GameInterfaceEndGameStory::GetStatistics() {
    return RaceGameEnding::data ? RaceGameEnding::data->GetmainStatisticsCar() : nullptr;
}

bool GameInterfaceEndGameStory::IsVictory() {
    auto* row = GetStatistics();
    // Positions count from 1. Without a player's row the race counts as lost, and Update takes the
    // defeat path.
    return row && row->position == 1;
}

bool GameInterfaceEndGameStory::OffersRating() {
    auto* store = DataController::data.Get();
    bool rated = store && store->User() && store->User()->rated;
    // The result member is filled in the WaitingResult step, so before that the answer is false. A
    // first win of stage 3 by an unrated player passes; a repeat win of it or a first win of stage
    // 2 does not.
    return IsVictory() && result && result->stage == 3 && result->firstTime && !rated;
}

void GameInterfaceEndGameStory::StarEndGame() {
    // Once the step has moved on, further calls do nothing, so the sequence cannot be started
    // again halfway through.
    if (step != GameInterfaceEndGameSteps::None) return;
    // Until now the screen lets every tap through to the race beneath.
    if (auto* group = node().Get<CanvasGroup>()) group->blocksRaycasts = true;
    AnimatorUtilities::AnimateElement(GAME_END_TAG, true);
    step = GameInterfaceEndGameSteps::WaitingResult;
}

void GameInterfaceEndGameStory::UpdateCarAfterRace() {
    if (carScript) carScript->Setup();
}

// Each case breaks, so at most one step is taken per frame. A case first checks what the step
// before it started, then starts its own panel and moves on; changing step before that check
// passes would let two panels play over each other.
void GameInterfaceEndGameStory::Update() {
    using S = GameInterfaceEndGameSteps;
    switch (step) {
    case S::None:
    case S::Finished:
        break;
    case S::WaitingResult: {
        if (!ResultReady()) break;
        // The result is kept in the member because the later steps read it. It may still be empty
        // here, when the report has finished but failed.
        result = GetRaceResult();
        auto stored = GetUserData();
        // The stars are set up during the wait, well before the Stars step shows them.
        if (victoryScript) victoryScript->Setup(IsBossStage(), GetRaceObjectives(), stored.get());
        AnimatorUtilities::AnimateElement(GAME_END_BACKGROUND_TAG, true);
        step = S::Background;
        break;
    }
    case S::Background:
        // The outcome is not revealed until the background has finished its animation.
        if (!AnimatorUtilities::DOTweenAnimationIsComplete(GAME_END_BACKGROUND_TAG)) break;
        // The shout of the place has had the veil's time; the banner lands where it shows.
        if (auto* shout = GameInterfaceActionText::data.Get()) shout->Hide();
        if (IsVictory()) {
            if (outcomeScript) outcomeScript->StartTask(outcomeScript->Show(true));
            if (auto* ambient = RaceGameAmbient::Instance.Get())
                ambient->SetLight(ambientLightingData, environmentLightingTransitionTime);
            step = S::Outcome;
        } else {
            // A defeat shows its banner and buttons and nothing more.
            if (defeatButtonsScript) defeatButtonsScript->Setup();
            if (outcomeScript) outcomeScript->StartTask(outcomeScript->Show(false));
            // Nothing follows a defeat, so the sequence ends at once, without waiting for the
            // banner; the buttons were set up before it started.
            step = S::Finished;
        }
        break;
    case S::Outcome:
        if (!Done(outcomeScript)) break;
        if (victoryScript) victoryScript->StartTask(victoryScript->Show());
        step = S::Stars;
        break;
    case S::Stars:
        if (!Done(victoryScript)) break;
        // Without a story result the stage, counters and reward have nothing to show.
        if (!result) {
            step = S::Finished;
            break;
        }
        if (informationScript) informationScript->StartTask(informationScript->Show(*result));
        step = S::RaceInformation;
        break;
    case S::RaceInformation:
        if (!Done(informationScript)) break;
        // Without the player's row there is nothing to count.
        if (statsTrackScript) {
            // The Stats step waits for this panel to complete. With no row to count, Complete has
            // to be called here, or the screen would stay on that step.
            if (auto* row = GetStatistics())
                statsTrackScript->Setup(*row);
            else
                statsTrackScript->Complete();
        }
        step = S::Stats;
        break;
    case S::Stats: {
        if (!Done(statsTrackScript)) break;
        auto* row = GetStatistics();
        // Without a row the time panel still plays, with 0 shown as 00:00.000.
        if (timeScript) timeScript->StartTask(timeScript->Show(row ? row->statistics.raceTime : 0));
        step = S::Time;
        break;
    }
    case S::Time:
        if (!Done(timeScript)) break;
        if (objectivesScript)
            objectivesScript->StartTask(objectivesScript->Show(IsBossStage(), GetRaceObjectives(), GetUserData()));
        step = S::Objectives;
        break;
    case S::Objectives:
        if (!Done(objectivesScript)) break;
        // The Stars step ends the sequence when there is no result, so it can be dereferenced here
        // without another test.
        if (rewardScript) rewardScript->StartTask(rewardScript->Show(*result));
        step = S::Reward;
        break;
    case S::Reward:
        if (!Done(rewardScript)) break;
        // The prompt is set up only after the reward panel is done, so it does not interrupt the
        // payout.
        if (OffersRating())
            if (auto* feedback = GameInterfaceEndGameFeedback::data.Get()) feedback->Setup();
        step = S::Finished;
        break;
    }
}

} // namespace gf

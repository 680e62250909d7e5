/*
 * Runs the competitive end screen as a chain of steps that Update polls once a frame. StarEndGame
 * starts it at WaitingResult; then come the podium, background, missions, stats and finally the
 * menu. Each step waits for the previous panel or tween to be done, starts the next one and moves
 * on, at most one step per frame. Results and missions come from the local race when stand-alone,
 * otherwise from the game mode and the loaded settings.
 */
#include "session/end/competitive/GameInterfaceEndGameCompetitive.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/online/PhotonMatchmaking.h"
#include "session/end/GameInterfaceEndGameFeedback.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/announcer/GameInterfaceActionText.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameCompetitive);

namespace {

bool StandAlone() {
    return RaceGameLocal::StandAlone();
}

bool ModeFinished() {
    auto* mode = PhotonMatchmaking::CurrentCompetitive();
    return mode && mode->Status == PhotonGameMode::GameModeStatus::Finished;
}

} // namespace

void GameInterfaceEndGameCompetitive::StarEndGame() {
    AnimatorUtilities::AnimateElement(GAME_END_TAG, true);
    shoutWaited = 0;
    step = GameInterfaceEndGameSteps::WaitingResult;
}

std::shared_ptr<RaceResultResponse> GameInterfaceEndGameCompetitive::GetRaceResult() const {
    // Builds a new object on each call, whereas the online branch hands out the mode's own shared
    // result, which can be null.
    if (StandAlone()) return std::make_shared<RaceResultResponse>(RaceGameLocal::local->RaceResultCompetitive());
    auto* mode = PhotonMatchmaking::CurrentCompetitive();
    return mode ? mode->RaceResult : nullptr;
}

std::vector<SettingsDataMission> GameInterfaceEndGameCompetitive::GetMissions() const {
    if (StandAlone()) return RaceGameLocal::local->Missions();
    auto* data = DataController::data.Get();
    return data && data->settings ? data->settings->missions : std::vector<SettingsDataMission>{};
}

void GameInterfaceEndGameCompetitive::Update() {
    switch (step) {
    case GameInterfaceEndGameSteps::None:
    case GameInterfaceEndGameSteps::Finished:
        break;
    case GameInterfaceEndGameSteps::WaitingResult:
        // A stand-alone race has its result at once; a game mode's comes with its finished status.
        if (!StandAlone() && !ModeFinished()) break;
        // The final place is shouted first; the results come up as the shout goes, or after a while at most.
        shoutWaited += Time::UnscaledDeltaTime();
        // The wait counts from the arrival of the result, not from StarEndGame, because the check
        // above breaks before the clock advances. It uses unscaled time, so slow motion does not
        // stretch it. A priority of 0 or more is taken as a shout still showing.
        if (auto* shout = GameInterfaceActionText::data.Get(); shout) {
            if (shout->GetCurrentPriority() >= 0 && shoutWaited < MAX_SHOUT_WAIT) break;
            // What is left of it fading would lie under the title coming down.
            shout->Hide();
        }
        AnimatorUtilities::AnimateElement(GAME_END_HEADER_TAG, true);
        if (podiumScript) podiumScript->Show();
        step = GameInterfaceEndGameSteps::Podium;
        break;
    case GameInterfaceEndGameSteps::Podium:
        if (podiumScript && !podiumScript->CanContinue()) break;
        // Shown before the missions and stats, so the player can leave without sitting through
        // them.
        if (buttonsScript) buttonsScript->ShowButtons();
        AnimatorUtilities::AnimateElement(GAME_END_BACKGROUND_TAG, true);
        step = GameInterfaceEndGameSteps::Background;
        break;
    case GameInterfaceEndGameSteps::Background: {
        // The missions panel is filled only once the background tween has ended, so the two do not
        // overlap.
        if (!AnimatorUtilities::DOTweenAnimationIsComplete(GAME_END_BACKGROUND_TAG)) break;
        auto result = GetRaceResult();
        if (result && missionsScript)
            missionsScript->SetSettings(GetMissions(),
                                        result->user.missions ? *result->user.missions : UserDataMissions{});
        step = GameInterfaceEndGameSteps::Missions;
        break;
    }
    case GameInterfaceEndGameSteps::Missions:
        if (!missionsScript || !missionsScript->CanContinue()) break;
        if (auto result = GetRaceResult(); result && statsScript)
            statsScript->SetSettings(*result, type == CompetitiveType::Trophy);
        step = GameInterfaceEndGameSteps::Stats;
        break;
    case GameInterfaceEndGameSteps::Stats:
        if (statsScript && !statsScript->CanContinue()) break;
        // CanShow may advance the saved race counter, so it must run once per race. Moving to
        // Finished in this same pass ensures that.
        if (auto* feedback = GameInterfaceEndGameFeedback::data.Get(); feedback && feedback->CanShow())
            feedback->ShowFeedback();
        if (menuScript) menuScript->ShowMenu(missionsScript.Get());
        step = GameInterfaceEndGameSteps::Finished;
        break;
    }
}

} // namespace gf

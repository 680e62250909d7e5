/*
 * Switches the pause menu on and off and carries out what its buttons ask for. SetupMenus settles
 * the game mode first, since showing, hiding and the per-frame work all branch on it. Pause is the
 * toggle that the back key, the long-frame check and the end of the race go through. Restart and
 * give-up run as tasks on the current mode, and the shared `busy` flag lets one of them through at
 * a time.
 */
#include "session/hud/pause/RaceGamePause.h"

#include "core/services/AdManager.h"
#include "core/services/CommandLine.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "race/util/GameTime.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"

#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(RaceGamePause);
GF_OPERATION(RaceGamePause, PauseBack);
GF_OPERATION(RaceGamePause, Pause);
GF_OPERATION(RaceGamePause, StoryRestartAdvert);
GF_OPERATION(RaceGamePause, StoryRestartGas);
GF_OPERATION(RaceGamePause, StoryGiveUp);
GF_OPERATION(RaceGamePause, CompetitiveGiveUp);
GF_OPERATION(RaceGamePause, OpenStoryGiveUp);
GF_OPERATION(RaceGamePause, OpenStoryRestart);
GF_OPERATION(RaceGamePause, CloseStoryConfirmation);

namespace {

bool RaceRunning() {
    auto* race = RaceGame::race.Get();
    return race && race->IsRaceStarted() && !race->IsRaceFinished();
}

} // namespace

void RaceGamePause::Awake() {
    active = false;
}

void RaceGamePause::Start() {
    SetupMenus();
}

void RaceGamePause::SetupMenus() {
    // Locked until UpdateStoryRestartButton sees the race started.
    if (auto* button = storyButtonRetry.Get()) button->interactable = false;
    auto* local = RaceGameLocal::local.Get();
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    // A purely local race decides its own mode, even with matchmaking present. Next comes
    // matchmaking, then the race itself; with none of them the default from the header stays.
    if (local && local->isOnlyLocal)
        gameMode = local->gameMode;
    else if (matchmaking)
        gameMode = matchmaking->GameMode;
    else if (auto* race = RaceGame::race.Get())
        gameMode = race->GameMode;
    if (storyIcon) storyIcon->SetActive(IsStory());
    if (competitiveIcon) competitiveIcon->SetActive(!IsStory());
    // Costs and trophies come from the game mode; without one the menus keep their authored state.
    if (!matchmaking || (local && local->isOnlyLocal)) return;
    if (IsStory()) {
        auto* story = PhotonMatchmaking::CurrentStory();
        int cost = story ? story->GasCost : 0;
        // A restart pays for the race abandoned and the one to come.
        storyCanRetry = PhotonMatchmaking::StoryGasLeft() >= 2 * cost;
        if (storyCostText) storyCostText->SetText(std::to_string(cost));
        // Exactly one of the two buttons shows. At a cost of 5, 9 units of gas give the simple one
        // and 10 the double one.
        if (storyButtonRetrySimple) storyButtonRetrySimple->SetActive(!storyCanRetry);
        if (storyButtonRetryDouble) storyButtonRetryDouble->SetActive(storyCanRetry);
    } else if (auto* competitive = PhotonMatchmaking::CurrentCompetitive()) {
        int lose = competitive->GiveUpTrophiesLose();
        // A loss comes as a negative number and is shown without its sign: -12 reads "12". At zero
        // or above the trophies block is hidden.
        if (competitiveTrophiesText) competitiveTrophiesText->SetText(std::to_string(-lose));
        if (competitiveTrophies) competitiveTrophies->SetActive(lose < 0);
    }
}

void RaceGamePause::Update() {
    auto* input = InputSystem::Current();
    // An ad covers the race as it covers the menus, whose Back it locks: Back under it would resume the race
    // behind the ad the pause asked for.
    auto* ads = AdManager::data.Get();
    bool adUp = ads && ads->AdOnScreen();
    if (input && !adUp && (input->KeyDown("escape") || (GameOptions::Current().dev && input->KeyDown("b"))))
        PauseBack();
    auto* race = RaceGame::race.Get();
    // Closes a menu left open as the race ends. It has to call Pause directly, because PauseBack
    // does nothing once the race is finished.
    if (race && race->IsRaceFinished() && active) Pause();
    if (IsStory()) UpdateStory();
    UpdatePanels();
}

void RaceGamePause::UpdateStory() {
    UpdateStoryRestartButton();
    UpdateStoryFocusPause();
}

void RaceGamePause::UpdateStoryRestartButton() {
    auto* race = RaceGame::race.Get();
    if (race && race->IsRaceStarted())
        if (auto* button = storyButtonRetry.Get()) button->interactable = true;
}

// Pause is a toggle, so the test on `active` matters: without it a long frame under an open menu
// would close the menu and set the race going again.
void RaceGamePause::UpdateStoryFocusPause() {
    // A frame this long means the game was away, in the background or stalled: the player was not driving.
    if (RaceRunning() && !active && Time::UnscaledDeltaTime() > 1) Pause();
}

// Guards the toggle for the back key. Pause itself has no such guard and acts in any state of the
// race.
void RaceGamePause::PauseBack() {
    if (RaceRunning()) Pause();
}

void RaceGamePause::Pause() {
    if (active)
        HidePause();
    else
        ShowPause();
}

// The flag is set before the mode's own part runs, so the next Pause call closes the menu. The
// overlays over the cars are hidden for as long as it is open, and HidePause undoes each of these
// steps.
void RaceGamePause::ShowPause() {
    active = true;
    PlaySound(openSound);
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->ShowAllCarInfos(false);
    if (IsStory())
        StoryShowPause();
    else
        CompetitiveShowPause();
}

void RaceGamePause::HidePause() {
    active = false;
    PlaySound(closeSound);
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->ShowAllCarInfos(true);
    if (IsStory())
        StoryHidePause();
    else
        CompetitiveHidePause();
}

void RaceGamePause::CompetitiveShowPause() {
    AnimatorUtilities::AnimateElement(PAUSE_COMPETITIVE_TAG, true);
}

void RaceGamePause::CompetitiveHidePause() {
    AnimatorUtilities::AnimateElement(PAUSE_COMPETITIVE_TAG, false);
}

void RaceGamePause::StoryShowPause() {
    GameTime::PauseGame(0, 0);
    AnimatorUtilities::AnimateElement(PAUSE_STORY_TAG, true);
}

void RaceGamePause::StoryHidePause() {
    GameTime::UnpauseGame(0);
    AnimatorUtilities::AnimateElement(PAUSE_STORY_TAG, false);
    // A confirmation panel may still be open when the menu closes, so both are reset and neither
    // is left over the race.
    AnimatorUtilities::ResetElement(PAUSE_STORY_GIVE_UP_TAG);
    AnimatorUtilities::ResetElement(PAUSE_STORY_RESTART_TAG);
}

void RaceGamePause::OpenStoryGiveUp() {
    PlaySound(buttonSound);
    AnimatorUtilities::AnimateElement(PAUSE_STORY_GIVE_UP_TAG, true);
}

void RaceGamePause::OpenStoryRestart() {
    PlaySound(buttonSound);
    AnimatorUtilities::AnimateElement(PAUSE_STORY_RESTART_TAG, true);
}

// Does not know which confirmation is open, so it closes both.
void RaceGamePause::CloseStoryConfirmation() {
    PlaySound(closeSound);
    AnimatorUtilities::AnimateElement(PAUSE_STORY_GIVE_UP_TAG, false);
    AnimatorUtilities::AnimateElement(PAUSE_STORY_RESTART_TAG, false);
}

void RaceGamePause::StoryRestart(bool freeRetry) {
    PlaySound(buttonSound);
    // Restarting is the story mode's: without one (a stand-alone race) there is nothing to restart.
    if (!PhotonMatchmaking::CurrentStory() || RaceGameLocal::StandAlone() || busy) return;
    auto* race = RaceGame::race.Get();
    if (!race || !race->IsRaceStarted()) {
        StoryHidePause();
        return;
    }
    // Set before anything asynchronous starts, so a second press during the advert or the restart
    // is turned away at the check above. The exits that leave the player in the menu have to clear
    // it again, or its buttons would stay dead.
    busy = true;
    if (!freeRetry) {
        StartTask(RestartCost());
        return;
    }
    auto* ads = AdManager::data.Get();
    if (!ads) {
        busy = false;
        return;
    }
    // The advert may end after this menu is gone. The callback holds a Ref, which then tests
    // false, where a plain `this` would dangle.
    Ref<RaceGamePause> self = this;
    ads->Active(AdvertisingNames::RaceStoryRetry, [self](bool watched) {
        if (!self) return;
        if (watched) {
            self->StartTask(self->AddGas());
            return;
        }
        // The menu stays, with the race held still under it.
        GameTime::PauseGame(0, 0);
        // An advert that was not watched to its end costs nothing: the player can press again, or
        // choose another button.
        self->busy = false;
    });
}

// The paid restart. Game time is released first, so the stop set by the menu is not carried into
// the new race; the stage starts over only once the story's own Restart has completed.
Task<> RaceGamePause::RestartCost() {
    GameTime::UnpauseGame(0);
    auto* story = PhotonMatchmaking::CurrentStory();
    if (!story) co_return;
    co_await story->Restart();
    StoryRestartRace();
}

// The restart earned by an advert: the same steps as RestartCost, with RaceRetryWithoutGas between
// the story's Restart and the new stage. The order matters, as a failure there must stop the stage
// from starting.
Task<> RaceGamePause::AddGas() {
    GameTime::UnpauseGame(0);
    auto* story = PhotonMatchmaking::CurrentStory();
    if (!story) co_return;
    co_await story->Restart();
    // Without the bonus the connection-lost screen is the way on: no stage starts unseen behind it.
    if (!co_await story->RaceRetryWithoutGas()) {
        busy = false;
        co_return;
    }
    StoryRestartRace();
}

void RaceGamePause::StoryRestartRace() {
    if (auto* matchmaking = PhotonMatchmaking::Instance.Get()) matchmaking->RestartStory();
}

// Nothing on this path clears `busy`, so once a give-up has begun, further presses of restart or
// give-up only play their sound.
void RaceGamePause::StoryGiveUp() {
    PlaySound(buttonSound);
    // Giving up is reported by the story mode; a stand-alone race has none.
    auto* story = PhotonMatchmaking::CurrentStory();
    if (!story || RaceGameLocal::StandAlone() || busy) return;
    busy = true;
    GameTime::UnpauseGame(0);
    StartTask(story->GiveUp());
}

// Unlike the story's give-up this releases no game time, because the competitive menu never stops
// it.
void RaceGamePause::CompetitiveGiveUp() {
    PlaySound(buttonSound);
    // Only a room's race can be given up, and the room is there whenever matchmaking is.
    auto* competitive = PhotonMatchmaking::CurrentCompetitive();
    if (!competitive || !PhotonMatchmakingRoom::Instance || RaceGameLocal::StandAlone() || busy) return;
    busy = true;
    StartTask(competitive->GiveUp());
}

void RaceGamePause::UpdatePanels() {
    for (auto& ref : panels) {
        auto* group = ref.Get();
        if (!group) continue;
        // The panels are faded by their alpha, so input follows it frame by frame: a panel starts
        // to take touches once it is more than half visible and lets them through again at half or
        // below.
        bool shown = group->alpha > 0.5f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

void RaceGamePause::PlaySound(const Ref<AudioSource>& source) {
    if (auto* s = source.Get()) s->Play();
}

} // namespace gf

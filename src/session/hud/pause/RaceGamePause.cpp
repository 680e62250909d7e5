#include "session/hud/pause/RaceGamePause.h"

#include "apps/CommandLine.h"
#include "core/ui/AnimatorUtilities.h"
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
    if (auto* button = storyButtonRetry.Get()) button->interactable = false;
    auto* local = RaceGameLocal::local.Get();
    // The game modes' race kind joins here; a stand-alone race names its own.
    if (local && local->isOnlyLocal)
        gameMode = local->gameMode;
    else if (auto* race = RaceGame::race.Get())
        gameMode = race->GameMode;
    if (storyIcon) storyIcon->SetActive(IsStory());
    if (competitiveIcon) competitiveIcon->SetActive(!IsStory());
    // Costs and trophies come from the game mode; without one the menus keep their authored state.
}

void RaceGamePause::Update() {
    auto* input = InputSystem::Current();
    if (input && (input->KeyDown("escape") || (GameOptions::Current().dev && input->KeyDown("b")))) PauseBack();
    auto* race = RaceGame::race.Get();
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

void RaceGamePause::UpdateStoryFocusPause() {
    // A frame this long means the game was away, in the background or stalled: the player was not driving.
    if (RaceRunning() && !active && Time::UnscaledDeltaTime() > 1) Pause();
}

void RaceGamePause::PauseBack() {
    if (RaceRunning()) Pause();
}

void RaceGamePause::Pause() {
    if (active)
        HidePause();
    else
        ShowPause();
}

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

void RaceGamePause::CloseStoryConfirmation() {
    PlaySound(closeSound);
    AnimatorUtilities::AnimateElement(PAUSE_STORY_GIVE_UP_TAG, false);
    AnimatorUtilities::AnimateElement(PAUSE_STORY_RESTART_TAG, false);
}

void RaceGamePause::StoryRestart(bool) {
    PlaySound(buttonSound);
    // Restarting is the story mode's: the advert, the gas and the new start of the stage all go through it,
    // so without a game mode (a stand-alone race) there is nothing to restart.
}

void RaceGamePause::StoryGiveUp() {
    PlaySound(buttonSound);
    // Giving up is reported by the story mode; a stand-alone race has none.
}

void RaceGamePause::CompetitiveGiveUp() {
    PlaySound(buttonSound);
    // Only a room can be given up; a stand-alone race has none.
}

void RaceGamePause::UpdatePanels() {
    for (auto& ref : panels) {
        auto* group = ref.Get();
        if (!group) continue;
        bool shown = group->alpha > 0.5f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

void RaceGamePause::PlaySound(const Ref<AudioSource>& source) {
    if (auto* s = source.Get()) s->Play();
}

} // namespace gf

#pragma once
// The race's pause menu, opened by the back key (Escape) or the pause control while the race runs. A story race
// stops game time under it and offers restart and give-up; a competitive race keeps running under it, and its
// menu offers give-up with the trophies at stake. Restart and give-up belong to the current game mode, so a
// stand-alone race shows them without carrying them out.

#include "session/flow/RaceGameModes.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace gf {

class RaceGamePause final : public Behaviour {
public:
    // Tween ids of the two menus and of the story menu's confirmation panels.
    static constexpr const char* PAUSE_STORY_TAG = "PauseStory";
    static constexpr const char* PAUSE_COMPETITIVE_TAG = "PauseCompetitive";
    static constexpr const char* PAUSE_STORY_GIVE_UP_TAG = "PauseStoryGiveUp";
    static constexpr const char* PAUSE_STORY_RESTART_TAG = "PauseStoryRestart";

    Ref<Button> storyButtonRetry;
    Ref<Label> storyCostText;
    /// Shown when the player cannot pay a gas restart, and when the player can.
    Ref<Node> storyButtonRetrySimple, storyButtonRetryDouble;
    Ref<Node> competitiveTrophies;
    Ref<Label> competitiveTrophiesText;
    Ref<Node> storyIcon, competitiveIcon;
    /// Panels that take input only while they are shown: a faded-out menu lets touches reach the race.
    std::vector<Ref<CanvasGroup>> panels;
    /// Plays as the menu opens, and as it closes or a button is pressed.
    Ref<AudioSource> openSound, closeSound, buttonSound;
    FIELDS(storyButtonRetry, storyCostText, storyButtonRetrySimple, storyButtonRetryDouble, competitiveTrophies,
           competitiveTrophiesText, storyIcon, competitiveIcon, panels, openSound, closeSound, buttonSound)

    /// Menu shown.
    bool active = false;
    bool storyCanRetry = false;
    /// The race kind, read at the start.
    MatchmakingGameMode gameMode = MatchmakingGameMode::RaceCompetitive;

    /// The back key: toggles the menu, only while the race has started and is not finished.
    void PauseBack();
    /// Toggles the menu.
    void Pause();
    void ShowPause();
    void HidePause();
    /// Restart from the story menu: with a rewarded advert when `freeRetry`, else paid with gas.
    void StoryRestart(bool freeRetry);
    void StoryGiveUp();
    void CompetitiveGiveUp();

    // What the menus' buttons bind to.
    void StoryRestartAdvert() { StoryRestart(true); }
    void StoryRestartGas() { StoryRestart(false); }
    void OpenStoryGiveUp();
    void OpenStoryRestart();
    /// Back from a story confirmation panel to the story menu.
    void CloseStoryConfirmation();

    /// Reads the race kind and sets up the menus for it; the start calls it.
    void SetupMenus();
    bool IsActive() const { return active; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Task<> RestartCost();
    Task<> AddGas();
    void StoryRestartRace();
    /// A restart or give-up is under way: the buttons wait for it.
    bool busy = false;
    bool IsStory() const { return gameMode == MatchmakingGameMode::RaceStory; }
    void UpdateStory();
    void UpdateStoryRestartButton();
    void UpdateStoryFocusPause();
    void CompetitiveShowPause();
    void CompetitiveHidePause();
    void StoryShowPause();
    void StoryHidePause();
    void UpdatePanels();
    static void PlaySound(const Ref<AudioSource>& source);
};

} // namespace gf

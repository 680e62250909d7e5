#pragma once
// The guided tour of the menus that follows a new player's tutorial race. The guide talks over a dark veil and
// one button at a time is lifted above it, with a hand pointing at it: story, a stage, its race button, the gas,
// a stat's level button, the level-up's buy button and the race button. Each screen starts its own step while
// the tour is active, in whatever order the player opens them; the tour never waits for the screens. Nothing is
// saved: the tour lasts until the menu scene is left.
//
// The stage race that the gas screen starts is held by the tour while it shows the garage, so that the talk
// after the gas, the upgrade and the last race button are seen; that button starts the held race.
//
//   <TutorialMenu storyBtn="..." handStoryBtn="..." .../>

#include "core/data/records/StorySceneData.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class TutorialMenu final : public Behaviour {
public:
    static inline Ref<TutorialMenu> Instance;
    /// What a lifted element sorts as: above the guide's veil.
    static constexpr const char* LIFT_LAYER = "Interface";
    static constexpr int LIFT_ORDER = 1000;

    Ref<Node> storyBtn, storyStageBtn, storyStageDetails, storyStageRaceBtn, carSelectionUpgradeBtn,
        carSelectionUpgradeBuyBtn, raceBtn;
    Ref<Node> handStoryBtn, handStoryStageBtn, handStoryStageRaceBtn, handStoryGasoline, handCarUpgradeBtn,
        handCarUpgradeBuyBtn, handRaceBtn;
    FIELDS(storyBtn, storyStageBtn, storyStageDetails, storyStageRaceBtn, carSelectionUpgradeBtn,
           carSelectionUpgradeBuyBtn, raceBtn, handStoryBtn, handStoryStageBtn, handStoryStageRaceBtn,
           handStoryGasoline, handCarUpgradeBtn, handCarUpgradeBuyBtn, handRaceBtn)

    bool active = false;
    /// The tour runs in this menu scene.
    static bool IsActive();

    /// The tutorial reward is done: the tour begins.
    void ShowTutorial();
    void StoryStartTutorial();
    void StoryStageStartTutorial();
    void StoryRaceStartTutorial();
    void CarUpgradeStartTutorial();
    void RaceStartTutorial();

    /// The gas screen hands its stage race over instead of starting it; the race button starts it.
    void HoldRace(std::shared_ptr<StorySceneData> stage);
    /// The tour's race button: starts the held race.
    void StartHeldRace();
    std::shared_ptr<StorySceneData> heldRace;
    bool raceStarted = false;

    /// Draws and hit-tests an element above the veil, on a canvas of its own.
    static void AddCanvas(Node* element);
    /// Puts it back under the veil.
    static void DestroyCanvas(Node* element);
    /// Whether the element is lifted now.
    static bool IsLifted(const Node* element);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> StartTutorial();
    Task<> StoryStep();
    Task<> StoryStageStep();
    Task<> StoryRaceStep();
    Task<> CarUpgradeStep();
    Task<> RaceStep();

    Task<> OpenHand(Node* hand, bool show);
    void Hand(const Ref<Node>& hand, bool show);
    void SetRaceButtonInteractable(bool interactable);
    static void Talk(std::vector<std::string> keys);
    static void HideText();
    static Task<> WaitText();
    static Task<> WaitClick();
    static Task<> ScrollStory();
};

} // namespace gf

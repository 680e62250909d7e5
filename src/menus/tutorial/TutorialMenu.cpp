/*
 * Runs the guided menu tour as a chain of short tasks, one per screen. A step typically puts away
 * the previous hand and lifted button, lets the guide talk, then lifts the next button and ends;
 * the next step begins only when its public start method is called, so no task waits for a screen
 * to open. Steps share the scene's node references, the single guide dialog and the held race,
 * which HoldRace stores and StartHeldRace hands to the search screen.
 */
#include "menus/tutorial/TutorialMenu.h"

#include "core/ui/InputUtilities.h"
#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "flow/tutorial/TutorialDialog.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/story/MenuStory.h"
#include "menus/story/MenuStoryStageDetails.h"
#include "race/util/GameTime.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(TutorialMenu);
GF_OPERATION(TutorialMenu, StartHeldRace);

void TutorialMenu::Awake() {
    Instance = this;
}

void TutorialMenu::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

bool TutorialMenu::IsActive() {
    auto* tour = Instance.Get();
    return tour && tour->active;
}

void TutorialMenu::ShowTutorial() {
    // Set before the task starts, so that IsActive already answers true for screens that ask
    // during the opening talk. Nothing in the steps clears it again.
    active = true;
    StartTask(StartTutorial());
}

void TutorialMenu::StoryStartTutorial() {
    StartTask(StoryStep());
}

void TutorialMenu::StoryStageStartTutorial() {
    StartTask(StoryStageStep());
}

void TutorialMenu::StoryRaceStartTutorial() {
    StartTask(StoryRaceStep());
}

void TutorialMenu::CarUpgradeStartTutorial() {
    StartTask(CarUpgradeStep());
}

void TutorialMenu::RaceStartTutorial() {
    StartTask(RaceStep());
}

void TutorialMenu::HoldRace(std::shared_ptr<StorySceneData> stage) {
    // There is one slot: a race handed over later replaces the one held before.
    heldRace = std::move(stage);
}

void TutorialMenu::StartHeldRace() {
    // A second press while the race loads starts nothing more.
    if (raceStarted) return;
    Hand(handRaceBtn, false);
    DestroyCanvas(raceBtn.Get());
    HideText();
    // The race leaves the slot before anything starts, so the same stage cannot be handed on twice
    // from here.
    auto stage = std::move(heldRace);
    heldRace = nullptr;
    auto* details = MenuStoryStageDetails::data.Get();
    auto* search = details ? details->mainSearch.Get() : nullptr;
    if (stage && search) {
        // Set only on the path that really starts a race. The fallback to the story map leaves it
        // false, so a later press is still answered.
        raceStarted = true;
        search->StoryRace(std::move(stage));
        return;
    }
    // No race was held (the stage was never raced from here): the story map has them all.
    if (auto* button = raceBtn.Get()) button->SetActive(false);
    if (auto* menu = MenuMain::data.Get()) menu->GoToStory();
}

// --- Lifting ---

void TutorialMenu::AddCanvas(Node* element) {
    if (!element) return;
    // A canvas already on it (lifted twice, or lowered this very frame) is used again.
    Canvas* canvas = nullptr;
    element->ForEach<Canvas>([&](Canvas& c) {
        // A canvas already on its way out is passed over: reusing it would lose the lift as soon
        // as it is gone.
        if (!canvas && !c.IsDestroying()) canvas = &c;
    });
    if (!canvas) canvas = &element->Add<Canvas>();
    canvas->sortingLayer = LIFT_LAYER;
    canvas->sortingOrder = LIFT_ORDER;
}

void TutorialMenu::DestroyCanvas(Node* element) {
    if (!element) return;
    element->ForEach<Canvas>([](Canvas& c) {
        // Only the tour's own: a canvas that an element brings with it stays.
        if (c.sortingOrder == LIFT_ORDER && !c.IsRoot()) Behaviour::Destroy(c);
    });
}

bool TutorialMenu::IsLifted(const Node* element) {
    if (!element) return false;
    bool lifted = false;
    // A canvas being destroyed may still be on the node, so it must not count, or an element just
    // lowered would still read as lifted.
    element->ForEach<Canvas>(
        [&](Canvas& c) { lifted = lifted || (!c.IsDestroying() && c.sortingOrder == LIFT_ORDER); });
    return lifted;
}

// --- Small waits ---

Task<> TutorialMenu::OpenHand(Node* hand, bool show) {
    if (hand) hand->SetActive(show);
    co_await Seconds(0.3f);
}

void TutorialMenu::Hand(const Ref<Node>& hand, bool show) {
    // Nobody waits for the hand's little pause.
    StartTask(OpenHand(hand.Get(), show));
}

void TutorialMenu::SetRaceButtonInteractable(bool interactable) {
    Node* button = storyStageRaceBtn.Get();
    if (auto* selectable = button ? button->Get<Selectable>() : nullptr) selectable->SetInteractable(interactable);
}

void TutorialMenu::Talk(std::vector<std::string> keys) {
    if (auto* dialog = TutorialDialog::Instance.Get()) dialog->ShowAndLockDialog(std::move(keys));
}

void TutorialMenu::HideText() {
    if (auto* dialog = TutorialDialog::Instance.Get()) dialog->HideText();
}

Task<> TutorialMenu::WaitText() {
    // With no dialog in the scene the wait ends at once, so the tour goes on without its talk and
    // does not hang.
    co_await WaitUntil([] {
        auto* dialog = TutorialDialog::Instance.Get();
        return !dialog || dialog->allTextsShowed;
    });
}

Task<> TutorialMenu::WaitClick() {
    // The tap that woke this step does not count.
    co_await NextFrame();
    co_await WaitUntil([] { return InputUtilities::DetectClick(); });
}

Task<> TutorialMenu::ScrollStory() {
    float p = 1;
    while (p >= 0.01f) {
        // Each frame covers a share of what is left, so the scroll starts fast and eases out. At
        // 60 frames a second the share is about 0.033: p goes 1, 0.967, 0.934 and passes 0.01
        // after roughly 2.3 seconds. The cap at 1 keeps a frame longer than half a second from
        // overshooting below 0.
        p = std::lerp(p, 0.0f, std::min(1.0f, 2 * Time::DeltaTime()));
        if (auto* story = MenuStory::data.Get()) story->ScrollTo(p);
        co_await NextFrame();
    }
}

// --- Steps ---

Task<> TutorialMenu::StartTutorial() {
    Talk({"zodezov-menu-1", "zodezov-menu-2"});
    co_await NextFrame();
    co_await WaitText();
    Hand(handStoryBtn, true);
    AddCanvas(storyBtn.Get());
}

Task<> TutorialMenu::StoryStep() {
    HideText();
    Hand(handStoryBtn, false);
    co_await NextStep();
    DestroyCanvas(storyBtn.Get());
    // Jumps to the end where ScrollStory begins (p starts at 1), so the later glide has no visible
    // jump.
    if (auto* story = MenuStory::data.Get()) story->ScrollTo(1);
    Talk({"zodezov-menu-3"});
    // Taps in these 2 seconds are not looked at, so a quick tap cannot skip the line before it is
    // read.
    co_await Seconds(2);
    co_await WaitClick();
    HideText();
    co_await ScrollStory();
    Hand(handStoryStageBtn, true);
    AddCanvas(storyStageBtn.Get());
}

Task<> TutorialMenu::StoryStageStep() {
    Hand(handStoryStageBtn, false);
    DestroyCanvas(storyStageBtn.Get());
    co_await NextStep();
    AddCanvas(storyStageDetails.Get());
    // The whole details panel is lifted, race button included, so the button is locked until the
    // guide has finished. Without this the player could start the race step in the middle of the
    // talk.
    SetRaceButtonInteractable(false);
    Talk({"zodezov-menu-4", "zodezov-menu-5"});
    co_await WaitText();
    SetRaceButtonInteractable(true);
    Hand(handStoryStageRaceBtn, true);
}

Task<> TutorialMenu::StoryRaceStep() {
    SetRaceButtonInteractable(false);
    Hand(handStoryStageRaceBtn, false);
    DestroyCanvas(storyStageDetails.Get());
    GameTime::PauseGame(0.15f, 0.01f);
    co_await NextStep();

    Hand(handStoryGasoline, true);
    Talk({"zodezov-menu-6", "zodezov-menu-7", "zodezov-menu-8"});
    co_await Seconds(0.3f);

    GameTime::PauseGame(0, 0.01f);
    co_await WaitText();
    co_await WaitClick();

    HideText();
    // The pause is lifted before the garage opens; the rest of the tour runs unpaused.
    GameTime::UnpauseGame(0.01f);
    Hand(handStoryGasoline, false);
    // The stats the next lines speak of are in the garage; the stage's race waits for the tour's race button.
    if (auto* details = MenuStoryStageDetails::data.Get()) details->ShowDetails(false);
    if (auto* menu = MenuMain::data.Get()) menu->GoToGarage();
    co_await Seconds(1);

    Talk({"zodezov-menu-9", "zodezov-menu-10", "zodezov-menu-11"});
    co_await WaitText();
    co_await WaitClick();

    HideText();
    // This step ends with the upgrade button raised; CarUpgradeStep lowers it and moves the hand
    // to the buy button.
    Hand(handCarUpgradeBtn, true);
    AddCanvas(carSelectionUpgradeBtn.Get());
}

Task<> TutorialMenu::CarUpgradeStep() {
    Hand(handCarUpgradeBtn, false);
    DestroyCanvas(carSelectionUpgradeBtn.Get());
    co_await Seconds(0.7f);
    Hand(handCarUpgradeBuyBtn, true);
    AddCanvas(carSelectionUpgradeBuyBtn.Get());
}

Task<> TutorialMenu::RaceStep() {
    Hand(handCarUpgradeBuyBtn, false);
    DestroyCanvas(carSelectionUpgradeBuyBtn.Get());
    co_await NextStep();
    // The race button is raised only after these lines, so the held race cannot be started from it
    // while the guide is still talking.
    Talk({"zodezov-menu-12", "zodezov-menu-13"});
    co_await WaitText();
    // The race button is the tour's own: it comes in with its step.
    if (auto* button = raceBtn.Get()) button->SetActive(true);
    Hand(handRaceBtn, true);
    AddCanvas(raceBtn.Get());
}

} // namespace gf

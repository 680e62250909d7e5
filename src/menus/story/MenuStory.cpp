/*
 * Runs the story map's navigation: the one open chapter, its drop-down and the fades between
 * chapters. Setup fills the strips and drop-down rows from the player's records, and OpenStory
 * then picks a chapter to show. A drop-down pick, the next-chapter operation and OpenStory all
 * lead to OpenChapter, which moves the shared chapter number first, then starts ShowChapter for
 * the new strip and HideChapter for the old one, which checks that number. ExitStory returns it to
 * 0, while ExitToSelection fades the strip out and keeps the number for BackToStory.
 */
#include "menus/story/MenuStory.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/DropDownController.h"
#include "core/ui/LocalizationUtilities.h"
#include "core/ui/UiUtilities.h"
#include "engine/content/Registry.h"
#include "menus/gas/MenuGas.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/story/MenuStoryBossCall.h"
#include "menus/story/MenuStoryStageBoss.h"
#include "menus/story/MenuStoryStageDetails.h"
#include "menus/story/MenuStoryStageRaceUpdate.h"
#include "menus/story/MenuStoryStarsReward.h"
#include "menus/tips/MenuTips.h"
#include "menus/tutorial/TutorialMenu.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(MenuStory);
GF_OPERATION(MenuStory, NextChapter);
GF_OPERATION(MenuStory, CloseBossCall);
GF_OPERATION(MenuStory, StartRace);

void MenuStory::Awake() {
    data = this;
}

void MenuStory::OnDestroy() {
    // A newer MenuStory may have taken the handle in its Awake before this one goes; the check
    // keeps that newer one from being cleared.
    if (data.Get() == this) data = nullptr;
}

void MenuStory::Start() {
    if (auto* dropdown = chapterDropdown.Get())
        dropdown->onValueChanged.Listen(*this, [this](int index) { ChangeChapter(index); });
    if (auto* scroll = scrollRect.Get())
        scroll->onValueChanged.Listen(*this, [this](Vec2 position) { ScrollChange(position); });
}

void MenuStory::Setup() {
    if (auto* update = MenuStoryStageRaceUpdate::data.Get()) update->Setup();
    auto* store = DataController::data.Get();
    if (!store || !store->settings || !store->user) return;
    const auto& chapters = store->settings->story.chapters;
    const auto& records = store->user->story.chapters;
    auto* dropdown = chapterDropdown.Get();
    auto* controller = dropdown ? dropdown->node().Get<DropDownController>() : nullptr;
    if (controller) {
        // Emptied before the loop below disables rows again, so a chapter reached since an earlier
        // Setup keeps no old entry.
        controller->indexesToDisable.clear();
        controller->AddCallbackText(
            [this](int option, DropdownItem& item) { UpdateDropdownOptionText(option, item.node()); });
    }
    // The strings stay empty: they set the number of rows, whose words come from
    // UpdateDropdownOptionText through the controller's callback.
    std::vector<std::string> options(chapters.size());
    if (dropdown) dropdown->SetOptions(options);
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // One record stands for one chapter reached. With 5 chapters in the settings and 3
        // records, strips 1 to 3 are set up, the third as the last one, and rows 3 and 4, counted
        // from 0, are disabled.
        if (i < records.size()) {
            if (i < chapterScripts.size())
                if (auto* strip = chapterScripts[i].Get())
                    strip->Setup(int(i) + 1, records[i], chapters[i], i + 1 == records.size());
        } else if (controller) {
            controller->EnableOption(int(i), false);
        } else if (dropdown) {
            dropdown->SetOptionInteractable(int(i), false);
        }
    }
}

void MenuStory::OpenStory() {
    if (TutorialMenu::IsActive()) TutorialMenu::Instance->StoryStartTutorial();
    if (auto* gas = MenuGas::data.Get()) gas->Open();
    ShowUserChapter();
    auto* update = MenuStoryStageRaceUpdate::data.Get();
    if (update && update->Actived()) return;
    if (auto* tips = MenuTips::Instance.Get()) tips->Show(MenuTips::Screen::STORY);
}

void MenuStory::ShowUserChapter() {
    auto* store = DataController::data.Get();
    int reached = store && store->user ? int(store->user->story.chapters.size()) : 0;
    // A won stage is shown on its own chapter.
    if (auto* update = MenuStoryStageRaceUpdate::data.Get(); update && update->Actived() && update->RaceResult())
        reached = update->RaceResult()->chapter;
    // Clamped to the strips that exist: 7 records with 5 strips open chapter 5. Without records or
    // a race result the number stays 0 and nothing opens.
    if (reached > 0) StartTask(OpenChapter(std::min(reached, int(chapterScripts.size()))));
}

void MenuStory::BackToStory() {
    if (auto* gas = MenuGas::data.Get()) gas->Open();
    // Passing false skips the strip's Open, so its line, stars and scroll position are not set up
    // again on the way back.
    if (chapter > 0) StartTask(ShowChapter(chapter, false));
}

void MenuStory::ExitStory() {
    // Chapter 0 has no strip, so the old one just fades out and is switched off. The next
    // ShowUserChapter then counts as a change and runs the strip's Open again.
    StartTask(OpenChapter(0));
    if (auto* details = MenuStoryStageDetails::data.Get()) details->ShowDetails(false);
    if (auto* stars = MenuStoryStarsReward::data.Get()) stars->Show(false);
    if (auto* gas = MenuGas::data.Get()) gas->Close();
    if (auto* boss = MenuStoryBossCall::data.Get()) boss->StopMusic();
}

void MenuStory::ExitToSelection() {
    // The chapter number still equals the one being hidden, so HideChapter fades the strip out but
    // leaves its node active, and BackToStory can fade the same one in.
    if (chapter > 0) StartTask(HideChapter(chapter));
}

Task<> MenuStory::OpenChapter(int n) {
    if (n == chapter) co_return;
    if (auto* details = MenuStoryStageDetails::data.Get()) details->ShowDetails(false);
    int old = chapter;
    // Set before either task starts, since HideChapter compares its own number with it after the
    // fade. Going from 1 to 2, HideChapter(1) finds 2 and switches strip 1 off; a return to 1
    // before the fade ends makes it find 1 and leave the strip on.
    chapter = n;
    // Only a switch away from an open chapter cleans the race update. Opening from 0 leaves its
    // result for the strip's Open to read.
    if (old > 0)
        if (auto* update = MenuStoryStageRaceUpdate::data.Get()) update->CleanIfNeed();
    UpdateDropdownLabelText();
    if (n > 0) StartTask(ShowChapter(n, true));
    if (old > 0) StartTask(HideChapter(old));
}

Task<> MenuStory::ShowChapter(int n, bool reset) {
    if (n < 1 || std::size_t(n) > chapterScripts.size()) co_return;
    Ref<MenuStoryChapter> strip = chapterScripts[std::size_t(n - 1)];
    if (!strip) co_return;
    // Activated before Open, because the strip's UpdateNextLine starts no task on an inactive
    // node.
    strip->node().SetActive(true);
    if (reset) strip->Open();
    AnimatorUtilities::AnimateElement(AnimationId(n), true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(AnimationId(n));
}

Task<> MenuStory::HideChapter(int n) {
    if (n < 1 || std::size_t(n) > chapterScripts.size()) co_return;
    // A handle rather than a raw pointer, tested after the wait: the strip can be gone by the time
    // the fade ends.
    Ref<MenuStoryChapter> strip = chapterScripts[std::size_t(n - 1)];
    AnimatorUtilities::AnimateElement(AnimationId(n), false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(AnimationId(n));
    // Shown again while it faded out: it stays.
    if (strip && chapter != n) strip->node().SetActive(false);
}

void MenuStory::ChangeChapter(int index) {
    // Rows count from 0 and chapters from 1, so row 2 opens chapter 3.
    StartTask(OpenChapter(index + 1));
}

void MenuStory::NextChapter() {
    StartTask(OpenChapter(chapter + 1));
}

void MenuStory::ScrollChange(Vec2) {
    auto* scroll = scrollRect.Get();
    // The limit is strict and works in both directions: at a speed of 50 the stage details stay,
    // at -60 they close.
    if (!scroll || std::abs(scroll->Velocity().x) <= 50) return;
    if (auto* details = MenuStoryStageDetails::data.Get()) details->ShowDetails(false);
}

void MenuStory::ScrollTo(float value) {
    if (auto* scroll = scrollRect.Get()) ScrollRectExtensions::ScrollHorizontally(*scroll, value);
}

// The boss is looked for as the last stage of the chapter's strip. Without a strip, stages or a
// MenuStoryStageBoss there, carName is not set and the label gets just its number, index 2 giving
// num 3. The refresh comes after both variables are in place.
void MenuStory::UpdateDropdownText(LocalizedLabel& label, int index) {
    std::string carName;
    if (index >= 0 && std::size_t(index) < chapterScripts.size())
        if (auto* strip = chapterScripts[std::size_t(index)].Get(); strip && !strip->stageScripts.empty())
            if (auto* boss = dynamic_cast<MenuStoryStageBoss*>(strip->stageScripts.back().Get()))
                carName = MenuPilot::CarName(boss->boss.carTag);
    LocalizationUtilities::SetLocalVariable(label, "num", int32_t(index + 1));
    if (!carName.empty())
        LocalizationUtilities::SetLocalVariable(label, LocalizationUtilities::TableName::Cars, "carName", carName);
    LocalizationUtilities::RefreshText(label);
}

void MenuStory::UpdateDropdownOptionText(int index, Node& row) {
    Node* text = row.Find("Label");
    if (!text) return;
    // A row is made plain; it takes the closed label's entry to show the same words.
    auto* label = text->Get<LocalizedLabel>();
    // A row that already has a localized label keeps it, so a second call for the same row adds no
    // duplicate.
    if (!label) {
        label = &text->Add<LocalizedLabel>();
        if (auto* closed = dropdownLabelLocalizeStringEvent.Get()) label->SetEntry(closed->Entry());
    }
    UpdateDropdownText(*label, index);
}

void MenuStory::UpdateDropdownLabelText() {
    if (chapter == 0) return;
    // Even if this change reached ChangeChapter, row chapter - 1 would map back to the open
    // chapter and OpenChapter would return at once.
    if (auto* dropdown = chapterDropdown.Get()) dropdown->SetValue(chapter - 1, false);
    if (auto* label = dropdownLabelLocalizeStringEvent.Get()) UpdateDropdownText(*label, chapter - 1);
}

// Runs the callback that ShowBoss stored on the open strip; with no chapter open or no callback
// stored, nothing happens.
void MenuStory::CloseBossCall() {
    if (chapter < 1 || std::size_t(chapter) > chapterScripts.size()) return;
    if (auto* strip = chapterScripts[std::size_t(chapter - 1)].Get(); strip && strip->bossCallAction)
        strip->bossCallAction();
}

void MenuStory::StartRace() {
    auto* details = MenuStoryStageDetails::data.Get();
    if (!details) return;
    auto stage = details->StageData();
    // An empty stage starts no race. The local handle is moved in, as nothing here uses it
    // afterwards.
    if (auto* search = details->mainSearch.Get(); search && stage) search->StoryRace(std::move(stage));
}

} // namespace gf

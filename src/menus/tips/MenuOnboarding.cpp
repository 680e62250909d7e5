/*
 * Gates menu elements by the player's trophies and the number of stage records in the first story
 * chapter. Setup needs a loaded profile and does nothing without one; the unlock query reads the
 * profile afresh at each call.
 */
#include "menus/tips/MenuOnboarding.h"

#include "core/data/DataController.h"
#include "core/services/NotificationManager.h"
#include "engine/content/Registry.h"
#include "engine/ui/Button.h"

namespace gf {

GF_BEHAVIOUR(MenuOnboarding);

namespace {
int FirstChapterStages(const UserData& user) {
    return user.story.chapters.empty() ? 0 : int(user.story.chapters.front().stages.size());
}
} // namespace

void MenuOnboarding::Awake() {
    Instance = this;
}

void MenuOnboarding::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuOnboarding::Setup() {
    auto* store = DataController::data.Get();
    if (!store || !store->user) return;
    if (auto* notifications = NotificationManager::data.Get())
        notifications->ScheduleOnboarding(store->user->createDate);
    HiddenElements(*store->user);
}

// Only hides and locks; nothing here shows an element again. With the default unlock stage of 3, a
// player without trophies loses both groups at 0 stages, just the competitive one at 1 or 2, and
// nothing from 3 on.
void MenuOnboarding::HiddenElements(const UserData& userData) {
    if (userData.trophies > 0) return;
    int stages = FirstChapterStages(userData);
    if (stages == 0)
        for (auto& element : firstUXHidden)
            if (Node* n = element.Get()) n->SetActive(false);
    if (stages < unlockCompetitiveStage) {
        for (auto& element : competitiveHidden)
            if (Node* n = element.Get()) n->SetActive(false);
        if (auto* button = competitiveButton.Get()) button->interactable = false;
        if (Node* lock = competitiveBlockObj.Get()) lock->SetActive(true);
    }
}

// The opposite of the competitive test in HiddenElements, so both must change together. Without a
// profile it answers locked.
bool MenuOnboarding::HasCompetitiveUnlocked() const {
    auto* store = DataController::data.Get();
    if (!store || !store->user) return false;
    return store->user->trophies > 0 || FirstChapterStages(*store->user) >= unlockCompetitiveStage;
}

} // namespace gf

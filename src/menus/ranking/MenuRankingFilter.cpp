/*
 * Turns taps on the filter bar into list requests and keeps the marks of each group in step. A
 * button's Click reaches the bar through the static Instance; choosing one of the three categories
 * settles its option and ends in SelectGlobal, which hands category, scope and extra to
 * MenuRanking. Marks and sub-menus animate in delayed tasks, which check the shared state after
 * their wait and give up if a later choice has replaced theirs.
 */
#include "menus/ranking/MenuRankingFilter.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "menus/ranking/MenuRanking.h"

namespace gf {

GF_BEHAVIOUR(MenuRankingFilter);
GF_BEHAVIOUR(MenuRankingFilterButton);
GF_OPERATION(MenuRankingFilterButton, Click);

namespace {

constexpr float kDimmedAlpha = 100.0f / 255.0f;

void Load(const std::string& category, bool isGlobal, const std::string& extra) {
    if (auto* ranking = MenuRanking::data.Get()) ranking->LoadRanking(category, isGlobal, extra);
}

} // namespace

void MenuRankingFilter::Awake() {
    Instance = this;
}

void MenuRankingFilter::OnDestroy() {
    // A newer bar may already have registered itself, so only the current one clears the
    // reference.
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuRankingFilter::SelectCategory(const std::string& name) {
    if (name == category) return;
    // Has to run before category is overwritten, since it picks the sub-menu to close by the old
    // value.
    CloseSubMenu();
    category = name;
    ++choices;
    if (name == RANKING_PLAYER_TROPHIES) {
        extra.clear();
        SetRegion(true);
        SelectCategoryButton(trophiesButton);
        SelectGlobal();
    } else if (name == RANKING_CAR_TROPHIES) {
        StartTask(OpenSubMenu(RANKING_CARS_TAG, name));
        SetRegion(true);
        SelectCategoryButton(pilotsButton);
        // Also loads the list, through SelectGlobal, so the category starts at car 1 in global
        // scope even after a regional list.
        SetCar("1");
    } else if (name == RANKING_RACE_TIMING) {
        StartTask(OpenSubMenu(RANKING_SCENES_TAG, name));
        SetRegion(false);
        SelectCategoryButton(tracksButton);
        SetScene("DesertTown-Highway9");
    } else {
        // Close lands here with an empty name: nothing is loaded, and the emptied category lets
        // the next Open past the equality check above.
        extra.clear();
        SetRegion(true);
        SelectCategoryButton(nullptr);
    }
}

void MenuRankingFilter::SelectGlobal() {
    SelectRegionButton(globalButton);
    Load(category, true, extra);
}

void MenuRankingFilter::SelectLocal() {
    // The button is off while times are shown; a call from elsewhere loads nothing regional either.
    if (!regionEnable) return;
    SelectRegionButton(localButton);
    Load(category, false, extra);
}

// Picking a car returns the scope to global. A tag without an entry in cars leaves the mark where
// it was, yet its list is still requested.
void MenuRankingFilter::SetCar(const std::string& carId) {
    extra = carId;
    if (auto mark = MarkOf(cars, carId)) SelectCarButton(mark);
    SelectGlobal();
}

void MenuRankingFilter::SetScene(const std::string& sceneName) {
    extra = sceneName;
    if (auto mark = MarkOf(scenes, sceneName)) SelectSceneButton(mark);
    SelectGlobal();
}

Ref<Node> MenuRankingFilter::MarkOf(const std::vector<MenuRankingOption>& options, const std::string& tag) {
    for (const auto& option : options)
        if (option.tag == tag) return option.button;
    return nullptr;
}

void MenuRankingFilter::SelectCategoryButton(const Ref<Node>& mark) {
    // The old mark goes in by value because the next line replaces the member, which the task
    // reads again later through the pointer.
    StartTask(SelectButton(mark, currentCategoryConfirm, &currentCategoryConfirm));
    currentCategoryConfirm = mark;
}

void MenuRankingFilter::SelectRegionButton(const Ref<Node>& mark) {
    StartTask(SelectButton(mark, currentRegionConfirm, &currentRegionConfirm));
    currentRegionConfirm = mark;
}

void MenuRankingFilter::SelectSceneButton(const Ref<Node>& mark) {
    StartTask(SelectButton(mark, currentSceneConfirm, &currentSceneConfirm));
    currentSceneConfirm = mark;
}

void MenuRankingFilter::SelectCarButton(const Ref<Node>& mark) {
    StartTask(SelectButton(mark, currentCarConfirm, &currentCarConfirm));
    currentCarConfirm = mark;
}

void MenuRankingFilter::SetRegion(bool active) {
    if (regionEnable == active) return;
    // Stored before the button lookup, so SelectLocal obeys it even when the bar has no local
    // button.
    regionEnable = active;
    Node* local = localButton ? localButton->Parent() : nullptr;
    if (!local) return;
    if (auto* button = local->Get<Button>()) button->SetInteractable(active);
    if (auto* graphic = local->Get<Image>()) graphic->color.a = active ? 1.0f : kDimmedAlpha;
}

void MenuRankingFilter::CloseSubMenu() {
    if (category == RANKING_CAR_TROPHIES)
        AnimatorUtilities::AnimateElement(RANKING_CARS_TAG, false);
    else if (category == RANKING_RACE_TIMING)
        AnimatorUtilities::AnimateElement(RANKING_SCENES_TAG, false);
}

// The counter catches what the name alone would miss: with cars chosen at count 2, tracks at 3 and
// cars again at 4 within the wait, the first task finds its name current but 2 != 4, and leaves
// the opening to the last.
Task<> MenuRankingFilter::OpenSubMenu(std::string tag, std::string forCategory) {
    int at = choices;
    co_await Seconds(MARK_SECONDS);
    // Another category chosen meanwhile: its sub-menu, if any, is the one that shows.
    if (at != choices || category != forCategory) co_return;
    AnimatorUtilities::AnimateElement(tag, true);
}

Task<> MenuRankingFilter::SelectButton(Ref<Node> mark, Ref<Node> current, Ref<Node>* group) {
    // Choosing the lit mark again must not fade it. A null mark passes this test against a lit one
    // and just clears the group.
    if (mark && current && mark.Get() == current.Get()) co_return;
    if (current) {
        AnimatorUtilities::AnimateElementByObject(current, RANKING_CONFIRM_TAG, false);
        co_await Seconds(MARK_SECONDS);
        // Chosen over again while the old mark faded: the later choice shows its own, so one mark stays lit.
        if (group->Get() != mark.Get()) co_return;
    }
    if (mark) AnimatorUtilities::AnimateElementByObject(mark, RANKING_CONFIRM_TAG, true);
}

void MenuRankingFilterButton::Click() {
    auto* filter = MenuRankingFilter::Instance.Get();
    if (!filter) return;
    switch (kind) {
    case Kind::Category:
        filter->SelectCategory(tag);
        break;
    case Kind::Car:
        filter->SetCar(tag);
        break;
    case Kind::Scene:
        filter->SetScene(tag);
        break;
    case Kind::Global:
        filter->SelectGlobal();
        break;
    case Kind::Local:
        filter->SelectLocal();
        break;
    }
}

} // namespace gf

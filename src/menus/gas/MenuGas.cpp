#include "menus/gas/MenuGas.h"

#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "flow/modes/PhotonGameModeRaceStoryRequests.h"
#include "menus/common/MenuTimer.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/story/MenuStoryStageDetails.h"
#include "menus/tutorial/TutorialMenu.h"
#include "menus/wallet/MenuMoney.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(MenuGas);
GF_BEHAVIOUR(MenuGasFree);
GF_OPERATION(MenuGasFree, Click);

namespace {

const SettingsDataStoryGas* GasSettings() {
    auto* store = DataController::data.Get();
    return store && store->settings ? &store->settings->story.gas : nullptr;
}

DateTime Now() {
    return DateUtilities::Now();
}

float Interval(int minutesToGain) {
    return float(minutesToGain) * 60000.0f;
}

} // namespace

// --- Panel ---

void MenuGas::Awake() {
    data = this;
}

void MenuGas::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuGas::Start() {
    auto* settings = GasSettings();
    if (auto* counter = coinsScript.Get(); counter && settings) {
        counter->SetTextValue("[value]<size=75%>/" + std::to_string(settings->max));
        counter->UpdateText();
    }
}

MenuGasValues MenuGas::CalculateGas(const SettingsDataStoryGas& settings, std::string_view completeAt, DateTime now) {
    MenuGasValues values;
    values.minutesToGain = settings.minutesToGain;
    // A date that is empty or unreadable is one already past: the tank is full.
    auto full = completeAt.empty() ? std::nullopt : DateUtilities::ParseDate(completeAt);
    values.expiresTime = full ? float((*full - now).count()) + 1.0f : -1.0f;
    float interval = Interval(settings.minutesToGain);
    if (values.expiresTime < 0 || interval <= 0) {
        values.gas = std::max(0, settings.max);
        return values;
    }
    int missing = int(std::ceil(values.expiresTime / interval));
    // A date further away than an empty tank's still leaves the tank empty, never below.
    values.gas = std::clamp(settings.max - missing, 0, std::max(0, settings.max));
    return values;
}

MenuGasValues MenuGas::CalculateCurrentGas() const {
    auto* store = DataController::data.Get();
    auto* settings = GasSettings();
    if (!settings) return {};
    std::string_view completeAt;
    if (store->user && store->user->story.gas) completeAt = store->user->story.gas->completeAt;
    return CalculateGas(*settings, completeAt, Now());
}

void MenuGas::Open() {
    AnimatorUtilities::ResetElement(MENU_GAS_RACE_TAG);
    StartTask(Setup());
}

Task<> MenuGas::Setup() {
    SetTimer();
    if (auto* counter = coinsScript.Get()) counter->UpdateCoin(0, nullptr, -1);
    if (auto* free = MenuGasFree::Instance.Get()) free->Setup();
    AnimatorUtilities::AnimateElement(MENU_GAS_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MENU_GAS_TAG));
    UpdateValues(currentGas);
}

void MenuGas::Close() {
    AnimatorUtilities::AnimateElement(MENU_GAS_TAG, false);
}

void MenuGas::UpdateGasValue() {
    currentGas = CalculateCurrentGas().gas;
    UpdateValues(currentGas);
    StartTask(ResetTimer());
}

void MenuGas::UpdateValues(int value) {
    if (auto* counter = coinsScript.Get()) counter->UpdateCoin(value, nullptr, -1);
    if (auto* free = MenuGasFree::Instance.Get()) free->UpdateValues(value);
}

void MenuGas::SetTimer() {
    MenuGasValues values = CalculateCurrentGas();
    currentGas = values.gas;
    auto* countdown = timer.Get();
    if (!countdown) return;
    bool filling = values.expiresTime >= 0;
    countdown->node().SetActive(filling);
    if (!filling) {
        countdown->Stop();
        return;
    }
    float interval = Interval(values.minutesToGain);
    if (interval <= 0) return;
    auto next = Now() + std::chrono::milliseconds(int64_t(std::fmod(values.expiresTime, interval)));
    countdown->StartTimer(next, {.expiresAction =
                                     [self = Ref<MenuGas>(this)] {
                                         if (auto* gas = self.Get()) gas->CompleteTimer();
                                     },
                                 .expiresWating = 0,
                                 .showText = false});
}

void MenuGas::CompleteTimer() {
    StartTask(ResetTimer());
}

Task<> MenuGas::ResetTimer() {
    co_await EndOfFrame{};
    int shown = currentGas;
    SetTimer();
    // A unit that came, or a refill that was full only by the end of its frame, shows at once: otherwise the
    // counter stays a unit short and the "+" offers room the tank no longer has.
    if (currentGas != shown) UpdateValues(currentGas);
}

void MenuGas::Race(int gasCost) {
    // Taken at the press: the details may close, or another stage be picked, while the figure drops.
    auto* details = MenuStoryStageDetails::data.Get();
    Race(gasCost, details ? details->StageData() : nullptr);
}

void MenuGas::Race(int gasCost, std::shared_ptr<StorySceneData> stage) {
    if (!stage) return;
    if (gasCost > 0) {
        if (auto* text = gasCostText.Get()) text->SetText("-" + std::to_string(gasCost));
        AnimatorUtilities::AnimateElement(MENU_GAS_RACE_TAG, true);
        // The tank itself follows the server's reply after the race.
        UpdateValues(currentGas - gasCost);
    }
    StartTask(GoToRace(gasCost == 0, std::move(stage)));
}

Task<> MenuGas::GoToRace(bool skipAnimation, std::shared_ptr<StorySceneData> stage) {
    // The tour talks about the gas meanwhile, then leads on through the garage: it holds the race and starts it
    // with its last button, so the race never cuts its talk short.
    bool toured = TutorialMenu::IsActive();
    if (toured) {
        TutorialMenu::Instance->HoldRace(stage);
        TutorialMenu::Instance->StoryRaceStartTutorial();
    }
    if (!skipAnimation) co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(MENU_GAS_RACE_TAG));
    Close();
    if (toured) co_return;
    auto* details = MenuStoryStageDetails::data.Get();
    if (auto* search = details ? details->mainSearch.Get() : nullptr) search->StoryRace(std::move(stage));
}

// --- Refill offer ---

void MenuGasFree::Awake() {
    Instance = this;
}

void MenuGasFree::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuGasFree::Setup() {
    if (auto* plus = freeObject.Get()) plus->SetActive(false);
}

void MenuGasFree::UpdateValues(int value) {
    auto* settings = GasSettings();
    int room = settings ? settings->max - value : 0;
    if (auto* plus = freeObject.Get()) plus->SetActive(room > 0);
    if (room <= 0) return;
    if (auto* text = gasAddValueText.Get()) text->SetText("+" + std::to_string(std::min(settings->addBonus, room)));
}

void MenuGasFree::Click() {
    auto* ads = AdManager::data.Get();
    if (!ads) return;
    ads->Active(AdvertisingNames::StoryGasAdd, [self = Ref<MenuGasFree>(this)](bool watched) {
        if (auto* free = self.Get()) free->CheckAddGas(watched);
    });
}

void MenuGasFree::CheckAddGas(bool watched) {
    if (watched) StartTask(AddGas());
}

Task<> MenuGasFree::AddGas() {
    auto reply = co_await PhotonGameModeRaceStoryRequests::GasAdd();
    // A failed refill changes nothing and says nothing: the offer stays.
    if (reply.error || !reply.data) co_return;
    if (auto* store = DataController::data.Get()) store->UpdateStoryRaceGas(reply.data);
    if (auto* gas = MenuGas::data.Get()) gas->UpdateGasValue();
}

} // namespace gf

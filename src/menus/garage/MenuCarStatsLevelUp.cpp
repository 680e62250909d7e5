/*
 * Runs a paid level-up from pop-up to finished upgrade. Show copies a row's figures into the
 * pop-up and works out whether the player can pay; Upgrade acts on that stored result, either
 * raising an alert or starting a request, with damage going through the weapon's own request. On
 * success the pop-up closes, the local data is changed, and then the rows, money and showcase are
 * refreshed and the effect played. On failure the pop-up stays open and the local data is left
 * alone.
 */
#include "menus/garage/MenuCarStatsLevelUp.h"

#include "core/data/DataController.h"
#include "core/net/WebRequests.h"
#include "core/services/VibrationManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/BarBlocks.h"
#include "core/ui/LocalizationUtilities.h"
#include "core/ui/SkewedImage.h"
#include "engine/content/Registry.h"
#include "engine/ui/Button.h"
#include "menus/alerts/MenuAlertNotEnough.h"
#include "menus/common/MenuRequest.h"
#include "menus/garage/MenuCarSelection.h"
#include "menus/garage/MenuCarSelectionUtilities.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/showcase/MenuMainCar.h"
#include "menus/tutorial/TutorialMenu.h"
#include "menus/wallet/MenuMoney.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(MenuCarStatsLevelUp);
GF_OPERATION(MenuCarStatsLevelUp, Upgrade);
GF_OPERATION(MenuCarStatsLevelUp, Hide);
GF_BEHAVIOUR(MenuCarUogradeEffect);

void MenuCarStatsLevelUp::Awake() {
    data = this;
}

void MenuCarStatsLevelUp::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuCarStatsLevelUp::Show(const MenuCarStatsData& value, std::function<void()> afterUpgrade) {
    if (Button* confirm = button.Get()) confirm->interactable = true;
    const MenuCarStatsLevelUpInfo* info = nullptr;
    for (const auto& row : types)
        if (row.tag == value.tag) {
            info = &row;
            break;
        }
    if (info) {
        onUpgrade = std::move(afterUpgrade);
        // Visits every icon, not just the matching one, so that the icon of the previous showing
        // is switched off.
        for (const auto& row : types)
            if (Node* icon = row.icon.Get()) icon->SetActive(row.tag == value.tag);
        cardsTarget = value.cardsTarget;
        cardType = value.tag;
        std::transform(cardType.begin(), cardType.end(), cardType.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (LocalizedLabel* title = titleLocalizeStringEvent.Get()) {
            LocalizationUtilities::UpdateReference(*title, LocalizationUtilities::TableName::Menu,
                                                   "attributes-" + cardType);
            LocalizationUtilities::RefreshText(*title);
        }
        if (BarBlocks* blocks = levelBlocksScript.Get()) blocks->UpdateValue(value.level, 1);
        if (BarBlocks* blocks = itemsBlocksScript.Get()) blocks->UpdateValue(value.attributes, 0);
        std::string shown = std::to_string(value.cardsTotal);
        // With 12 cards held and a target of 20 the text reads 12/20 and the bar fills to 0.6; 25
        // of 20 is capped at 1.0. With a target of 0 only the held count is written and hasCards
        // is true.
        if (cardsTarget > 0) shown += "<size=75%>/" + std::to_string(cardsTarget);
        for (auto& text : cardsText)
            if (Label* label = text.Get()) label->SetText(shown);
        hasCards = value.cardsTotal >= cardsTarget;
        if (Node* mark = upgradeObject.Get()) mark->SetActive(hasCards);
        // Nothing is missing when the next level asks for no cards.
        if (SkewedImage* fill = cardsFill.Get())
            fill->SetFillAmount(cardsTarget > 0 ? std::min(1.0f, float(value.cardsTotal) / float(cardsTarget)) : 1.0f);
        price = value.price;
        auto* store = DataController::data.Get();
        // Silver is checked only once the cards suffice, so canBuy means that both are there.
        canBuy = hasCards && store && store->CanBuySilver(price);
        if (MenuCost* cost = costScript.Get()) cost->SetCost(price, canBuy);
        AnimatorUtilities::AnimateElement(STATS_TAG, true);
    }
    if (auto* back = MenuBackAction::Instance.Get()) back->AddModalAction([] { Hide(); });
}

void MenuCarStatsLevelUp::Upgrade() {
    if (TutorialMenu::IsActive()) TutorialMenu::Instance->RaceStartTutorial();
    if (!canBuy) {
        // Cards are named first: a player short of both cards and silver is told about the cards.
        if (auto* alert = MenuAlertNotEnough::data.Get())
            alert->ShowAlert(hasCards ? "silver" : "cards", "car-upgrade", cardType);
        return;
    }
    auto details = MenuMain::GetCarSelectedDetails();
    if (!details.settings) return;
    int carId = details.settings->id;
    // Damage belongs to the weapon rather than to the car alone, so its request also needs the
    // weapon id, read here at the press.
    if (cardType != "damage")
        StartTask(UpgradeLevel(carId, cardType));
    else
        StartTask(MenuCarStatsWeaponLevelUp::UpgradeLevel(carId, MenuCarSelectionUtilities::GetUserCarWeaponId(), price,
                                                          cardsTarget));
}

// The stat name is taken by value because the task goes on after its caller has returned; a
// reference could dangle across the wait.
Task<> MenuCarStatsLevelUp::UpgradeLevel(int carId, std::string kind) {
    SetClickEffect(true);
    auto reply = co_await MenuRequest::Send([carId, kind](WebRequests& web) { return web.UpgradeCar(carId, kind); });
    // Switched off before the reply is examined, so the confirm animation also ends when the
    // request fails.
    SetClickEffect(false);
    if (MenuRequest::AlertOnError(reply.error)) co_return;
    std::string tag = kind;
    // The request uses the lower-case name, while the tag to be parsed starts with a capital:
    // "turbo" becomes "Turbo".
    if (!tag.empty()) tag[0] = char(std::toupper(static_cast<unsigned char>(tag[0])));
    auto type = ParseTag<CardTypes>(tag);
    auto* store = DataController::data.Get();
    if (!reply.data || !type || !store) co_return;
    Hide();
    // Local data changes before the views are refreshed; in the other order they would draw the
    // old level, cards and silver.
    store->UpgradeCar(carId, reply.data->level, price, *type, cardsTarget);
    if (auto* carStats = MenuCarStats::stats.Get()) carStats->UpdateStats();
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    if (auto* showcase = MenuMainCar::data.Get()) showcase->ResetCarItems();
    if (auto* effect = MenuCarUogradeEffect::Instance.Get()) effect->ActiveEffect();
    // The garage row passes nullptr, which makes an empty function, and calling that would throw.
    if (onUpgrade) onUpgrade();
}

// Follows the same order as the car's upgrade, but takes price and cards as arguments, since it
// has no pop-up instance to read them from. Only the damage row and the total are redrawn, and the
// weapon list is refreshed at the end.
Task<> MenuCarStatsWeaponLevelUp::UpgradeLevel(int carId, int weaponId, int price, int cardsTotal) {
    MenuCarStatsLevelUp::SetClickEffect(true);
    auto reply = co_await MenuRequest::Send(
        [carId, weaponId](WebRequests& web) { return web.UpgradeCarWeapon(carId, weaponId); });
    MenuCarStatsLevelUp::SetClickEffect(false);
    if (MenuRequest::AlertOnError(reply.error)) co_return;
    auto* store = DataController::data.Get();
    if (!reply.data || !store) co_return;
    MenuCarStatsLevelUp::Hide();
    store->UpgradeCarWeapon(carId, weaponId, reply.data->level, price, cardsTotal);
    if (auto* carStats = MenuCarStats::stats.Get()) carStats->UpdateStatsWeapon();
    if (auto* money = MenuMoney::data.Get()) money->UpdateMoney(nullptr);
    if (auto* showcase = MenuMainCar::data.Get()) showcase->ResetCarItems();
    if (auto* effect = MenuCarUogradeEffect::Instance.Get()) effect->ActiveEffect();
    if (auto* garage = MenuCarSelection::data.Get()) garage->UpdateWeaponList();
}

// Undoes what opening did: swiping, stopped by the row's press, is allowed again, and the back
// action added by Show is removed. It serves both the back action and a successful upgrade.
void MenuCarStatsLevelUp::Hide() {
    if (auto* garage = MenuCarSelection::data.Get()) garage->ActiveSwipe();
    AnimatorUtilities::AnimateElement(STATS_TAG, false);
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

void MenuCarStatsLevelUp::SetClickEffect(bool value) {
    AnimatorUtilities::AnimateElement(STATS_UPGRADE_CONFIRM_TAG, value);
}

void MenuCarUogradeEffect::Awake() {
    Instance = this;
}

void MenuCarUogradeEffect::Start() {
    // Found only at Start, while Instance is set in Awake, so ActiveEffect has to cope with both
    // still being null.
    effect = node().GetInChildren<ParticleSystem>(true);
    audioSource = node().Get<AudioSource>();
}

void MenuCarUogradeEffect::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuCarUogradeEffect::ActiveEffect() {
    if (ParticleSystem* burst = effect.Get()) burst->Play();
    if (AudioSource* sound = audioSource.Get()) sound->Play();
    // Does not depend on the particles or the sound: the device vibrates even when both are
    // absent.
    VibrationManager::Vibrate(HapticTypes::Success);
}

} // namespace gf

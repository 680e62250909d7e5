/*
 * Turns the local car's levels, part bonuses and held cards into five garage rows, and decides
 * which one stat may be raised for free. Setup picks the offer and must run before UpdateStats for
 * the rows to show it; UpdateStats then builds fresh figures per row through CreateData, and the
 * row keeps them for its next press. A press leads to the level-up pop-up or, for the free stat,
 * to an advert and then a server request. The rows and the trophies part reach the panel through
 * the static stats reference.
 */
#include "menus/garage/MenuCarStats.h"

#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicCarProgress.h"
#include "core/data/utilities/ArrayUtilities.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/net/WebRequests.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/BarBlocks.h"
#include "core/ui/BarFillQuantity.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuRequest.h"
#include "menus/garage/MenuCarSelection.h"
#include "menus/garage/MenuCarStatsLevelUp.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/tips/MenuTips.h"
#include "session/players/PlayerController.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace gf {

GF_BEHAVIOUR(MenuCarStats);
GF_BEHAVIOUR(MenuCarStatsLevel);
GF_OPERATION(MenuCarStatsLevel, Click);

namespace {

const PlayerDataCar* LocalCar() {
    auto* players = PlayerController::playerController.Get();
    return players && players->playerData && players->playerData->car ? players->playerData->car.get() : nullptr;
}

// Gives 0 while the settings are absent. A level of 0 or more then counts as the highest, so such
// rows read as full and ignore presses.
int MaxLevel() {
    auto* store = DataController::data.Get();
    return store && store->settings ? store->settings->carMaxLevel : 0;
}

// The cast to unsigned char matters: std::tolower is undefined for most negative values, which a
// plain char can hold for bytes outside ASCII.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

int MenuCarStats::CalculateCarAllLevels(const PlayerDataCar& car) {
    const auto& level = car.level;
    return level.shield + level.motor + level.turbo + level.rotate + level.damage;
}

// The reference is set before the trophies part is added, because that part's Start copies its
// labels from the panel through it.
void MenuCarStats::Awake() {
    stats = this;
    powerScript = &node().Add<MenuCarStatsPower>();
}

// Clears the reference only while it still names this panel, so a late destroy does not wipe out a
// newer panel's registration.
void MenuCarStats::OnDestroy() {
    if (stats.Get() == this) stats = nullptr;
}

bool MenuCarStats::FreeUpgradeReady(const std::string& lastFreeCarUpgrade, int xp, int hours) {
    if (lastFreeCarUpgrade.empty() || xp == 0) return false;
    // An unreadable date offers nothing: the server keeps the real one and would refuse.
    auto last = DateUtilities::ParseDate(lastFreeCarUpgrade);
    if (!last) return false;
    int64_t elapsedMs =
        DateUtilities::ConvertToTimestamp(DateUtilities::Now()) - DateUtilities::ConvertToTimestamp(*last);
    // Part hours count and the bound is inclusive. With hours at 24, an elapsed 84,600,000 ms
    // gives 23.5 and is refused, while 86,400,000 ms gives 24.0 and passes.
    return double(elapsedMs) / 3'600'000.0 >= double(hours);
}

// Starts from no offer, so an earlier one does not survive an early return. The selected car is
// tried first; only if none of its stats qualifies is one other owned car drawn at random, and
// that car may not qualify either. The rows are not redrawn here.
void MenuCarStats::Setup() {
    freeCarUpgradeCar = 0;
    freeCarUpgradeCard.clear();
    UserData* user = MenuUser();
    auto* store = DataController::data.Get();
    if (!user || !store->settings) return;
    if (!FreeUpgradeReady(user->lastFreeCarUpgrade, user->xp, store->settings->freeCarUpgrade.hours)) return;
    if (const UserDataCar* selected = MenuMain::GetSelectedCarDetails(user->selectedCar)) GetFreeCarUpgrade(*selected);
    if (freeCarUpgradeCar == 0 && user->cars.size() != 1) {
        std::vector<const UserDataCar*> others;
        for (const auto& car : user->cars)
            if (car.id != user->selectedCar) others.push_back(&car);
        if (!others.empty()) GetFreeCarUpgrade(*ArrayUtilities::PickRandom(others));
        return;
    }
    // An offer that gets this far belongs to the selected car, since the branch above returns
    // after trying another one.
    if (freeCarUpgradeCar != 0 && freeCarUpgradeCard == "shield")
        if (auto* tips = MenuTips::Instance.Get()) tips->SetFreeCarUpgrade();
}

// Looks for the lowest of four stats still below the configured limit; damage takes no part. When
// none is below it the fields stay untouched, which is how Setup sees that no offer was found.
void MenuCarStats::GetFreeCarUpgrade(const UserDataCar& userCar) {
    auto* store = DataController::data.Get();
    int lowest = store && store->settings ? store->settings->freeCarUpgrade.maxLevel : 0;
    const std::pair<const char*, int> levels[] = {{"shield", userCar.level.shield},
                                                  {"motor", userCar.level.motor},
                                                  {"turbo", userCar.level.turbo},
                                                  {"rotate", userCar.level.rotate}};
    // The limit is the starting minimum, and the strict comparison lets the earlier stat win a
    // tie. With a limit of 5 and shield 3, motor 2, turbo 2, rotate 4, the minimum falls to 3,
    // then 2; turbo does not beat 2, so motor is kept.
    for (const auto& [name, level] : levels)
        if (level < lowest) {
            lowest = level;
            freeCarUpgradeCard = name;
            freeCarUpgradeCar = userCar.id;
        }
}

SettingsDataCarUpgradeCost MenuCarStats::GetCostData(int level) {
    auto* store = DataController::data.Get();
    if (!store || !store->settings)
        return {level, SettingsDataCarUpgradeCost::MISSING_SILVER, SettingsDataCarUpgradeCost::MISSING_CARDS};
    return SettingsDataCarUpgradeCost::For(store->settings->carsUpgradeCosts, level);
}

MenuCarStatsData MenuCarStats::CreateData(CardTypes type, std::string name, int cardsTotal, int level, int attributes,
                                          int carId) const {
    // The cost belongs to the level to be reached: a row at level 3 takes the entry for level 4.
    SettingsDataCarUpgradeCost cost = GetCostData(level + 1);
    MenuCarStatsData row;
    row.tag = std::string(TagName(type));
    row.name = std::move(name);
    row.level = level;
    row.attributes = attributes;
    row.cardsTotal = cardsTotal;
    row.cardsTarget = cost.cards;
    row.price = cost.silver;
    // ResetFree clears only the car id, so the stored stat name can outlive an offer; the test
    // against 0 keeps it from matching. The tag is lowered because offers are stored in lower
    // case.
    row.free = freeCarUpgradeCar != 0 && carId == freeCarUpgradeCar && Lower(row.tag) == freeCarUpgradeCard;
    return row;
}

void MenuCarStats::UpdateData(Node* row, const MenuCarStatsData& value) {
    if (!row) return;
    if (auto* level = row->Get<MenuCarStatsLevel>()) level->SetData(value);
}

void MenuCarStats::UpdateStats() {
    const PlayerDataCar* car = LocalCar();
    UserData* user = MenuUser();
    if (!car || !user) return;
    // A car the player does not own keeps the last owned car's figures on screen.
    if (!MenuMain::GetSelectedCarDetails(car->id)) return;
    const auto& cards = user->cards;
    UpdateData(shieldStats.Get(), CreateData(CardTypes::Shield, "Shield", cards.shield, car->level.shield,
                                             car->attributes.shield, car->id));
    UpdateData(motorStats.Get(),
               CreateData(CardTypes::Motor, "Motor", cards.motor, car->level.motor, car->attributes.motor, car->id));
    UpdateData(turboStats.Get(),
               CreateData(CardTypes::Turbo, "Turbo", cards.turbo, car->level.turbo, car->attributes.turbo, car->id));
    UpdateData(rotateStats.Get(), CreateData(CardTypes::Rotate, "Rotate", cards.rotate, car->level.rotate,
                                             car->attributes.rotate, car->id));
    // Also rewrites the total, so a weapon upgrade can call this alone and leave the other four
    // rows as they are.
    UpdateStatsWeapon();
    if (auto* power = powerScript.Get()) power->UpdateValues();
}

void MenuCarStats::UpdateStatsWeapon() {
    const PlayerDataCar* car = LocalCar();
    UserData* user = MenuUser();
    if (car && user)
        UpdateData(damageStats.Get(), CreateData(CardTypes::Damage, "Damage", user->cards.damage, car->level.damage,
                                                 car->attributes.damage, car->id));
    UpdateAllLevels();
}

void MenuCarStats::UpdateAllLevels() {
    Label* text = levelAllText.Get();
    if (!text) return;
    const PlayerDataCar* car = LocalCar();
    int total = car ? CalculateCarAllLevels(*car) : 0;
    // Five stats share one maximum, hence the factor. Levels 3, 2, 2, 4 and 1 with a maximum of 10
    // read 12/50.
    text->SetText(std::to_string(total) + "<size=65%>/" + std::to_string(MaxLevel() * 5));
}

// --- A row ---

bool MenuCarStatsLevel::UpdateStatsLevel(LocalizedLabel& text, int level) {
    int maxLevel = MaxLevel();
    bool atMax = level >= maxLevel;
    if (!atMax)
        LocalizationUtilities::SetLocalVariable(text, "value",
                                                std::to_string(level) + "<size=65%>/" + std::to_string(maxLevel));
    else
        LocalizationUtilities::SetLocalVariable(text, LocalizationUtilities::TableName::General, "value", "max");
    LocalizationUtilities::RefreshText(text);
    return atMax;
}

void MenuCarStatsLevel::SetData(const MenuCarStatsData& value) {
    data = value;
    if (BarBlocks* blocks = levelBlocksScript.Get()) blocks->UpdateValue(data.level, 0);
    if (BarBlocks* blocks = itemsBlocksScript.Get()) blocks->UpdateValue(data.attributes, 0);
    if (Node* mark = freeGameObject.Get()) mark->SetActive(data.free);
    if (BarFillQuantity* fill = cardsFillScript.Get()) fill->UpdateValue(data.cardsTotal, data.cardsTarget);
    // Provisional: enough cards switch the mark on, and the last check of this method switches it
    // off for a row at the maximum, so that check has to stay after this line.
    if (Node* mark = upgradeObject.Get()) mark->SetActive(data.cardsTotal >= data.cardsTarget);
    if (LocalizedLabel* caption = levelText.Get())
        isMaxlevel = UpdateStatsLevel(*caption, data.level);
    else
        isMaxlevel = data.level >= MaxLevel();
    if (Node* bar = cardsObject.Get()) bar->SetActive(!isMaxlevel);
    // At the top there is nothing to upgrade, and the free offer is not for this row either.
    if (isMaxlevel)
        if (Node* mark = upgradeObject.Get()) mark->SetActive(false);
}

void MenuCarStatsLevel::Click() {
    if (isMaxlevel) return;
    if (!MenuMain::GetCarSelectedDetails().userInfo) return;
    if (auto* garage = MenuCarSelection::data.Get()) garage->DisableSwipe();
    if (!data.free) {
        if (auto* popUp = MenuCarStatsLevelUp::data.Get()) popUp->Show(data, nullptr);
        return;
    }
    auto* ads = AdManager::data.Get();
    // Without an advert service the result counts as not watched: the player gets the alert and no
    // upgrade.
    if (!ads) {
        FreeUpgrade(false);
        return;
    }
    // The answer comes later, when the row may be gone, so the callback holds a Ref and tests it
    // instead of keeping a raw pointer.
    ads->Active(AdvertisingNames::CarUpgrade, [self = Ref<MenuCarStatsLevel>(this)](bool watched) {
        if (auto* row = self.Get()) row->FreeUpgrade(watched);
    });
}

void MenuCarStatsLevel::FreeUpgrade(bool canUpgrade) {
    if (canUpgrade)
        StartTask(UpgradeFreeLevel());
    else if (auto* alert = MenuAlert::data.Get())
        alert->Active("alert-noads");
}

Task<> MenuCarStatsLevel::UpgradeFreeLevel() {
    // Car and stat are settled before the wait and copied into the request, so picking another car
    // meanwhile does not change which one is upgraded.
    std::string carType = Lower(data.tag);
    auto details = MenuMain::GetCarSelectedDetails();
    int carId = details.settings ? details.settings->id : 0;
    auto reply =
        co_await MenuRequest::Send([carId, carType](WebRequests& web) { return web.UpgradeCarFree(carId, carType); });
    if (MenuRequest::AlertOnError(reply.error)) co_return;
    auto kind = ParseTag<CardTypes>(data.tag);
    auto* store = DataController::data.Get();
    if (!reply.data || !kind || !store) co_return;
    // The level comes from the reply, not from adding one here. The zeros stand where the paid
    // upgrade passes its silver price and card count.
    store->UpgradeCar(carId, reply.data->level, 0, *kind, 0);
    // The period starts again now, as the server counts it, so the offer is not made again at the next start.
    if (store->user) store->user->lastFreeCarUpgrade = DateUtilities::FormatDate(DateUtilities::Now());
    if (auto* carStats = MenuCarStats::stats.Get()) {
        // Has to come before the redraw, because CreateData reads the offer to set each row's free
        // mark.
        carStats->ResetFree();
        carStats->UpdateStats();
    }
    if (auto* effect = MenuCarUogradeEffect::Instance.Get()) effect->ActiveEffect();
}

// --- Trophies and rank ---

void MenuCarStatsPower::Start() {
    if (auto* carStats = MenuCarStats::stats.Get()) {
        trophiesText = carStats->trophiesText;
        rankLocalizeStringEvent = carStats->rankLocalizeStringEvent;
    }
}

void MenuCarStatsPower::UpdateValues() {
    const PlayerDataCar* car = LocalCar();
    // Without a car both the count and the rank are worked out from 0 trophies.
    int trophies = car ? car->trophies : 0;
    if (Label* text = trophiesText.Get()) text->SetText(std::to_string(trophies));
    if (LocalizedLabel* rank = rankLocalizeStringEvent.Get()) {
        LocalizationUtilities::SetLocalVariable(*rank, "level", int32_t(ServerLogicCarProgress::CarRank(trophies)));
        LocalizationUtilities::RefreshText(*rank);
    }
}

} // namespace gf

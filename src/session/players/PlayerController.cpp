/*
 * Builds the PlayerData records a race is run with. The local player's comes from the profile and
 * the car catalogue, a competitive bot's from a trophy count, and a story bot's from the stage's
 * own car record. Awake claims the singleton and fills PlayerHooks, through which profile changes
 * come in and the current car id and gun name go out; OnDestroy empties them again. Most updates
 * edit the shared playerData in place, while UpdatePlayer puts a new record in its stead. Part
 * bonuses take one path for all callers, through GetAttributes and UpdateCarAttributesValue.
 */
#include "session/players/PlayerController.h"

#include "core/data/DataController.h"
#include "core/data/DataControllerHooks.h"
#include "core/data/records/CarItem.h"
#include "core/data/utilities/CarsUtilities.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"
#include "menus/garage/MenuCarStats.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGameLocal.h"
#include "session/players/BotUtilities.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(PlayerController);

namespace {

/// The most bonus points parts give one attribute.
constexpr int kAttributeCap = 12;

// The result points into `cars`, so it holds only while that vector lives and is not changed. Null
// when nothing matches.
const SettingsDataCar* FindSettingsCar(const std::vector<SettingsDataCar>& cars, auto&& matches) {
    auto it = std::find_if(cars.begin(), cars.end(), matches);
    return it == cars.end() ? nullptr : &*it;
}

// A missing node, a node without a skeleton and a skeleton that is not valid all come out as null,
// so callers have one case to pass on.
const SkeletonHolder* SkeletonOn(const Ref<Node>& node) {
    const WorldSkeleton* skeleton = node ? node->Get<WorldSkeleton>() : nullptr;
    return skeleton && skeleton->IsValid() ? skeleton : nullptr;
}

// How many rarities the shop sells, which sets where a part's steps begin to count double. It is 0
// while there is no data store or it has no settings.
int DataStoreRarities() {
    auto* data = DataController::data.Get();
    return data && data->settings ? int(data->settings->carItems.buyRarities.size()) : 0;
}

/// The catalogue entry of an equipped part: the one linked with the profile, else the data store's.
std::shared_ptr<const CarItem> CatalogueItem(const UserDataCarItem& part) {
    // The linked entry goes first, so a linked part needs no data store. The result may be null,
    // and callers then treat the part as not equipped.
    if (part.item) return part.item;
    if (auto* data = DataController::data.Get()) return CarsUtilities::GetItem(data->carItems, part.itemId);
    return nullptr;
}

// Writes each slot, with "" for a kind that has no part, so no earlier style is left behind. The
// slot is used unchecked: a kind added to kCarPartKinds needs a slot in PlayerDataCarContentsItems
// too.
void CopyStyles(const UserDataCarCurrentItems& equipped, PlayerDataCarContentsItems& items) {
    for (auto kind : kCarPartKinds) {
        std::string* slot = items.Slot(kind);
        const UserDataCarItem* part = equipped.Equipped(kind);
        auto item = part ? CatalogueItem(*part) : nullptr;
        *slot = item ? item->style : "";
    }
}

// A tag that names no weapon gives the minigun, so a car is never without a gun.
Weapon WeaponOrMiniGun(const std::string& tag) {
    return ParseTag<Weapon>(tag).value_or(Weapon::MiniGun);
}

} // namespace

// An instance that fails to register leaves the hooks to the one that holds the singleton. The
// hooks capture nothing and look playerController up at each call, so a call made when there is no
// controller does nothing or returns an empty value.
void PlayerController::Awake() {
    if (!RegisterSingleton(playerController, *this)) return;
    PlayerHooks::updatePlayer = [](const UserData& user, const SettingsData& setting) {
        if (playerController) playerController->UpdatePlayer(user, setting);
    };
    PlayerHooks::updateCar = [](const UserData& user, const SettingsData& setting) {
        if (playerController) playerController->UpdateCar(user, setting);
    };
    PlayerHooks::updateCarWeapon = [](const UserData& user) {
        if (playerController) playerController->UpdateCarWeapon(user);
    };
    PlayerHooks::updateUsername = [](const std::string& username) {
        if (playerController) playerController->UpdateUsername(username);
    };
    // Answers 0 when there is no car, the same value UpdateCar reads as no car selected.
    PlayerHooks::carId = []() {
        auto* self = playerController.Get();
        return self && self->playerData && self->playerData->car ? self->playerData->car->id : 0;
    };
    PlayerHooks::weaponName = []() {
        auto* self = playerController.Get();
        if (!self || !self->playerData || !self->playerData->car) return std::string();
        return std::string(TagName(self->playerData->car->weapon));
    };
}

void PlayerController::Start() {
    if (playerController.Get() == this) KeepAcrossSceneLoads(*this);
}

// The check keeps a second instance, on its way out, from clearing the hooks and the singleton of
// the one in charge.
void PlayerController::OnDestroy() {
    if (playerController.Get() != this) return;
    playerController = nullptr;
    PlayerHooks::updatePlayer = nullptr;
    PlayerHooks::updateCar = nullptr;
    PlayerHooks::updateCarWeapon = nullptr;
    PlayerHooks::updateUsername = nullptr;
    PlayerHooks::carId = nullptr;
    PlayerHooks::weaponName = nullptr;
}

// --- The local player ---

void PlayerController::UpdatePlayer(const UserData& user, const SettingsData& setting) {
    // A new record, not an edit: whoever holds the old one keeps it as it was and sees no later
    // change. With no car selected, UpdateCar returns early and the record keeps the car it was
    // made with.
    auto record = std::make_shared<PlayerData>();
    record->user->username = user.username;
    record->user->experience = user.xp;
    record->user->trophies = user.trophies;
    playerData = record;
    UpdateCar(user, setting);
}

void PlayerController::UpdateCar(const UserData& user, const SettingsData& setting) {
    if (user.selectedCar == 0) return;
    // A car update may come before the first UpdatePlayer; the user fields then keep their
    // defaults.
    if (!playerData) playerData = std::make_shared<PlayerData>();
    // Swaps the car inside the same record, so holders of the PlayerData see the new car, while
    // holders of the old PlayerDataCar do not.
    playerData->car = CreateCarData(user, setting);
}

// Joins two sources: the catalogue says what the car is, the profile how far it has been upgraded.
// A car the profile lacks gets the catalogue's start level throughout, 0 trophies, and neither
// bonuses nor styles; one the catalogue lacks keeps the default id, tag and names.
std::shared_ptr<PlayerDataCar> PlayerController::CreateCarData(const UserData& user, const SettingsData& setting) {
    auto car = std::make_shared<PlayerDataCar>();
    auto userCar = std::find_if(user.cars.begin(), user.cars.end(), [&](auto& c) { return c.id == user.selectedCar; });
    const UserDataCar* owned = userCar == user.cars.end() ? nullptr : &*userCar;
    const SettingsDataCar* settingsCar =
        FindSettingsCar(setting.cars, [&](auto& c) { return c.id == user.selectedCar; });
    // Stays null when the car is not owned or its selected gun is not in its list; the car then
    // carries a minigun at the start level.
    const UserDataCarWeapon* weapon = nullptr;
    if (owned)
        for (auto& w : owned->weapons)
            if (w.id == owned->selectedWeapon) weapon = &w;

    int levelStart = settingsCar ? settingsCar->levelStart : 0;
    if (settingsCar) {
        car->id = settingsCar->id;
        car->tag = settingsCar->tag;
        car->pilot = settingsCar->pilot;
        car->name = settingsCar->name;
    }
    car->trophies = owned ? owned->trophies : 0;
    car->weapon = weapon ? WeaponOrMiniGun(weapon->tag) : Weapon::MiniGun;
    car->level.shield = owned ? owned->level.shield : levelStart;
    car->level.motor = owned ? owned->level.motor : levelStart;
    car->level.turbo = owned ? owned->level.turbo : levelStart;
    car->level.rotate = owned ? owned->level.rotate : levelStart;
    // Damage belongs to the gun, not the car, which is why UpdateCarWeapon has to change the two
    // together.
    car->level.damage = weapon ? weapon->level.damage : levelStart;
    if (owned) {
        // Counts the rarities of the given `setting`, not the data store's, so the bonuses fit the
        // settings the caller passed.
        car->attributes = GetAttributes(owned->items, int(setting.carItems.buyRarities.size()));
        CopyStyles(owned->items, car->items);
    }
    return car;
}

// Changes only the gun and its damage level, in place. When the selected car or gun is not found,
// both stay as they are.
void PlayerController::UpdateCarWeapon(const UserData& user) {
    if (!playerData || !playerData->car) return;
    auto userCar = std::find_if(user.cars.begin(), user.cars.end(), [&](auto& c) { return c.id == user.selectedCar; });
    if (userCar == user.cars.end()) return;
    for (auto& weapon : userCar->weapons) {
        if (weapon.id != userCar->selectedWeapon) continue;
        playerData->car->weapon = WeaponOrMiniGun(weapon.tag);
        playerData->car->level.damage = weapon.level.damage;
        return;
    }
}

// The returned car is known by its id and the raced one is compared by tag, so the catalogue has
// to translate. Without a data store, a player car or a catalogue entry the answer is the empty
// error as well, and no level has been touched by then.
std::optional<ServerError> PlayerController::UpdateCarSelected(const UserDataCar& userCar) {
    auto* data = DataController::data.Get();
    const SettingsDataCar* settingsCar =
        data && data->settings ? FindSettingsCar(data->settings->cars, [&](auto& c) { return c.id == userCar.id; })
                               : nullptr;
    if (!playerData || !playerData->car || !settingsCar || settingsCar->tag != playerData->car->tag)
        return ServerError{};
    auto& level = playerData->car->level;
    level.shield = userCar.level.shield;
    level.motor = userCar.level.motor;
    level.turbo = userCar.level.turbo;
    level.rotate = userCar.level.rotate;
    if (!userCar.weapons.empty()) level.damage = userCar.weapons.front().level.damage;
    return std::nullopt;
}

void PlayerController::UpdateCarItems(const UserDataCarCurrentItems& items, const std::string& type,
                                      const std::string& style) {
    // The bonuses are worked out from `items` alone, not from `style`, so the new part must
    // already be equipped in `items`. A `type` without a slot changes no style, yet the bonuses
    // are still renewed.
    if (!playerData || !playerData->car) return;
    if (std::string* slot = playerData->car->items.Slot(type)) *slot = style;
    UpdateCarItemsAttributes(items);
}

void PlayerController::UpdateCarItemsAttributes(const UserDataCarCurrentItems& items) {
    if (playerData && playerData->car) playerData->car->attributes = GetAttributes(items);
}

void PlayerController::UpdateUsername(const std::string& username) {
    if (playerData) playerData->user->username = username;
}

UserDataCarItemAttributes PlayerController::GetAttributes(const UserDataCarCurrentItems& items) {
    return GetAttributes(items, DataStoreRarities());
}

UserDataCarItemAttributes PlayerController::GetAttributes(const UserDataCarCurrentItems& items, int buyRarities) {
    // Sums all parts first and caps afterwards, so the order of the parts does not matter: 7 and 8
    // points of motor make 15, cut to 12. Parts without a catalogue entry or an attribute list add
    // nothing.
    UserDataCarItemAttributes result;
    for (auto kind : kCarPartKinds) {
        const UserDataCarItem* part = items.Equipped(kind);
        auto item = part ? CatalogueItem(*part) : nullptr;
        if (item && !item->attributes.empty())
            UpdateCarAttributesValue(result, part->level, item->rarity, item->attributes, buyRarities);
    }
    // A new attribute has to be listed here as well, or it goes uncapped.
    for (int* value : {&result.shield, &result.motor, &result.turbo, &result.rotate, &result.damage})
        *value = std::min(*value, kAttributeCap);
    return result;
}

void PlayerController::UpdateCarAttributesValue(UserDataCarItemAttributes& attributes, int level, int rarity,
                                                const std::vector<std::string>& carAttributes) {
    UpdateCarAttributesValue(attributes, level, rarity, carAttributes, DataStoreRarities());
}

void PlayerController::UpdateCarAttributesValue(UserDataCarItemAttributes& attributes, int level, int rarity,
                                                const std::vector<std::string>& carAttributes, int buyRarities) {
    // j counts down from the highest rarity index, and a step is worth 2 once j falls below the
    // part's rarity. With 5 rarities, a part of rarity 3 at level 5 with four attributes sees j =
    // 4, 3, 2, 1 and adds 1, 1, 2, 2.
    int j = buyRarities - 1;
    // A part's list may name fewer attributes than its level reaches: the rest of its levels add nothing.
    int steps = std::min(level - 1, int(carAttributes.size()));
    // Level 1 or lower runs no step. A name that is not an attribute adds nothing but still uses
    // up its step.
    for (int i = 0; i < steps; ++i, --j)
        if (int* value = attributes.Field(carAttributes[std::size_t(i)])) *value += j < rarity ? 2 : 1;
}

int PlayerController::GetLevelLabel(const PlayerData& player) {
    int power = player.car ? MenuCarStats::CalculateCarAllLevels(*player.car) : 0;
    return std::clamp(power, 5, 30);
}

// --- Bots ---

std::shared_ptr<PlayerData> PlayerController::CreateRaceGameBot(const std::string& tag, const SettingsData& setting,
                                                                const RaceCar* raceCarScript, bool withoutItem,
                                                                bool botsNames) {
    // A generator of this call's own: the gun leaves the shared draws alone.
    Random pick(Random::Global().Next());
    // The index must stay within 0 to 7, so this relies on Range leaving out its upper bound.
    Weapon weapon = botWeapons[std::size_t(pick.Range(0, int(botWeapons.size())))];
    return CreateRaceGameBotWithWeapon(tag, setting, GetTrophies(playerData.get(), setting), weapon, raceCarScript,
                                       withoutItem, botsNames);
}

int PlayerController::GetTrophies(const PlayerData* player, const SettingsData& setting) {
    // A race that runs by itself has no game mode, so it is never a league race.
    auto* local = RaceGameLocal::local.Get();
    // Stays empty in a purely local race, when the hook is not set, or when the mode reports no
    // league race.
    std::optional<int> division;
    if (!(local && local->IsOnlyLocal()) && leagueDivision) division = leagueDivision();
    const auto& divisions = setting.season.league.divisions;
    if (division && !divisions.empty()) {
        // Divisions count from 1 and are held within the table: in a table of 10, division 12
        // reads the last entry and 0 the first. A botLevel of 4 gives 4 * 100 + 50 = 450 trophies.
        int d = std::min(*division, int(divisions.size()));
        return divisions[std::size_t(std::max(d - 1, 0))].botLevel * 100 + 50;
    }
    // Also the way out for a league race whose division table is empty. These are the car's
    // trophies, not the user's total.
    return player && player->car ? player->car->trophies : 0;
}

std::shared_ptr<PlayerData> PlayerController::CreateRaceGameBotWithWeapon(const std::string& tag,
                                                                          const SettingsData& setting, int trophies,
                                                                          Weapon weapon, const RaceCar* raceCarScript,
                                                                          bool withoutItem, bool botsNames) {
    // The BotUtilities calls below share one generator, so their order decides which draw goes to
    // which field. Moving, adding or dropping one changes the bots that follow from a given seed.
    auto bot = std::make_shared<PlayerData>();
    bot->user->username = BotUtilities::GetRandomUsername(botsNames);
    auto& car = *bot->car;
    if (auto* settingsCar = FindSettingsCar(setting.cars, [&](auto& c) { return c.tag == tag; })) {
        car.pilot = settingsCar->pilot;
        car.name = settingsCar->name;
    }
    car.tag = tag;
    car.weapon = weapon;
    car.level.shield = BotUtilities::GetLevel(trophies, 0);
    car.level.motor = BotUtilities::GetLevel(trophies, 0);
    car.level.turbo = BotUtilities::GetLevel(trophies, 0);
    car.level.rotate = BotUtilities::GetLevel(trophies, 0);
    // Levels given 0 are reached at 600 trophies, damage only at 1200, so a bot's gun lags behind
    // its car.
    car.level.damage = BotUtilities::GetLevel(trophies, 1200);
    // Names and levels need no car object, but skins and poles are picked from its skeletons;
    // without one the part slots keep their defaults.
    if (withoutItem || !raceCarScript) return bot;
    const SkeletonHolder* body = SkeletonOn(raceCarScript->configurations.body);
    const SkeletonHolder* pole = SkeletonOn(raceCarScript->configurations.pole);
    auto& items = car.items;
    items.wheel = BotUtilities::GetRandomWheels(trophies);
    items.pole = BotUtilities::GetRandomPole(pole, trophies);
    items.color = BotUtilities::GetRandomSkin("Color", body, trophies);
    items.rear = BotUtilities::GetRandomSkin("Rear", body, trophies);
    items.front = BotUtilities::GetRandomSkin("Front", body, trophies);
    items.side = BotUtilities::GetRandomSkin("Side", body, trophies);
    items.cockpit = BotUtilities::GetRandomSkin("Cockpit", body, trophies);
    items.roof = BotUtilities::GetRandomSkin("Roof", body, trophies);
    items.trunk = BotUtilities::GetRandomSkin("Trunk", body, trophies);
    items.hood = BotUtilities::GetRandomSkin("Hood", body, trophies);
    return bot;
}

std::shared_ptr<PlayerData> PlayerController::CreateStoryBot(const RaceCar* raceCarScript,
                                                             std::shared_ptr<PlayerDataCar> botDataCar, int index,
                                                             int num) {
    // A named list lets the conditional below yield a reference, so the catalogue is not copied on
    // each call.
    static const std::vector<SettingsDataCar> none;
    auto* data = DataController::data.Get();
    return CreateStoryBot(raceCarScript, std::move(botDataCar), index, num,
                          data && data->settings ? data->settings->cars : none);
}

std::shared_ptr<PlayerData> PlayerController::CreateStoryBot(const RaceCar* raceCarScript,
                                                             std::shared_ptr<PlayerDataCar> botDataCar, int index,
                                                             int num, const std::vector<SettingsDataCar>& cars) {
    auto bot = std::make_shared<PlayerData>();
    if (!botDataCar) return bot;
    // The stage's own record: what this race does to it, the next try from the same stage sees.
    bot->car = botDataCar;
    auto& car = *botDataCar;
    const SettingsDataCar* settingsCar = FindSettingsCar(cars, [&](auto& c) { return c.tag == car.tag; });
    if (settingsCar) {
        car.pilot = settingsCar->pilot;
        car.name = settingsCar->name;
    }
    // A boss goes by its pilot's name; one missing from the catalogue gets a name from the story
    // table like the rest.
    bot->user->username =
        car.isBoss && settingsCar ? settingsCar->pilot : BotUtilities::GetStoryUsername(car.tag, index);
    // Whole-number division on the shared record, so tries add up: 10 becomes 7, 5, 4, 3, then 2,
    // where it stays because 2 / 3 is 0.
    car.level.damage -= car.level.damage / 3;
    // A boss keeps the parts its record came with.
    if (car.isBoss) return bot;

    const SkeletonHolder* body = raceCarScript ? SkeletonOn(raceCarScript->configurations.body) : nullptr;
    const SkeletonHolder* pole = raceCarScript ? SkeletonOn(raceCarScript->configurations.pole) : nullptr;
    int motor = car.level.motor;
    // Nothing is drawn here: each part multiplies n by its own factor, and the last digit decides
    // whether it is fitted. With num 2 and motor 4, n is 14: front gets 910, digit 0, and is
    // fitted; rear gets 546, digit 6, and is not. A higher motor level lets more digits through,
    // and from 10 on every part is fitted.
    int n = num + 3 * motor;
    auto& items = car.items;
    // A part that fails the test leaves its slot as the record had it, not emptied.
    auto skin = [&](std::string& slot, const char* word, int number, bool always) {
        if (always || number % 10 < motor) slot = BotUtilities::GetSkinIndex(word, body, number);
    };
    skin(items.color, "Color", n * 13, true);
    skin(items.rear, "Rear", n * 39, false);
    skin(items.front, "Front", n * 65, false);
    skin(items.side, "Side", n * 91, false);
    skin(items.cockpit, "Cockpit", n * 117, false);
    skin(items.roof, "Roof", n * 13 + 1, false);
    skin(items.trunk, "Trunk", n * 39 + 1, false);
    skin(items.hood, "Hood", n * 65 + 1, false);
    // The same digit test, written out because poles and wheels are not skins of the body and have
    // index functions of their own.
    if ((n * 91 + 1) % 10 < motor) items.pole = BotUtilities::GetPoleIndex(pole, n * 91 + 1);
    if ((n * 117 + 1) % 10 < motor) items.wheel = BotUtilities::GetWheelsIndex(n * 117 + 1);
    return bot;
}

} // namespace gf

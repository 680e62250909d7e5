// Buying and upgrading cars and weapons. Prices come from the catalogue, exactly as the client debits them.

#include "core/data/records/RescueRewardResponse.h"
#include "core/data/utilities/DateUtilities.h"
#include "server/GameServer.h"
#include "server/Profile.h"
#include "server/Refusal.h"

#include <algorithm>

namespace gf::server {

namespace {

/// A car's level of an upgrade kind; damage is its weapon's, so null.
int* StatLevel(UserDataCar& car, const std::string& kind) {
    // The pointer leads into the car itself, so raising the level through it changes the profile
    // that is saved later. Unknown words give null just as damage does, and the callers answer
    // both with a refusal.
    return kind == "shield"   ? &car.level.shield
           : kind == "motor"  ? &car.level.motor
           : kind == "turbo"  ? &car.level.turbo
           : kind == "rotate" ? &car.level.rotate
                              : nullptr;
}

/// The next level's price, or a refusal when the stat is at the top or the purse and cards fall short.
SettingsDataCarUpgradeCost NextLevel(const SettingsData& settings, int level, UserData& profile, int cards) {
    // At level 3 this looks up the price of level 4. At the top it refuses first, because the
    // price list need not go beyond carMaxLevel. Cards are compared here but taken off by the
    // caller, which knows their counter; the silver is paid here, after the card test.
    if (level >= settings.carMaxLevel) throw AlreadyDone("That stat is at its highest level");
    auto cost = SettingsDataCarUpgradeCost::For(settings.carsUpgradeCosts, level + 1);
    if (cards < cost.cards) throw NotEnough("Not enough cards");
    Pay(profile, CostType::Silver, cost.silver);
    return cost;
}

} // namespace

// The routes share one pattern: load the profile, test and change that copy, then save it once at
// the end. A refusal thrown on the way therefore leaves the stored profile as it was, even after
// Pay. The handlers keep this, so the server must outlive its routes.
void GameServer::AddCarOperations() {
    Route("POST", "/users/cars/buy", Access::Token, [this](Call& call) {
        int carId = call.Int("carId");
        auto* car = catalogue.Car(carId);
        if (!car) throw NotFound("There is no such car");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        if (std::any_of(profile.cars.begin(), profile.cars.end(), [&](auto& c) { return c.id == carId; }))
            throw AlreadyDone("The player already owns that car");
        // A free car needs no unlocking; one with a price must be in the player's unlocked list
        // before it can be paid for.
        if (car->costType != CostType::Free && !Has(profile.carsUnlocked, carId))
            throw Forbidden("That car is not unlocked yet");
        Pay(profile, car->costType, car->cost);

        // A bought car is driven at once, with the weapon it comes with mounted.
        UserDataCar owned;
        owned.id = carId;
        owned.level = {car->levelStart, car->levelStart, car->levelStart, car->levelStart};
        // The starting weapon is part of the car's price, so it is neither paid for nor tested for
        // unlocking.
        if (auto* weapon = catalogue.StartWeapon(carId)) {
            owned.weapons.push_back({weapon->id, weapon->tag, {car->levelStart}, carId});
            owned.selectedWeapon = weapon->id;
        }
        profile.cars.push_back(owned);
        profile.selectedCar = carId;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(owned);
    });

    Route("POST", "/users/cars/weapons/buy", Access::Token, [this](Call& call) {
        int carId = call.Int("carId");
        int weaponId = call.Int("weaponId");
        auto* weapon = catalogue.Weapon(weaponId);
        if (!weapon) throw NotFound("There is no such weapon");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& car = OwnedCar(profile, carId);
        // Weapons are owned per car: one mounted on another car does not count here and is paid
        // for again.
        if (std::any_of(car.weapons.begin(), car.weapons.end(), [&](auto& w) { return w.id == weaponId; }))
            throw AlreadyDone("That car already has that weapon");
        if (weapon->costType != CostType::Free && !Has(profile.weaponsUnlocked, weaponId))
            throw Forbidden("That weapon is not unlocked yet");
        Pay(profile, weapon->costType, weapon->cost);
        CarWeaponRewardResponse owned;
        owned.id = weaponId;
        owned.tag = weapon->tag;
        // The weapon starts at the car's starting level, not at the level the player has raised
        // the car to, and at 1 if the catalogue does not list the car.
        owned.level.damage = catalogue.Car(carId) ? catalogue.Car(carId)->levelStart : 1;
        owned.carId = carId;
        car.weapons.push_back(owned);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(owned);
    });

    Route("POST", "/users/cars/upgrade", Access::Token, [this](Call& call) {
        int carId = call.Int("carId");
        std::string kind = call.Text("cardType", 16);
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& car = OwnedCar(profile, carId);
        int* level = StatLevel(car, kind);
        if (!level) throw BadRequest("A car upgrades shield, motor, turbo or rotate; damage is its weapon's");
        int* cards = profile.cards.Find(kind);
        // If level 4 costs 5 cards and 200 silver, a player with 12 cards at level 3 ends with 7
        // cards at level 4. The level goes in by value and is raised after the price is settled.
        auto cost = NextLevel(catalogue.Settings(), *level, profile, *cards);
        *cards -= cost.cards;
        *level += 1;
        profile.selectedCar = carId; // the client drives the car it has just upgraded
        UserDataCar reply = car;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/cars/upgrade/free", Access::Token, [this](Call& call) {
        int carId = call.Int("carId");
        std::string kind = call.Text("cardType", 16);
        auto& offer = catalogue.Settings().freeCarUpgrade;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& car = OwnedCar(profile, carId);
        int* level = StatLevel(car, kind);
        if (!level) throw BadRequest("The free upgrade raises shield, motor, turbo or rotate");
        // Two ceilings apply, the offer's own and the general one, and the lower of them decides.
        if (*level >= offer.maxLevel || *level >= catalogue.Settings().carMaxLevel)
            throw Forbidden("That stat is past the free upgrade");
        // With an offer of 24 hours the wait is 86,400,000 ms, and the upgrade is ready from that
        // very millisecond on. A date that does not parse sets no wait.
        if (auto last = DateUtilities::ParseDate(profile.lastFreeCarUpgrade);
            last && call.now < DateUtilities::ConvertToTimestamp(*last) + int64_t(offer.hours) * 3'600'000)
            throw Forbidden("The free upgrade is not ready yet");
        *level += 1;
        // The next wait counts from this use, not from the moment the upgrade became ready, so
        // unused time does not add up.
        profile.lastFreeCarUpgrade = FormatTime(call.now);
        profile.selectedCar = carId;
        UserDataCar reply = car;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/users/cars/weapons/upgrade", Access::Token, [this](Call& call) {
        int carId = call.Int("carId");
        int weaponId = call.Int("weaponId");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& car = OwnedCar(profile, carId);
        auto weapon = std::find_if(car.weapons.begin(), car.weapons.end(), [&](auto& w) { return w.id == weaponId; });
        if (weapon == car.weapons.end()) throw NotFound("That car has no such weapon");
        // Weapons share the price list and the top level of the car stats, but draw on the damage
        // cards.
        auto cost = NextLevel(catalogue.Settings(), weapon->level.damage, profile, profile.cards.damage);
        profile.cards.damage -= cost.cards;
        weapon->level.damage += 1;
        profile.selectedCar = carId;
        UserDataCarWeapon reply = *weapon;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });
}

} // namespace gf::server

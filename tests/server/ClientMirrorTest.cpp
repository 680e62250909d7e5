// The client edits its own copy of the profile after each confirmed operation; the server must end at the
// very same numbers, or the menus would show a purse or a level that a fresh download contradicts.

#include "core/data/DataController.h"
#include "server/ServerTest.h"

namespace gf::test {
namespace {

std::string CostWord(CostType type) {
    return WireName(EnumNames<CostType>::names[int(type)]);
}

class ClientMirrorTest : public ServerTest {
protected:
    ClientMirrorTest() {
        store = &boot->CreateRoot("DataController").Add<DataController>();
        Frames(1);
    }

    /// The profile as fetched, less what the client keeps apart from it or learns only from a fetch.
    std::string Comparable(UserData profile) {
        profile.lastFreeCarUpgrade.clear();
        profile.rewards.dailyRewards = {}; // the server moves the ladder; the client does not
        for (auto& car : profile.cars) {
            car.allItems.reset();
            car.loadAllItems = false;
        }
        profile.ranking.globalPosition = profile.ranking.localPosition = 0;
        return WriteJson(profile);
    }

    DataController* store = nullptr;
};

TEST_F(ClientMirrorTest, TheClientsOwnEditsEndAtTheServersNumbers) {
    SignUpVeteran();
    Run(Done(store->LoadApiSettings()));
    ASSERT_TRUE(store->settings);
    ASSERT_FALSE(Run(store->GetUserData()));
    auto& settings = *store->settings;
    auto costs = settings.carsUpgradeCosts;

    // A car bought and driven.
    const SettingsDataCar* kombat = nullptr;
    for (auto& car : settings.cars)
        if (car.tag == "Kombat") kombat = &car;
    auto car = Run(web->BuyCar(kombat->id));
    ASSERT_FALSE(car.error) << car.error->message;
    store->BuyCar(*car.data, kombat->cost, CostWord(kombat->costType), true);

    // Its shield and its weapon upgraded.
    auto price = SettingsDataCarUpgradeCost::For(costs, car.data->level.shield + 1);
    auto shield = Run(web->UpgradeCar(kombat->id, "shield"));
    ASSERT_FALSE(shield.error) << shield.error->message;
    store->UpgradeCar(kombat->id, shield.data->level, price.silver, CardTypes::Shield, price.cards);
    int weaponId = car.data->selectedWeapon;
    price = SettingsDataCarUpgradeCost::For(costs, car.data->weapons[0].level.damage + 1);
    auto weapon = Run(web->UpgradeCarWeapon(kombat->id, weaponId));
    ASSERT_FALSE(weapon.error) << weapon.error->message;
    store->UpgradeCarWeapon(kombat->id, weaponId, weapon.data->level, price.silver, price.cards);

    // A second weapon, a part, a free upgrade on the first car and the gifts.
    const SettingsDataCarWeapon* laser = nullptr;
    for (auto& w : settings.carsWeapons)
        if (w.tag == "LaserWeapon") laser = &w;
    auto bought = Run(web->BuyCarWeapon(kombat->id, laser->id));
    ASSERT_FALSE(bought.error) << bought.error->message;
    store->BuyCarWeapon(*bought.data, laser->cost, CostWord(laser->costType));

    const SettingsDataCarItem* part = nullptr;
    for (auto& item : *settings.carsItems)
        if (item.carId == kombat->id && item.canBeBought && !part) part = &item;
    auto partPrice = settings.carItems.buyRarities[size_t(part->rarity - 1)];
    auto [partError, newPart] =
        Run(store->BuyCarItem(kombat->id, part->id, CostWord(partPrice.costType), partPrice.costValue));
    ASSERT_FALSE(partError) << partError->message;

    int firstCar = store->user->cars[0].id;
    auto free = Run(web->UpgradeCarFree(firstCar, "turbo"));
    ASSERT_FALSE(free.error) << free.error->message;
    store->UpgradeCar(firstCar, free.data->level, 0, CardTypes::Turbo, 0);

    auto tutorial = Run(web->TutorialRaceComplete());
    ASSERT_FALSE(tutorial.error);
    store->TutorialRescue(*tutorial.data);
    auto code = Run(web->RedeemCode("FIRSTFLIP"));
    ASSERT_FALSE(code.error);
    store->RedeemCodeRescue(*code.data);
    // Two trophy races, reported and applied as the competitive mode and the menu do.
    for (int position : {2, 5}) {
        auto race = Run(web->StartRace("trophy"));
        ASSERT_FALSE(race.error) << race.error->message;
        now += 80'000;
        auto result =
            Run(web->FinishedRace(race.data->race->id, position, WebRequests::RaceReport{70'000, 4, 85, 1, 2}));
        ASSERT_FALSE(result.error) << result.error->message;
        store->UpdateRaceResult(CompetitiveType::Trophy, result.data.get());
        store->UpdateUserMissions(*result.data->user.missions); // as the result screen does
        store->UpdateRaceUserStatistics(position, RaceCarStatistics{.flips = 4, .damage = 85, .kills = 1, .deaths = 2});
        store->UpdateDataFromRace();
    }

    for (int n = 0; n < 3; ++n) {
        auto [chestError, chest] = Run(store->RecuseFreeChest());
        ASSERT_FALSE(chestError) << chestError->message;
    }
    // Store offers: the client takes the price itself and records the rotation.
    for (auto& offer : {settings.store.dailyDeal.today[1], settings.store.chest[0], settings.store.gold[2]}) {
        auto bought = Run(web->BuyItem(offer.id));
        ASSERT_FALSE(bought.error) << bought.error->message;
        store->RemoveCoin(DataCurrencyController::Origin::Store, offer.costType == CostType::Silver ? offer.cost : 0,
                          offer.costType == CostType::Gold ? offer.cost : 0);
        store->BuyStoreItem(*bought.data, offer.changeableId);
    }

    // A race given up: its result is applied, with no statistics.
    auto abandoned = Run(web->StartRace("trophy"));
    ASSERT_FALSE(abandoned.error);
    auto gaveUp = Run(web->DisconnectRace(abandoned.data->race->id, true));
    ASSERT_FALSE(gaveUp.error) << gaveUp.error->message;
    store->UpdateRaceResult(CompetitiveType::Trophy, gaveUp.data.get());
    store->UpdateDataFromRace();

    ASSERT_FALSE(store->user->bundles.empty());
    auto bundle = Run(web->BuyBundle(store->user->bundles[0].packs[0].id));
    ASSERT_FALSE(bundle.error) << bundle.error->message;
    store->ResolveBundle(*bundle.data);

    auto watched = Run(store->RecuseRewardDailyWatched());
    ASSERT_FALSE(watched.error) << watched.error->message;
    auto daily = Run(store->RecuseRewardDailyRewards(true));
    ASSERT_FALSE(daily.error) << daily.error->message;
    ASSERT_FALSE(Run(web->UpdateUsername("Rosa")).error);
    store->user->username = "Rosa";

    auto fresh = Run(web->GetUser());
    ASSERT_FALSE(fresh.error);
    EXPECT_EQ(Comparable(*store->user), Comparable(*fresh.data));
}

} // namespace
} // namespace gf::test

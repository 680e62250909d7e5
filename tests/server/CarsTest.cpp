/*
 * Sends car purchases, upgrades and part fitting through web, then checks the reply and the stored
 * profile against the server's own settings. Tests sign up a player first and act on that player
 * from then on. EditProfile brings a profile into the state a case needs, and a StoredProfile
 * taken before the request gives the numbers to compare with. Prices come from the settings, so a
 * new price needs no change here, while a renamed tag such as Kombat or Shotgun does.
 */
#include "server/ServerTest.h"

namespace gf::test {
namespace {

class CarsTest : public ServerTest {
protected:
    // Throws on an unknown tag, so the test stops with the tag's name. The result refers into the
    // server's settings and is no copy.
    const SettingsDataCar& CatalogueCar(const std::string& tag) {
        for (auto& car : server->Offer().Settings().cars)
            if (car.tag == tag) return car;
        throw std::runtime_error("no car " + tag);
    }
};

TEST_F(CarsTest, ABoughtCarIsPaidSelectedAndComesWithItsWeaponMounted) {
    std::string id = SignUpVeteran();
    auto& kombat = CatalogueCar("Kombat");
    int silver = StoredProfile(id).silverCoin;

    auto bought = Run(web->BuyCar(kombat.id));
    ASSERT_FALSE(bought.error) << bought.error->message;
    EXPECT_EQ(bought.data->id, kombat.id);
    // A bought car starts at its catalogue level, which need not be 1.
    EXPECT_EQ(bought.data->level.motor, kombat.levelStart);
    ASSERT_FALSE(bought.data->weapons.empty());
    EXPECT_EQ(bought.data->selectedWeapon, bought.data->weapons[0].id);
    EXPECT_EQ(bought.data->weapons[0].carId, kombat.id);

    auto user = Run(web->GetUser()).data;
    EXPECT_EQ(user->silverCoin, silver - kombat.cost);
    EXPECT_EQ(user->selectedCar, kombat.id);
    // The car from sign-up plus the one just bought.
    EXPECT_EQ(user->cars.size(), 2u);

    auto again = Run(web->BuyCar(kombat.id));
    ASSERT_TRUE(again.error);
    EXPECT_EQ(again.error->code, 409);
    // Compared with the silver before the first purchase: the price has been taken once, and the
    // refused repeat took nothing.
    EXPECT_EQ(StoredProfile(id).silverCoin, silver - kombat.cost);
}

TEST_F(CarsTest, RefusedPurchasesChangeNothing) {
    std::string id = SignUp();
    auto& wraith = CatalogueCar("Wraith");
    struct Case {
        std::string name;
        std::function<void(UserData&)> seed;
        int carId, code;
    };
    // The cases share one profile, so their edits add up in this order. The first gives plenty of
    // gold, which leaves the missing unlock as the reason to refuse; the second unlocks the car
    // and overwrites the gold with one coin less than the price.
    std::vector<Case> cases = {
        {"not unlocked", [](UserData& p) { p.goldCoin = 100000; }, wraith.id, 403},
        {"too little gold",
         [&](UserData& p) {
             p.carsUnlocked = {wraith.id};
             p.goldCoin = wraith.cost - 1;
         },
         wraith.id, 402},
        {"no such car", [](UserData&) {}, 999, 404},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditProfile(id, c.seed);
        // Taken after the seed, so a difference can come only from the request. Comparing the
        // whole profile as text also catches a change in a field no one thought to check.
        auto before = WriteJson(StoredProfile(id));
        auto reply = Run(web->BuyCar(c.carId));
        ASSERT_TRUE(reply.error);
        EXPECT_EQ(reply.error->code, c.code);
        EXPECT_EQ(WriteJson(StoredProfile(id)), before);
    }
}

TEST_F(CarsTest, UpgradesPayTheCataloguePriceInSilverAndCards) {
    std::string id = SignUpVeteran();
    auto before = StoredProfile(id);
    int carId = before.selectedCar;
    int level = before.cars[0].level.shield;
    // The price is looked up by the level being reached: going from level 1 to 2 costs the entry
    // for 2.
    auto price = SettingsDataCarUpgradeCost::For(server->Offer().Settings().carsUpgradeCosts, level + 1);

    auto upgraded = Run(web->UpgradeCar(carId, "shield"));
    ASSERT_FALSE(upgraded.error) << upgraded.error->message;
    EXPECT_EQ(upgraded.data->level.shield, level + 1);
    auto after = StoredProfile(id);
    EXPECT_EQ(after.silverCoin, before.silverCoin - price.silver);
    EXPECT_EQ(after.cards.shield, before.cards.shield - price.cards);
    // Cards are kept per stat, so a shield upgrade must leave the motor cards alone.
    EXPECT_EQ(after.cards.motor, before.cards.motor);

    int weaponId = before.cars[0].selectedWeapon;
    auto weapon = Run(web->UpgradeCarWeapon(carId, weaponId));
    ASSERT_FALSE(weapon.error) << weapon.error->message;
    EXPECT_EQ(weapon.data->level.damage, before.cars[0].weapons[0].level.damage + 1);
    // This reuses the shield's price, so it holds only while the weapon's next damage level costs
    // as many cards as the shield's did.
    EXPECT_EQ(StoredProfile(id).cards.damage, before.cards.damage - price.cards);

    // Damage is a level of the weapon, not of the car, hence a bad request.
    EXPECT_EQ(Run(web->UpgradeCar(carId, "damage")).error->code, 400);
    EditProfile(id, [&](UserData& p) { p.cars[0].level.turbo = server->Offer().Settings().carMaxLevel; });
    EXPECT_EQ(Run(web->UpgradeCar(carId, "turbo")).error->code, 409);
}

TEST_F(CarsTest, FiftySimultaneousUpgradesWithMoneyForOneGiveExactlyOne) {
    std::string id = SignUpVeteran();
    auto start = StoredProfile(id);
    auto price =
        SettingsDataCarUpgradeCost::For(server->Offer().Settings().carsUpgradeCosts, start.cars[0].level.motor + 1);
    // Silver for exactly one step; a second grant would have nothing left to pay with.
    EditProfile(id, [&](UserData& p) { p.silverCoin = price.silver; });

    // The requests are gathered and handed over as one batch; awaiting them one by one would not
    // test competing upgrades.
    std::vector<Task<ServerReply<UserDataCar>>> tasks;
    for (int i = 0; i < 50; ++i) tasks.push_back(web->UpgradeCar(start.selectedCar, "motor"));
    int granted = 0;
    for (auto& reply : RunTogether(std::move(tasks))) {
        if (!reply.error)
            ++granted;
        else
            EXPECT_EQ(reply.error->code, 402);
    }
    // The three checks work together: two grants with the level up by only one would mean a lost
    // write, and a level up by two would mean the same silver was spent twice.
    EXPECT_EQ(granted, 1);
    auto end = StoredProfile(id);
    EXPECT_EQ(end.silverCoin, 0);
    EXPECT_EQ(end.cars[0].level.motor, start.cars[0].level.motor + 1);
}

TEST_F(CarsTest, AWeaponIsBoughtOnceForItsCar) {
    std::string id = SignUpVeteran();
    auto start = StoredProfile(id);
    const SettingsDataCarWeapon* shotgun = nullptr;
    for (auto& w : server->Offer().Settings().carsWeapons)
        if (w.tag == "Shotgun") shotgun = &w;
    ASSERT_TRUE(shotgun);
    auto bought = Run(web->BuyCarWeapon(start.selectedCar, shotgun->id));
    ASSERT_FALSE(bought.error) << bought.error->message;
    EXPECT_EQ(bought.data->tag, "Shotgun");
    auto end = StoredProfile(id);
    EXPECT_EQ(end.silverCoin, start.silverCoin - shotgun->cost);
    EXPECT_EQ(end.cars[0].weapons.size(), start.cars[0].weapons.size() + 1);
    // Unlike the weapon that comes with a new car, one bought separately is not mounted.
    EXPECT_EQ(end.cars[0].selectedWeapon, start.cars[0].selectedWeapon);
    EXPECT_EQ(Run(web->BuyCarWeapon(start.selectedCar, shotgun->id)).error->code, 409);
}

TEST_F(CarsTest, PartsAreBoughtLevelledAndFitted) {
    std::string id = SignUpVeteran();
    auto& settings = server->Offer().Settings();
    int carId = StoredProfile(id).selectedCar;
    const SettingsDataCarItem* wheel = nullptr;
    // The part has to be both buyable and levelled, as the test goes on to do both. The last match
    // wins.
    for (auto& item : *settings.carsItems)
        if (item.carId == carId && item.typeId == 1 && item.canBeBought && item.hasLevel) wheel = &item;
    ASSERT_TRUE(wheel);
    // Rarities count from 1 and the list from 0, so rarity 1 reads entry 0.
    auto price = settings.carItems.buyRarities[size_t(wheel->rarity - 1)];
    auto before = StoredProfile(id);

    auto bought = Run(web->BuyCarItem(carId, wheel->id));
    ASSERT_FALSE(bought.error) << bought.error->message;
    ASSERT_EQ(bought.data->items.size(), 1u);
    EXPECT_EQ(bought.data->items[0].type, "car_item");
    EXPECT_EQ(bought.data->items[0].carItem->carId, carId);
    EXPECT_EQ(bought.data->items[0].carItem->level, 1);
    ASSERT_EQ(bought.data->newCarItems.size(), 1u);
    auto afterBuy = StoredProfile(id);
    // The currency depends on the rarity's price. Adding both purses makes the check hold for
    // silver and gold alike.
    EXPECT_EQ(afterBuy.silverCoin + afterBuy.goldCoin, before.silverCoin + before.goldCoin - price.costValue);
    EXPECT_EQ(Run(web->BuyCarItem(carId, wheel->id)).error->code, 409);

    auto lists = Run(web->GetCarItems(carId));
    ASSERT_FALSE(lists.error);
    ASSERT_TRUE(lists.data->wheel);
    ASSERT_EQ(lists.data->wheel->size(), 1u);
    EXPECT_EQ((*lists.data->wheel)[0].itemId, wheel->id);
    ASSERT_TRUE(lists.data->hood) << "every kind's list is sent, empty ones too";
    EXPECT_TRUE(lists.data->hood->empty());
    EXPECT_FALSE(Run(web->GetUser()).data->cars[0].allItems) << "the profile leaves part lists to their request";

    // Levelling takes the duplicates and the price of the part's level.
    EXPECT_EQ(Run(web->UpgradeCarItem(carId, wheel->id)).error->code, 402);
    // Entry 0 is the step from level 1 to level 2.
    auto step = settings.carItems.upgradeLevels[0];
    // One copy more than the step takes, so that one remains: with an upgradeAmount of 4, 5 copies
    // go in and 1 is left.
    EditProfile(id, [&](UserData& p) { (*p.cars[0].allItems->wheel)[0].amount = step.upgradeAmount + 1; });
    int silver = StoredProfile(id).silverCoin;
    ASSERT_FALSE(Run(web->UpgradeCarItem(carId, wheel->id)).error);
    auto levelled = (*StoredProfile(id).cars[0].allItems->wheel)[0];
    EXPECT_EQ(levelled.level, 2);
    EXPECT_EQ(levelled.amount, 1);
    EXPECT_EQ(StoredProfile(id).silverCoin, silver - step.costValue);

    // Fitting and removing.
    UserDataCarCurrentItems fit;
    fit.wheel = levelled;
    ASSERT_FALSE(Run(web->UpdateCarItems(carId, true, 0, fit, {"wheel"})).error);
    ASSERT_TRUE(StoredProfile(id).cars[0].items.wheel);
    EXPECT_EQ(StoredProfile(id).cars[0].items.wheel->level, 2);
    // An item id of 0 takes the part off, through the same call that fits one.
    fit.wheel->itemId = 0;
    ASSERT_FALSE(Run(web->UpdateCarItems(carId, true, 0, fit, {"wheel"})).error);
    EXPECT_FALSE(StoredProfile(id).cars[0].items.wheel);
    fit.wheel->itemId = wheel->id + 1; // not owned
    EXPECT_EQ(Run(web->UpdateCarItems(carId, true, 0, fit, {"wheel"})).error->code, 404);
}

TEST_F(CarsTest, TheFreeUpgradeComesOncePerPeriod) {
    std::string id = SignUp();
    auto start = StoredProfile(id);
    int carId = start.selectedCar;
    auto first = Run(web->UpgradeCarFree(carId, "rotate"));
    ASSERT_FALSE(first.error) << first.error->message;
    EXPECT_EQ(first.data->level.rotate, start.cars[0].level.rotate + 1);
    EXPECT_EQ(StoredProfile(id).silverCoin, start.silverCoin);
    EXPECT_EQ(StoredProfile(id).cards.rotate, start.cards.rotate);
    EXPECT_EQ(Run(web->UpgradeCarFree(carId, "rotate")).error->code, 403);
    // Hours to milliseconds: 24 hours make 86'400'000. The cast comes before the multiplication
    // because an int would overflow from 597 hours on.
    now += int64_t(server->Offer().Settings().freeCarUpgrade.hours) * 3'600'000;
    EXPECT_FALSE(Run(web->UpgradeCarFree(carId, "motor")).error);
    // The motor upgrade has just used up the new period, yet the answer is 400 and not 403: the
    // stat is judged before the period.
    EXPECT_EQ(Run(web->UpgradeCarFree(carId, "damage")).error->code, 400);
}

} // namespace
} // namespace gf::test

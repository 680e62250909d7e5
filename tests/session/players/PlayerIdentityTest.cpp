/*
 * Checks how the player's race record is built from the save and the settings: the selected car,
 * its levels, its gun, its parts and the bonuses they bring. The Garage tests call a
 * PlayerController directly on plain data. The Identity test puts one beside a DataController in a
 * scene, where the store starts the rebuild, the hooks give out the result, and a car sent in
 * reply is taken over only if it is the one being raced. Both fixtures start from the same
 * GarageData, built anew for each test.
 */
#include "core/data/DataController.h"
#include "core/data/DataControllerHooks.h"
#include "core/data/records/CarItem.h"
#include "session/players/PlayerController.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

/// A profile whose selected car 2 is owned with a gun and two parts, and car 3 is not owned.
struct GarageData {
    SettingsData settings;
    UserData user;

    GarageData() {
        // The last number is the start level: Kombat's 2 is what the test of the car not owned
        // expects at every level.
        settings.cars = {{1, "Eleanor", "June Ortega", "Eleanor", 0, {}, true, 1},
                         {2, "Predator", "Marlo Quade", "Sand Shark", 0, {}, true, 1},
                         {3, "Kombat", "Greta Moss", "Bulwark", 0, {}, true, 2}};
        // The size of this list is the number of rarities, which the part bonuses depend on.
        // Direct calls further down pass the same 4 by hand.
        settings.carItems.buyRarities.resize(4);
        user.username = "Vanguard";
        user.xp = 120;
        user.trophies = 480;
        UserDataCar owned;
        owned.id = 2;
        owned.trophies = 310;
        // These four levels leave out damage, which comes from the selected gun instead, here 6
        // for the Shotgun. The selection below is the gun's id, 7, not its place in the list.
        owned.level = {4, 5, 3, 2};
        owned.weapons = {{7, "Shotgun", {6}, 2}, {8, "LaserWeapon", {2}, 2}};
        owned.selectedWeapon = 7;
        owned.items.roof = Part(11, "Roof_02", 3, 4, {"shield", "turbo", "motor"});
        owned.items.color = Part(12, "Color_05", 1, 1, {"damage"});
        user.cars = {owned};
        user.selectedCar = 2;
    }

    // Rarity and attributes belong to the shared item, while the level belongs to the owned part;
    // a bonus needs both.
    static UserDataCarItem Part(int id, std::string style, int rarity, int level, std::vector<std::string> attributes) {
        auto item = std::make_shared<CarItem>();
        item->id = id;
        item->style = std::move(style);
        item->rarity = rarity;
        item->attributes = std::move(attributes);
        UserDataCarItem part;
        part.itemId = id;
        part.carId = 2;
        part.level = level;
        part.item = item;
        return part;
    }
};

struct Garage : ::testing::Test, GarageData {};

TEST_F(Garage, TheSelectedOwnedCarCarriesItsLevelsGunAndParts) {
    PlayerController controller;
    controller.UpdatePlayer(user, settings);
    auto& player = *controller.playerData;
    EXPECT_EQ(player.user->username, "Vanguard");
    EXPECT_EQ(player.user->experience, 120);
    EXPECT_EQ(player.user->trophies, 480);
    // These references are kept across the later updates, so UpdateCarWeapon and UpdateUsername
    // must change the existing records. Putting new ones in their place would leave the checks
    // reading old data.
    auto& car = *player.car;
    EXPECT_EQ(car.id, 2);
    EXPECT_EQ(car.tag, "Predator");
    EXPECT_EQ(car.name, "Sand Shark");
    EXPECT_EQ(car.trophies, 310);
    EXPECT_EQ(car.weapon, Weapon::Shotgun);
    EXPECT_EQ(car.level.shield, 4);
    EXPECT_EQ(car.level.motor, 5);
    EXPECT_EQ(car.level.damage, 6) << "the gun's level";
    EXPECT_EQ(car.items.roof, "Roof_02");
    EXPECT_EQ(car.items.color, "Color_05");
    EXPECT_EQ(car.items.wheel, "");
    // The roof at level 4 raises three attributes; with four rarities j runs 3, 2, 1, so the rarity-3 part
    // gives 1, 2, 2. The colour at level 1 adds nothing.
    EXPECT_EQ(car.attributes.shield, 1);
    EXPECT_EQ(car.attributes.turbo, 2);
    EXPECT_EQ(car.attributes.motor, 2);
    EXPECT_EQ(car.attributes.damage, 0);

    // Changing the save alone does nothing to the race record; the call below carries over the new
    // gun together with its level, so damage goes from 6 to 2.
    user.cars[0].selectedWeapon = 8;
    controller.UpdateCarWeapon(user);
    EXPECT_EQ(car.weapon, Weapon::LaserWeapon);
    EXPECT_EQ(car.level.damage, 2);
    controller.UpdateUsername("Nomad");
    EXPECT_EQ(player.user->username, "Nomad");
}

TEST_F(Garage, ACarNotOwnedStartsAtItsStartLevelWithTheMiniGunAndNoParts) {
    PlayerController controller;
    user.selectedCar = 3;
    controller.UpdatePlayer(user, settings);
    auto& car = *controller.playerData->car;
    EXPECT_EQ(car.tag, "Kombat");
    // Damage is included here: with no owned gun to supply it, it takes the start level like the
    // other four.
    for (int level : {car.level.shield, car.level.damage, car.level.motor, car.level.turbo, car.level.rotate})
        EXPECT_EQ(level, 2);
    EXPECT_EQ(car.weapon, Weapon::MiniGun);
    EXPECT_EQ(car.trophies, 0);
    EXPECT_EQ(car.items.roof, "");
    EXPECT_EQ(car.attributes.shield, 0);

    auto kept = controller.playerData->car;
    user.selectedCar = 0;
    controller.UpdateCar(user, settings);
    // Compares pointers, so even an equal new record would fail.
    EXPECT_EQ(controller.playerData->car, kept) << "no car selected: the car stays as it is";
}

TEST_F(Garage, PartBonusesStopAtTheEndOfTheirListAndAtTwelve) {
    UserDataCarItemAttributes attributes;
    // A level-9 part naming two attributes raises only those two.
    PlayerController::UpdateCarAttributesValue(attributes, 9, 0, {"rotate", "rotate"}, 4);
    // The list names rotate twice and both entries count, adding up to 2. The level would allow
    // more, but the list ends there.
    EXPECT_EQ(attributes.rotate, 2);
    // The bonuses are added to the object passed in. Level 3 reaches two entries, as level 4
    // reached three and level 1 none, so the unknown name uses up one and shield is still reached
    // as the second.
    PlayerController::UpdateCarAttributesValue(attributes, 3, 1, {"nitro", "shield"}, 4);
    EXPECT_EQ(attributes.shield, 1) << "an unknown name is skipped";

    UserDataCarCurrentItems items;
    std::vector<std::string> turbo(9, "turbo");
    // Four parts with nine turbo entries each make 36 entries, and their sum must stop at 12.
    for (const char* kind : {"rear", "front", "side", "hood"}) *items.Slot(kind) = Part(20, "x", 9, 10, turbo);
    auto capped = PlayerController::GetAttributes(items, 4);
    EXPECT_EQ(capped.turbo, 12);
    EXPECT_EQ(PlayerController::GetAttributes(UserDataCarCurrentItems{}, 4).turbo, 0);
}

TEST_F(Garage, TheLocalCarFollowsTheCustomisedParts) {
    PlayerController controller;
    controller.UpdatePlayer(user, settings);
    // A copy, so the hood is never written to the save; the local car has to follow the parts it
    // is handed.
    auto items = user.cars[0].items;
    items.hood = Part(30, "Hood_01", 1, 3, {"damage", "damage"});
    controller.UpdateCarItems(items, "hood", "Hood_01");
    EXPECT_EQ(controller.playerData->car->items.hood, "Hood_01");
    EXPECT_GE(controller.playerData->car->attributes.damage, 2);
    controller.UpdateCarItems(items, "spoiler", "X");
    EXPECT_EQ(controller.playerData->car->items.hood, "Hood_01") << "no slot of that name";
}

/// The app's data store and the identity service side by side, as the boot scene holds them.
struct Identity : test::EngineTest, GarageData {
    // Declared first because the two services below are created in it while the members are
    // initialised.
    Scene& boot = OpenScene("Boot");
    DataController& store = boot.CreateRoot("DataController").Add<DataController>();
    PlayerController& players = boot.CreateRoot("PlayerController").Add<PlayerController>();

    Identity() {
        // The store gets copies, so changing the fixture's own settings or user afterwards does
        // not reach it.
        store.settings = std::make_shared<SettingsData>(settings);
        store.user = std::make_shared<UserData>(user);
    }
};

TEST_F(Identity, TheDataStoreRebuildsTheParticipantAndARaceReplyIsCheckedAgainstIt) {
    auto& world = *this;
    ASSERT_EQ(PlayerController::playerController.Get(), &world.players);
    world.store.UpdatePlayer();
    auto player = world.players.GetPlayerData();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->car->tag, "Predator");
    ASSERT_TRUE(PlayerHooks::carId);
    EXPECT_EQ(PlayerHooks::carId(), 2);
    EXPECT_EQ(PlayerHooks::weaponName(), "Shotgun");

    UserDataCar reply;
    reply.id = 3;
    reply.level = {9, 9, 9, 9};
    // The result is an error if there is one, so a false value below means the reply was accepted.
    // The refused reply carries level 9 throughout, so any part of it taken over would show
    // against the 4.
    auto error = world.players.UpdateCarSelected(reply);
    ASSERT_TRUE(error) << "another model than the one raced";
    EXPECT_EQ(error->code, 0);
    EXPECT_EQ(player->car->level.shield, 4) << "nothing changes";
    reply.id = 2;
    reply.weapons = {{7, "Shotgun", {8}, 2}};
    EXPECT_FALSE(world.players.UpdateCarSelected(reply));
    EXPECT_EQ(player->car->level.shield, 9);
    EXPECT_EQ(player->car->level.damage, 8);

    // A second service brought by the next scene leaves the first registered.
    world.boot.CreateRoot("Again").Add<PlayerController>();
    // Gives the newcomer a frame in which it could have replaced the first service.
    world.Frames(1);
    EXPECT_EQ(PlayerController::playerController.Get(), &world.players);
    world.players.ResetPlayerData();
    EXPECT_FALSE(world.players.GetPlayerData());
}

} // namespace
} // namespace gf

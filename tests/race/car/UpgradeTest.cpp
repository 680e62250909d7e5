// A garage level-up on the road: the levels the profile holds after an upgrade build a car that runs faster and
// carries more shield, through the same record the race builds its player's car from.
#include "CarFixture.h"

#include "core/data/DataController.h"
#include "race/car/RaceCarProgress.h"
#include "session/players/PlayerController.h"
#include "support/ShippedCatalogue.h"

namespace gf::test {
namespace {

struct Upgrade : CarTest {
    struct Run {
        float distance = 0;
        float shield = 0;
    };
    /// Eleanor built from `record`, driven for eight seconds on flat ground.
    Run Drive(std::shared_ptr<PlayerDataCar> record) {
        Restart();
        FlatRoad();
        auto root = Content::Get().Instantiate("GameObjects/Cars/Eleanor");
        root->SetPosition(Vec3(0, 1.8f, 0));
        stage->AddRoot(root);
        auto& car = *root->Get<RaceCar>();
        auto player = std::make_shared<PlayerData>();
        player->car = std::move(record);
        car.Setup(RaceCar::Types::Main, player, 0);
        car.ActiveCar();
        Run run;
        run.shield = car.ProgressStatusShield().max;
        Seconds(8);
        run.distance = Body(car).Position().x;
        return run;
    }
};

TEST_F(Upgrade, MotorAndShieldLevelsGainedInTheGarageShowOnTheRoad) {
    auto& store = stage->CreateRoot("DataController").Add<DataController>();
    store.settings = std::make_shared<SettingsData>();
    ASSERT_EQ(ReadShippedCatalogue("cars.json", *store.settings), "");
    store.user = std::make_shared<UserData>();
    store.user->silverCoin = 5000;
    store.user->cards = {20, 20, 20, 20, 20};
    store.user->cars.push_back(UserDataCar{.id = 1, .level = {1, 1, 1, 1}});
    store.user->selectedCar = 1;
    auto before = PlayerController::CreateCarData(*store.user, *store.settings);

    // What the level-ups' replies hand the data store.
    store.UpgradeCar(1, {1, 5, 1, 1}, 400, CardTypes::Motor, 8);
    store.UpgradeCar(1, {5, 5, 1, 1}, 400, CardTypes::Shield, 8);
    EXPECT_EQ(store.user->silverCoin, 4200);
    EXPECT_EQ(store.user->cards.motor, 12);
    auto after = PlayerController::CreateCarData(*store.user, *store.settings);
    ASSERT_EQ(after->tag, "Eleanor");
    ASSERT_EQ(after->level.motor, 5);

    Run slow = Drive(before), fast = Drive(after);
    EXPECT_GT(fast.distance, slow.distance * 1.05f) << "slow " << slow.distance << ", fast " << fast.distance;
    EXPECT_GT(fast.shield, slow.shield);
}

} // namespace
} // namespace gf::test

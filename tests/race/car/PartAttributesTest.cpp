// What a fitted part's levels do to a car on real physics: the shipped catalogue's part, its bonus summed as
// the race sums it for the player, and Eleanor driving on the flat with it.
#include "CarFixture.h"

#include "core/data/utilities/CarsUtilities.h"
#include "session/players/PlayerController.h"
#include "support/ShippedCatalogue.h"

namespace gf::test {
namespace {

struct PartAttributes : CarTest {
    void SetUp() override {
        ASSERT_EQ(ReadShippedCatalogue("cars.json", settings), "");
        ASSERT_EQ(ReadShippedCatalogue("parts.json", settings), "");
        catalogue = CarsUtilities::PopulateItems(settings.cars, *settings.carsItems, settings.carsItemsTypes);
    }

    /// The catalogue part of Eleanor of that kind and style.
    std::shared_ptr<const CarItem> Part(const std::string& kind, const std::string& style) {
        for (auto& item : catalogue)
            if (item->type.name == kind && item->style == style && item->car && item->car->tag == "Eleanor")
                return item;
        return nullptr;
    }

    UserDataCarItemAttributes Fitted(const std::shared_ptr<const CarItem>& part, int level) {
        UserDataCarCurrentItems items;
        UserDataCarItem fitted;
        fitted.itemId = part->id;
        fitted.carId = part->car->id;
        fitted.level = level;
        fitted.item = part;
        *items.Slot(part->type.name) = fitted;
        return PlayerController::GetAttributes(items, int(settings.carItems.buyRarities.size()));
    }

    /// How far Eleanor drives on the flat in `seconds` once she has had 6 s to reach her cruise.
    float Distance(const UserDataCarItemAttributes& attributes, float seconds) {
        Restart();
        FlatRoad();
        auto player = Driver();
        player->car->attributes = attributes;
        auto root = Content::Get().Instantiate("GameObjects/Cars/Eleanor");
        root->SetPosition(Vec3(0, 1.8f, 0));
        stage->AddRoot(root);
        auto& car = *root->Get<RaceCar>();
        car.Setup(RaceCar::Types::Main, player, 0);
        car.ActiveCar();
        Seconds(6);
        float start = Body(car).Position().x;
        Seconds(seconds);
        return Body(car).Position().x - start;
    }

    SettingsData settings;
    CarItemCatalogue catalogue;
};

TEST_F(PartAttributes, AnUpgradedHoodDrivesTheCarFartherThanTheSameHoodUnupgraded) {
    auto hood = Part("hood", "Hood_01");
    ASSERT_TRUE(hood);
    ASSERT_TRUE(hood->hasLevel);
    UserDataCarItemAttributes stock = Fitted(hood, 1), upgraded = Fitted(hood, 3);
    EXPECT_EQ(stock.motor, 0) << "a part at level 1 adds nothing";
    ASSERT_GT(upgraded.motor, 0) << "the hood's steps raise the motor";

    float slow = Distance(stock, 6);
    float fast = Distance(upgraded, 6);
    EXPECT_GT(fast, slow * 1.01f) << "stock " << slow << ", upgraded " << fast;
}

TEST_F(PartAttributes, EachStepOfTheShippedPartsNamesAnAttributeTheCarReads) {
    // A step whose name is no attribute would cost the player an upgrade and change nothing.
    UserDataCarItemAttributes probe;
    for (auto& item : catalogue) {
        if (!item->hasLevel) continue;
        EXPECT_EQ(item->attributes.size(), 3u) << "part " << item->id << ": one attribute per upgrade step";
        for (auto& name : item->attributes)
            EXPECT_NE(probe.Field(name), nullptr) << "part " << item->id << ": " << name;
    }
}

} // namespace
} // namespace gf::test

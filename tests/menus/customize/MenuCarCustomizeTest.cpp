// The shipped menu scene's customisation screen over the shipped part catalogue, headless on the virtual clock:
// the cards a tab lists, what a part chosen and left does to the car the next race builds, the upgrade cap of
// the scene's colour table, and profiles holding parts and slots the catalogue does not know.

#include "menus/customize/MenuCarCustomize.h"
#include "core/data/DataController.h"
#include "core/services/CommandLine.h"
#include "core/storage/Storage.h"
#include "engine/app/Application.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "menus/common/MenuStorage.h"
#include "menus/customize/MenuCarCustomizeCurrentItem.h"
#include "menus/customize/MenuCarCustomizeList.h"
#include "menus/hub/MenuMain.h"
#include "race/util/LayerUtilities.h"
#include "session/players/PlayerController.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace gf {
namespace {

// Eleanor's hoods in the shipped catalogue: the stock one (rarity 1, for sale), Hood_01 (rarity 2) and Hood_02
// (rarity 3, rewards only).
constexpr int kEleanor = 1, kHoodType = 10, kStockHood = 28, kHood01 = 29, kFront01 = 14, kUnknown = 9999;

UserDataCarItem Owned(int itemId, int level, int amount) {
    UserDataCarItem part;
    part.itemId = itemId;
    part.carId = kEleanor;
    part.level = level;
    part.amount = amount;
    return part;
}

class MenuCustomize : public ::testing::Test, protected test::HeadlessGame {
protected:
    void SetUp() override {
        ASSERT_EQ(Open("customize", [&](Scene& kept) { kept.CreateRoot("Storage").Add<Storage>().LoadGameData(); }),
                  "");
        ASSERT_EQ(test::ReadShippedCatalogue("parts.json", *data->settings), "");
        auto& settings = *data->settings;
        data->carItems = CarsUtilities::PopulateItems(settings.cars, *settings.carsItems, settings.carsItemsTypes);
        data->user = std::make_shared<UserData>();
        data->user->username = "Vanguard";
        UserDataCar car{.id = kEleanor};
        car.loadAllItems = true;
        car.allItems.emplace();
        car.allItems->hood = std::vector<UserDataCarItem>{Owned(kHood01, 3, 8), Owned(kUnknown, 2, 5)};
        car.allItems->front = std::vector<UserDataCarItem>{Owned(kFront01, 4, 30)};
        // A slot holding a part the catalogue has never heard of.
        car.items.roof = Owned(kUnknown, 1, 0);
        data->user->cars.push_back(car);
        data->user->selectedCar = kEleanor;
        CarsUtilities::PopulateUserCarItems(data->carItems, *data->user->cars[0].allItems);
        players->UpdatePlayer(*data->user, settings);

        ASSERT_TRUE(app->GetWorld().LoadSceneNow("Menu"));
        Run(1.5);
        ASSERT_TRUE(MenuMain::data && MenuCarCustomize::data && MenuStorage::data);
        MenuStorage::data->Setup();
        // A reward brought the hood; the player has not looked at it yet.
        MenuStorage::data->AddItem(kEleanor, kHoodType, kHood01);
        MenuMain::data->GoToCarInventaryInterface();
        Run(1.5);
    }
    void TearDown() override { Close(); }

    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) app->Step(1.0 / 60);
    }
    MenuCarCustomize& screen() { return *MenuCarCustomize::data; }
    UserDataCar& car() { return data->user->cars[0]; }
    void OpenTab(const std::string& kind) {
        screen().SelectCategory(kind);
        Run(1);
    }
    /// The card at a place in the open tab.
    MenuCarCustomizeItem& Card(int place) {
        auto& rows = screen().listScript->itemsObj;
        if (place >= int(rows.size())) throw std::runtime_error("no card " + std::to_string(place));
        return *rows[std::size_t(place)];
    }
    static bool Shown(const Ref<Node>& obj) { return obj && obj->ActiveSelf(); }
    static Node& Child(MenuCarCustomizeItem& card, const std::string& path) { return *card.node().Find(path); }
};

TEST_F(MenuCustomize, ATabListsTheEmptyPartThenThisCarsPartsWithTheirLevelsStepsAndPrices) {
    OpenTab("hood");
    ASSERT_EQ(screen().listScript->itemsObj.size(), 4u) << "the empty part and Eleanor's three hoods";
    MenuCarCustomizeItem& empty = Card(0);
    EXPECT_EQ(empty.itemData.item->id, 0);
    EXPECT_TRUE(empty.itemData.hasItem && empty.itemData.equiped) << "an empty slot is the empty part, fitted";
    EXPECT_FALSE(empty.costData);

    MenuCarCustomizeItem& stock = Card(1);
    EXPECT_EQ(stock.itemData.item->id, kStockHood);
    ASSERT_TRUE(stock.costData);
    EXPECT_EQ(stock.silverText->Text(), "800");
    EXPECT_TRUE(stock.silverText->node().Parent()->ActiveSelf());
    // Three buy rarities: a part of rarity 1 counts double on its last step only.
    EXPECT_FALSE(Child(stock, "Steps/Step1/Double").ActiveSelf());
    EXPECT_FALSE(Child(stock, "Steps/Step2/Double").ActiveSelf());
    EXPECT_TRUE(Child(stock, "Steps/Step3/Double").ActiveSelf());

    MenuCarCustomizeItem& owned = Card(2);
    EXPECT_EQ(owned.itemData.item->id, kHood01);
    EXPECT_EQ(owned.levelText->Text(), "3");
    ASSERT_TRUE(owned.upgradeData) << "level 3 of a five-colour table has a next step";
    EXPECT_EQ(owned.upgradeData->upgradeAmount, data->settings->carItems.upgradeLevels[2].upgradeAmount);
    EXPECT_TRUE(Shown(owned.upgradeObj)) << "eight duplicates are exactly enough";
    EXPECT_EQ(Child(owned, "Steps/Step2").Get<CanvasGroup>()->alpha, 1.0f) << "reached";
    EXPECT_EQ(Child(owned, "Steps/Step3").Get<CanvasGroup>()->alpha, 0.5f) << "the next level's";
    EXPECT_FALSE(owned.costData);

    EXPECT_TRUE(Shown(Card(3).blockedObj)) << "not owned and not for sale";
    EXPECT_EQ(screen().currentItemScript->status, MenuCarCustomizeCurrentItem::Status::None)
        << "the empty part, chosen as the fitted one, offers nothing";

    OpenTab("front");
    MenuCarCustomizeItem& top = Card(2);
    EXPECT_EQ(top.itemData.level, 4);
    EXPECT_FALSE(top.upgradeData) << "level 4 is the cap of five colours";
    EXPECT_FALSE(top.cardsFillScript->node().ActiveSelf());
}

TEST_F(MenuCustomize, AnOwnedPartChosenIsFittedOnLeavingTheTabAndTheNextRaceWearsIt) {
    OpenTab("hood");
    Card(2).Click();
    EXPECT_EQ(screen().currentItemScript->status, MenuCarCustomizeCurrentItem::Status::Upgrade);
    EXPECT_FALSE(car().items.Equipped("hood")) << "only chosen so far";
    OpenTab("wheel");
    ASSERT_TRUE(car().items.Equipped("hood"));
    EXPECT_EQ(car().items.Equipped("hood")->itemId, kHood01);
    EXPECT_EQ(data->carChangeItems, std::vector<std::string>{"hood"});

    // A part not owned is only tried on: leaving takes it off again.
    Card(1).Click();
    OpenTab("hood");
    EXPECT_FALSE(car().items.Equipped("wheel"));
    ASSERT_EQ(screen().listScript->items.size(), 4u);
    EXPECT_TRUE(screen().listScript->items[2].equiped);

    MenuMain::data->Back();
    Run(1);
    // What a race start builds the player's car from.
    players->UpdatePlayer(*data->user, *data->settings);
    ASSERT_TRUE(players->playerData && players->playerData->car);
    EXPECT_EQ(players->playerData->car->items.hood, "Hood_01");
    EXPECT_EQ(players->playerData->car->items.wheel, "");
    EXPECT_GT(players->playerData->car->attributes.motor, 0) << "level 3 of a motor part";

    // The empty part chosen and left empties the slot.
    MenuMain::data->GoToCarInventaryInterface();
    Run(1.5);
    OpenTab("hood");
    Card(0).Click();
    OpenTab("wheel");
    EXPECT_FALSE(car().items.Equipped("hood"));
    ASSERT_TRUE(car().items.hood);
    EXPECT_EQ(car().items.hood->itemId, 0);
}

TEST_F(MenuCustomize, AnOpeningThatEndsAfterThePlayerLeftBuildsNothingBehindTheGarage) {
    MenuMain::data->Back();
    Run(1);
    ASSERT_EQ(MenuMain::data->interfaceMenu, MenuInterfaces::Garage);
    ASSERT_TRUE(screen().listScript->items.empty());
    // The opening's wait (or its part fetch) ends with the player already back in the garage.
    screen().StartTask(screen().SetCar(kEleanor));
    Run(1);
    EXPECT_TRUE(screen().listScript->items.empty());
    EXPECT_EQ(screen().categoriesScript->categorySelected.Get(), nullptr);
    EXPECT_EQ(screen().currentItemScript->status, MenuCarCustomizeCurrentItem::Status::None);
}

TEST_F(MenuCustomize, ANewPartIsMarkedOnItsCardAndTabUntilTapped) {
    auto* hoodTab = screen().categoriesItems.back().Get();
    ASSERT_EQ(hoodTab->categoryName, "hood");
    EXPECT_TRUE(hoodTab->isNewItem);
    EXPECT_FALSE(screen().categoriesItems.front()->isNewItem) << "no new wheel";
    OpenTab("hood");
    EXPECT_TRUE(Shown(Card(2).newObj));
    EXPECT_FALSE(Shown(Card(1).newObj)) << "a part not owned is never new";
    Card(2).Click();
    EXPECT_FALSE(Shown(Card(2).newObj));
    EXPECT_FALSE(MenuStorage::data->HasNewItem(kEleanor, kHoodType, kHood01));
    EXPECT_FALSE(hoodTab->isNewItem) << "the kind has no new part left";
}

TEST_F(MenuCustomize, PartsAndSlotsTheCatalogueDoesNotKnowAreLeftOutAndNothingBreaks) {
    OpenTab("hood");
    for (auto& row : screen().listScript->items) EXPECT_NE(row.item->id, kUnknown);
    OpenTab("roof");
    ASSERT_FALSE(screen().listScript->items.empty());
    EXPECT_FALSE(screen().listScript->items[0].equiped) << "the slot holds something, though nothing known";
    EXPECT_EQ(screen().GetEquipedItem(), nullptr);
    Card(1).Click();
    OpenTab("wheel");
    EXPECT_EQ(car().items.roof->itemId, kUnknown) << "a part only tried on leaves the slot as it was";
}

} // namespace
} // namespace gf

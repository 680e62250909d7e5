// The store page in the shipped menu scene, on the shipped catalogue's fixed rows and on rotating offers made
// here: which offers get tiles and where, the starter chest, prices and badges, sold-out and short-of-coins
// taps, the row scroll, and offers running out on a clock the test moves.

#include "menus/store/MenuStore.h"
#include "core/data/DataController.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/data/utilities/DateUtilities.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "menus/alerts/MenuAlertNotEnough.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/store/MenuStoreItem.h"
#include "support/ShippedCatalogue.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace gf {
namespace {

// Drives the store page through real frames and reads back the tiles it built. Each test hands
// Open a callback that fills the shop's offers and the player's record before Open runs its
// frames, so the page is first built from the test's own data. Offer dates come from At and the
// game's present comes from the fixture's `now`, so raising `now` is what makes an offer run out.
// Taps and page rebuilds take effect over later frames, so tests run some frames between an action
// and the check on its result.
constexpr int64_t kHour = 3'600'000;
// Falls in March 2030, and offers are dated relative to it, so results do not depend on the day
// the tests run.
constexpr int64_t kStart = 1'900'000'000'000; // the test's "now", in Unix milliseconds

// Writes the moment in the same text form the offers carry, so At(kStart + kHour) gives an offer
// that ends one hour after the test begins.
std::string At(int64_t ms) {
    return DateUtilities::FormatDate(DateTime(std::chrono::milliseconds(ms)));
}

// The default price of 300 silver is one coin more than the 299 that Open gives the player, so a
// plain Offer cannot be afforded unless a test raises the coins. The id is used for changeableId
// too. Details are filled for cards and chests alone; a car_item needs its own set by the test.
SettingsDataStoreItem Offer(const std::string& type, int id, std::optional<std::string> expiresAt, int cost = 300,
                            CostType costType = CostType::Silver) {
    SettingsDataStoreItem item;
    item.type = type;
    item.id = id;
    item.changeableId = id;
    item.value = 20;
    item.cost = cost;
    item.costType = costType;
    item.expiresAt = std::move(expiresAt);
    if (type == "card") item.details.card = RewardItemCard{CardTypes::Motor};
    if (type == "chest") item.details.chest = RewardItemChest{2};
    return item;
}

// Holds the scene, the test's clock and the way to reach tiles. `data` is null until Open has made
// the controller, so a test can use it in its callback or after Open, not before.
struct Store : ::testing::Test {
    test::StandaloneScene game;
    int64_t now = kStart;
    DataController* data = nullptr;

    void SetUp() override {
        // The hook reads `now` through the fixture at each call, so a test moves time with a plain
        // addition. It is set before the scene opens, so the first frames already see test time.
        DateUtilities::clock = [this] { return now; };
    }
    void TearDown() override {
        // The scene closes while the hook still works. The hook must then go, because it holds a
        // pointer to this fixture and would outlive it.
        game.Close();
        DateUtilities::clock = nullptr;
    }
    /// Opens the menu with the shipped fixed rows and the rotating offers given; the player has no starter
    /// chest left unless the test gives one.
    void Open(const std::function<void(SettingsDataStore&, UserData&)>& fill) {
        // The running test's name goes into the string passed to the scene, so two tests of this
        // fixture never pass the same one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("store-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        data = &scene.CreateRoot("Data").Add<DataController>();
        data->settings = std::make_shared<SettingsData>();
        // A failed ASSERT returns from the function it stands in, which is why Open has to return
        // void.
        ASSERT_EQ(test::ReadShippedCatalogue("store.json", *data->settings), "");
        data->user = std::make_shared<UserData>();
        // One silver short of Offer's default 300, while the 1000 gold covers the gold prices of
        // 40 and 90 used below.
        data->user->silverCoin = 299;
        data->user->goldCoin = 1000;
        data->user->startChestPurchased = true;
        // Runs after the defaults, so a test can override any of them, and before the first frame,
        // so the page never starts from half-filled data.
        fill(data->settings->store, *data->user);
        game.Frame();
        ASSERT_TRUE(MenuStore::data && MenuMain::data);
        MenuMain::data->StartMainMenu();
        // The limit of 600 frames ends the wait even if the menu's transition never finishes.
        for (int i = 0; i < 600 && MenuMain::data->inTransaction; ++i) game.Frame();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) game.Frame();
    }
    MenuStore& store() { return *MenuStore::data; }
    // Naming the tile class is part of the check: a node that lacks that component fails here. A
    // bad index is reported first, and at() then throws instead of reading past the end.
    template <class T>
    T& Tile(const std::vector<Ref<Node>>& tiles, size_t i) {
        EXPECT_LT(i, tiles.size());
        T* tile = tiles.at(i)->Get<T>();
        EXPECT_NE(tile, nullptr);
        return *tile;
    }
    // Looks at the node's own switch and ignores its parents, so the answer does not depend on
    // whether the page itself is in view. A null Ref counts as not shown.
    static bool Shown(const Ref<Node>& n) { return n && n->ActiveSelf(); }
};

TEST_F(Store, OffersWithoutTemplatesGetNoTileAndDealsFillTheGridInOrder) {
    Open([](SettingsDataStore& s, UserData&) {
        s.dailyDeal.today = {Offer("card", 1, At(kStart - kHour))}; // over: the next set shows
        // Seven offers leave four tiles: 11, 14, 16 and 17. Offer 12 is silver, 13 an unknown type
        // and 15 a custom offer with no template.
        s.dailyDeal.next = {Offer("card", 11, At(kStart + kHour)),   Offer("silver", 12, At(kStart + kHour)),
                            Offer("bogus", 13, At(kStart + kHour)),  Offer("chest", 14, At(kStart + kHour)),
                            Offer("custom", 15, At(kStart + kHour)), Offer("gold", 16, At(kStart + kHour)),
                            Offer("card", 17, At(kStart + kHour))};
        s.specialOffer.today = {Offer("chest", 21, "soon")}; // unreadable: counts as over
        s.specialOffer.next = {Offer("chest", 22, std::nullopt, 90, CostType::Gold)};
    });
    ASSERT_EQ(store().dailyDealsItems.size(), 4u) << "silver, unknown kinds and an unknown custom get no tile";
    // Three tiles share the top row, 385 apart, and the fourth starts a second row 319 lower.
    // Places go by tiles made, not by offers listed: offer 14 is fourth in the list but takes the
    // second place.
    const Vec2 grid[] = {{-252, 185}, {133, 185}, {518, 185}, {-338, -134}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(store().dailyDealsItems[i]->Get<RectTransform>()->at, grid[i]) << i;
    EXPECT_EQ(Tile<MenuStoreItemCard>(store().dailyDealsItems, 0).item.id, 11);
    EXPECT_EQ(Tile<MenuStoreItemChest>(store().dailyDealsItems, 1).item.id, 14);
    EXPECT_EQ(Tile<MenuStoreItemGold>(store().dailyDealsItems, 2).item.id, 16);

    ASSERT_EQ(store().specialOfferItems.size(), 1u);
    auto& offer = Tile<MenuStoreItemChest>(store().specialOfferItems, 0);
    EXPECT_EQ(offer.item.id, 22);
    // True means the offer still stands, so the same answer is expected again after the clock has
    // moved 1000 hours.
    EXPECT_TRUE(offer.CheckExpiresAt()) << "an offer without a date never expires";
    now += 1000 * kHour;
    EXPECT_TRUE(offer.CheckExpiresAt());
}

TEST_F(Store, TheStarterChestTakesTheOfferSlotWhileItMayBeTaken) {
    Open([](SettingsDataStore& s, UserData& user) {
        // Both conditions are set for the starter chest: it has not been bought, and its time ends
        // 48 hours from now.
        user.startChestPurchased = false;
        user.startChestExpiration = At(kStart + 48 * kHour);
        // A valid offer that would fill the slot by itself. Its id, 21, turns up once the starter
        // chest steps aside.
        s.specialOffer.today = {Offer("card", 21, At(kStart + kHour))};
    });
    ASSERT_EQ(store().specialOfferItems.size(), 1u);
    auto& start = Tile<MenuStoreItemChest>(store().specialOfferItems, 0);
    EXPECT_EQ(start.item.id, store().store.start[0].id);
    // The tile is not a plain copy of the catalogue row: its changeableId is -1 and its end date
    // comes from the player's record.
    EXPECT_EQ(start.item.changeableId, -1);
    EXPECT_EQ(start.item.expiresAt, At(kStart + 48 * kHour));

    // With two starter offers the normal special offer shows.
    store().store.start.push_back(store().store.start[0]);
    // Makes the slot choose again now that `start` holds two entries; the new tile is read two
    // frames later.
    store().ExpireSpecialOffer();
    Run(2);
    ASSERT_EQ(store().specialOfferItems.size(), 1u);
    EXPECT_EQ(Tile<MenuStoreItemCard>(store().specialOfferItems, 0).item.id, 21);
}

TEST_F(Store, TilesShowThePriceTheyChargeTheirDiscountAndWhenTheyAreSoldOut) {
    Open([](SettingsDataStore& s, UserData& user) {
        auto bought = Offer("card", 17, At(kStart + kHour));
        auto whole = Offer("chest", 18, At(kStart + kHour), 90, CostType::Gold);
        whole.discount = 1;
        auto quarter = Offer("chest", 19, At(kStart + kHour), 90, CostType::Gold);
        quarter.discount = 0.25f;
        s.dailyDeal.today = {bought, whole, quarter};
        // Offer gave this card 17 as both id and changeableId, so the record matches whichever of
        // the two is compared.
        user.storeItemsBought = {17};
    });
    // The gold row's tiles charge silver and say so.
    auto& gold = *store().goldItems[1]->Get<MenuStoreItemGold>();
    // The expected price is read from the catalogue, so the check holds when the shipped price
    // changes.
    EXPECT_EQ(gold.costText->Text(), std::to_string(store().store.gold[1].cost));
    EXPECT_EQ(gold.silverCost, store().store.gold[1].cost);
    EXPECT_TRUE(Shown(gold.silverIconObj));
    EXPECT_FALSE(Shown(gold.goldIconObj));
    // The row's first tile is the free one: it shows its free mark in place of a price.
    auto& free = *store().goldItems[0]->Get<MenuStoreItemGold>();
    EXPECT_TRUE(Shown(free.freeObj));
    EXPECT_FALSE(Shown(free.costObj));

    // The badge shows whole percents, and a half goes down here: 0.125 is 12.5 percent and reads
    // "-12%", not "-13%".
    struct Case {
        float discount;
        const char* text;
    } cases[] = {{0.125f, "-12%"}, {0.25f, "-25%"}, {0.15f, "-15%"}, {1, "-100%"}};
    for (const auto& c : cases) EXPECT_EQ(MenuStoreItem::DiscountText(c.discount), c.text);
    // The cost already has the discount taken off, so the full price is cost / (1 - discount): 90
    // / 0.75 = 120. A discount of 1 would divide by zero, so there is no full price to give.
    EXPECT_EQ(MenuStoreItem::FullPrice(90, 0.25f), 120);
    EXPECT_EQ(MenuStoreItem::FullPrice(90, 1), std::nullopt);

    auto& whole = Tile<MenuStoreItemChest>(store().dailyDealsItems, 1);
    EXPECT_FALSE(whole.fullGoldValueText->node().ActiveSelf()) << "a discount of 1 strikes no price";
    EXPECT_EQ(whole.discountObj->Children().front()->Get<Label>()->Text(), "-100%");
    auto& quarter = Tile<MenuStoreItemChest>(store().dailyDealsItems, 2);
    EXPECT_TRUE(quarter.fullGoldValueText->node().ActiveSelf());
    EXPECT_EQ(quarter.fullGoldValueText->Text(), "120");

    auto& sold = Tile<MenuStoreItemCard>(store().dailyDealsItems, 0);
    EXPECT_TRUE(sold.alreadyBought);
    EXPECT_TRUE(Shown(sold.soldOutObj));
    EXPECT_FALSE(Shown(sold.glowObj));
    EXPECT_FALSE(Shown(quarter.soldOutObj));
    EXPECT_TRUE(Shown(quarter.glowObj));
    // The card costs 300 and the player has 299, so an unsold tile would raise the alert and start
    // the scroll. That makes the still page below a real sign that the tap was ignored.
    sold.Click();
    Run(20);
    EXPECT_FALSE(store().silverScrollMoving) << "a sold-out tile does nothing, not even the short-of-silver alert";
}

TEST_F(Store, OneCoinShortTheAlertShowsAndThePageScrollsToThatRow) {
    Open([](SettingsDataStore& s, UserData&) { s.dailyDeal.today = {Offer("card", 31, At(kStart + kHour), 300)}; });
    MenuMain::data->GoToStore();
    Run(60);
    ASSERT_TRUE(store().storeOpen);
    // This type starts no scroll. The check that follows also shows that neither flag was set
    // beforehand, so the movement seen later comes from the tap.
    store().ScrollToType("cards");
    EXPECT_FALSE(store().silverScrollMoving || store().goldScrollMoving);

    Tile<MenuStoreItemCard>(store().dailyDealsItems, 0).Click();
    EXPECT_EQ(MenuAlert::data->messageLocalizeStringEvent->Entry().key, "notenough-silver");
    // The same alert later says a request failed, in its own words.
    MenuAlert::data->Active("");
    EXPECT_EQ(MenuAlert::data->messageLocalizeStringEvent->Entry(), (StringRef{"Menu", "alert-default"}));
    // The scroll began with the tap and carries on after the alert has been closed.
    MenuAlert::data->Close();
    EXPECT_TRUE(store().silverScrollMoving);
    auto& content = *store().scrollContent;
    Run(600);
    EXPECT_FALSE(store().silverScrollMoving) << "the scroll stops near the row";
    // The content moves left to bring a row into view, so its x ends near the row's position
    // negated. For a row at 1200, any stop from -1250 to -1150 passes.
    EXPECT_LE(std::abs(content.at.x + store().silverPostion), 50);
    float stopped = content.at.x;
    Run(30);
    EXPECT_EQ(content.at.x, stopped);

    // The gold row lies at the page's end: the scroll stops where the end comes into view.
    store().ScrollToGold();
    Run(600);
    EXPECT_FALSE(store().goldScrollMoving);
    // The furthest the content can move is its width less the width of the view. With content 5000
    // wide, a view of 2000 and a row at 3400, the stop is expected near -3000, not -3400.
    float range = content.LocalRect().width - store().scrollRect->node().Get<RectTransform>()->LocalRect().width;
    EXPECT_LE(std::abs(content.at.x + std::min(store().goldPostion, range)), 50);
}

TEST_F(Store, OffersRunOutOnTheClock) {
    Open([](SettingsDataStore& s, UserData& user) {
        // Plenty of silver, so the tap further down can fail on the offer's date but not on its
        // price.
        user.silverCoin = 5000;
        s.dailyDeal.today = {Offer("card", 41, At(kStart + kHour)), Offer("card", 42, At(kStart + kHour))};
        s.dailyDeal.next = {Offer("chest", 43, At(kStart + 25 * kHour))};
        s.specialOffer.today = {Offer("card", 44, At(kStart + 1500))};
        s.specialOffer.next = {Offer("gold", 45, At(kStart + 200 * kHour))};
    });
    // The store has to be open here, because the swap of the special offer is animated in the open
    // store.
    MenuMain::data->GoToStore();
    Run(60);
    // These references turn false once their nodes are destroyed, which is how the test sees the
    // old tiles go.
    Ref<Node> oldDeal = store().dailyDealsItems[0];
    Ref<Node> oldOffer = store().specialOfferItems[0];

    // One step takes both deals and the special offer past their ends, while the next sets still
    // have hours to run. The clock is not moved again, so the wait that follows passes in frames
    // alone.
    now += kHour + 1000;
    // A deal tapped after its end buys nothing: the grid is built again from the next set.
    Tile<MenuStoreItemCard>(store().dailyDealsItems, 0).Click();
    Run(3);
    EXPECT_FALSE(oldDeal) << "the old tiles are gone";
    ASSERT_EQ(store().dailyDealsItems.size(), 1u);
    EXPECT_EQ(Tile<MenuStoreItemChest>(store().dailyDealsItems, 0).item.id, 43);

    // The offer's countdown ends and waits its two seconds; the open store then animates the old tile out.
    int frames = 0;
    // Stops at the first frame in which the tile has begun to shrink, or when it is gone, or after
    // 600 frames.
    while (oldOffer && oldOffer->localScale.x == 1 && frames < 600) {
        game.Frame();
        ++frames;
    }
    // Tells the ways out of the loop apart: a tile removed without an animation would leave this
    // reference empty.
    ASSERT_TRUE(oldOffer) << "the old offer shrinks away before it goes";
    // At 60 frames a second, 120 frames make up the two seconds of waiting.
    EXPECT_GT(frames, 120) << "not before its end and the wait after";
    Run(60);
    EXPECT_FALSE(oldOffer);
    ASSERT_EQ(store().specialOfferItems.size(), 1u);
    EXPECT_EQ(Tile<MenuStoreItemGold>(store().specialOfferItems, 0).item.id, 45);
    Run(30);
    EXPECT_FLOAT_EQ(store().specialOfferItems[0]->localScale.x, 1) << "and the new one comes in";
}

TEST_F(Store, TheNotEnoughAlertOfAnotherScreenLeadsToTheRowOfWhatIsMissing) {
    Open([](SettingsDataStore&, UserData&) {});
    // Starts from the garage, so the alert has to change the screen as well as scroll the page.
    MenuMain::data->GoToGarage();
    Run(60);
    // The first argument names the coin that is missing, and the page is expected to end at that
    // coin's row.
    MenuAlertNotEnough::data->ShowAlert("gold", "car-buy", "");
    Run(20);
    MenuAlertNotEnough::data->NotEnoughClick();
    // Covers both the change to the store and the scroll that follows it.
    Run(600);
    EXPECT_EQ(MenuMain::data->interfaceMenu, MenuInterfaces::Store);
    EXPECT_TRUE(store().storeOpen);
    float range =
        store().scrollContent->LocalRect().width - store().scrollRect->node().Get<RectTransform>()->LocalRect().width;
    EXPECT_LE(std::abs(store().scrollContent->at.x + std::min(store().goldPostion, range)), 50);
}

TEST_F(Store, APartOfACarThePlayerLacksSaysSoUntilTheCarIsTheirs) {
    Open([](SettingsDataStore& s, UserData&) {
        auto part = Offer("car_item", 51, At(kStart + kHour), 40, CostType::Gold);
        // A part the catalogue does not know is offered all the same, without a picture.
        part.details.carItem = RewardItemCarItem{987654, 2, 3};
        s.dailyDeal.today = {part};
    });
    auto& tile = Tile<MenuStoreItemCarItem>(store().dailyDealsItems, 0);
    EXPECT_EQ(tile.carItem, nullptr);
    // The caption is the text's parent node. The pointer is kept and read again later, so this
    // test relies on the tile not being rebuilt in between.
    Node* caption = tile.unavailableCarLocalizeStringEvent->node().Parent();
    EXPECT_TRUE(caption->ActiveSelf());
    EXPECT_EQ(tile.goldCostText->Text(), "40");

    // The car arrives after the tile was built. The caption is checked again once the store has
    // been opened.
    data->user->cars.push_back(UserDataCar{});
    data->user->cars.back().id = 2;
    MenuMain::data->GoToStore();
    Run(30);
    EXPECT_FALSE(caption->ActiveSelf()) << "opening the store looks again";
}

TEST_F(Store, APartDealShowsThePartsLevelStepsAsItsCardDoes) {
    // `data` is still null when this callback is created. It captures the fixture, not the
    // pointer, and Open sets `data` before calling it.
    Open([this](SettingsDataStore& s, UserData&) {
        ASSERT_EQ(test::ReadShippedCatalogue("cars.json", *data->settings), "");
        ASSERT_EQ(test::ReadShippedCatalogue("parts.json", *data->settings), "");
        auto& settings = *data->settings;
        // The tile looks its part up in this list, so it has to be built before the first frame.
        // Both catalogue files must have been read by then.
        data->carItems = CarsUtilities::PopulateItems(settings.cars, *settings.carsItems, settings.carsItemsTypes);
        // A wheel of rarity 2 at level 3, with three buy rarities: two steps reached, the last two worth double.
        auto part = Offer("car_item", 52, At(kStart + kHour), 40, CostType::Gold);
        // Part 2 of car 1 at level 3. Unlike the part in the test above, this one is in the
        // catalogue, so the tile finds it.
        part.details.carItem = RewardItemCarItem{2, 1, 3};
        s.dailyDeal.today = {part};
    });
    auto& tile = Tile<MenuStoreItemCarItem>(store().dailyDealsItems, 0);
    ASSERT_NE(tile.carItem, nullptr);
    ASSERT_EQ(tile.carItem->attributes.size(), 3u);
    ASSERT_TRUE(tile.details);
    const auto& steps = tile.details->attributes;
    ASSERT_EQ(steps.size(), 3u);
    // A level of 3 means two steps were taken from level 1, so two steps are fully opaque and the
    // third is at half strength. Both values are exact in a float, so plain equality works.
    const float alpha[] = {1, 1, 0.5f};
    // The doubled steps are counted from the end: with three steps and the last two doubled, the
    // first stays single. The third is doubled though not yet reached, so the two marks are
    // independent.
    const bool doubled[] = {false, true, true};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Node& step = steps[i]->node();
        EXPECT_TRUE(step.ActiveSelf()) << "step " << i;
        EXPECT_TRUE(static_cast<bool>(steps[i]->sprite)) << "step " << i;
        ASSERT_NE(step.Get<CanvasGroup>(), nullptr);
        EXPECT_EQ(step.Get<CanvasGroup>()->alpha, alpha[i]) << "step " << i;
        ASSERT_FALSE(step.Children().empty());
        // The first child of a step is its mark for double worth.
        EXPECT_EQ(step.Children().front()->ActiveSelf(), doubled[i]) << "step " << i;
    }
}

} // namespace
} // namespace gf

// The garage in the shipped menu scene with the shipped catalogue: paging the carousel, what each car's status
// shows, the free upgrade's pick and the level-up pop-up's figures.

#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/services/CommandLine.h"
#include "core/ui/SkewedImage.h"
#include "engine/app/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/time/Time.h"
#include "engine/ui/Layout.h"
#include "menus/garage/MenuBuyCar.h"
#include "menus/garage/MenuCarSelection.h"
#include "menus/garage/MenuCarSelectionUtilities.h"
#include "menus/garage/MenuCarStats.h"
#include "menus/garage/MenuCarStatsLevelUp.h"
#include "menus/hub/MenuMain.h"
#include "menus/showcase/MenuMainCar.h"
#include "menus/wallet/MenuMoney.h"
#include "race/car/RaceCar.h"
#include "race/util/LayerUtilities.h"
#include "session/players/PlayerController.h"
#include "support/GameClient.h"
#include "support/HeadlessGame.h"
#include "support/HttpListener.h"

#include <chrono>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace gf {
namespace {

// Runs the garage headless on a hand-made profile, stepping frames itself and reading the results
// from the menu's static instances and the shared profile. SetUp opens the game and fills the
// purse, the cars and the selection before any scene loads, because the menu reads them as it
// starts. Most tests then enter through OpenGarage, act on the carousel, the stats or a pop-up,
// and let time pass with Run. Run follows the engine's clock, while Until follows the wall clock
// for replies that cross a real socket.
class MenuGarage : public ::testing::Test, protected test::HeadlessGame {
protected:
    void SetUp() override {
        ASSERT_EQ(Open("garage"), "");
        data->user = std::make_shared<UserData>();
        data->user->username = "Vanguard";
        data->user->silverCoin = 6000;
        data->user->goldCoin = 300;
        // Owned: Eleanor and the Sand Shark. Unlocked to buy: the Bulwark (silver) and the Jitterbug (gold).
        for (int id : {1, 2}) data->user->cars.push_back(UserDataCar{.id = id, .level = {1, 1, 1, 1}});
        data->user->carsUnlocked = {3, 4};
        data->user->selectedCar = 1;
        players->UpdatePlayer(*data->user, *data->settings);
    }
    void TearDown() override { Close(); }

    void OpenGarage() {
        ASSERT_TRUE(app->GetWorld().LoadSceneNow("Menu"));
        // The menu's components need some frames to start before their static instances can be
        // checked and the garage entered.
        Run(1.5);
        ASSERT_TRUE(MenuMain::data && MenuCarSelection::data && MenuMainCar::data);
        MenuMain::data->GoToGarage();
        Run(1);
    }
    void Frame() { app->Step(1.0 / 60); }
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) Frame();
    }
    MenuCarSelection& garage() { return *MenuCarSelection::data; }
    RaceCar* Shown() { return MenuMainCar::data->RaceCarScript(); }
    float ShownX() { return Shown()->node().Position().x; }
    /// Frames until `done` holds, for requests that go out over a real socket; false after `seconds` of wall time.
    bool Until(const std::function<bool()>& done, double seconds = 5) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the first frame, so one that already holds returns at
        // once without moving the game on.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
        }
        return true;
    }
    /// The price tag shown under the car, or null.
    Node* PriceTag() { return MenuBuyCar::data->currentObj.Get(); }
};

TEST_F(MenuGarage, ArrowsWrapAroundAndTheNewCarEntersFromTheSideOfTheStep) {
    ASSERT_TRUE(app->GetWorld().LoadSceneNow("Menu"));
    Run(1.5);
    // Outside the garage the carousel is not listening.
    garage().ArrowRight();
    EXPECT_EQ(data->user->selectedCar, 1);

    MenuMain::data->GoToGarage();
    Run(1);
    int count = garage().carsOrder.Count();
    ASSERT_EQ(count, 6) << "every authored car has a catalogue row";
    // The resting position is the baseline. Each check compares it with the position straight
    // after the arrow call, before any frame has slid the new car in, so the waits of three
    // seconds between steps matter.
    float x = ShownX();
    // This step goes from index 0 to index 5, so comparing indexes would put the car on the right;
    // the side has to follow the arrow pressed.
    garage().ArrowLeft(); // from the first car to the last
    EXPECT_EQ(data->user->selectedCar, garage().carsOrder.CarIdAt(count - 1));
    EXPECT_LT(ShownX(), x) << "stepping left enters on the left";
    Run(3);
    x = ShownX();
    garage().ArrowRight(); // and back round to the first
    EXPECT_EQ(data->user->selectedCar, 1);
    EXPECT_GT(ShownX(), x) << "stepping right off the end enters on the right";
    // The flag must be down again after a wrapped step, or the direct jumps below would enter from
    // the wrong side.
    EXPECT_FALSE(garage().invertDirection);
    Run(3);
    garage().ArrowChange(3);
    Run(3);
    x = ShownX();
    garage().ArrowChange(1);
    EXPECT_LT(ShownX(), x) << "an earlier car enters on the left";
}

TEST_F(MenuGarage, OnlyASidewaysSwipeAcrossTheMiddleASecondAfterOpeningPagesTheCarousel) {
    OpenGarage();
    // OpenGarage has already run one second inside the garage; this half second takes the test
    // clear of the wait before swipes count.
    Run(0.5);
    auto& input = *InputSystem::Current();
    Vec2 screen = UiLayout::ScreenSize();
    ASSERT_GT(screen.y, 0);
    auto swipe = [&](float height, float dx) {
        // Height is a share of the screen measured from the bottom, so 0.9 lies in the top band
        // and 0.1 in the bottom one.
        Vec2 from{screen.x * 0.6f, screen.y * height};
        input.PointerDown(InputSystem::mousePointer, from);
        // The drag is spread over eight moves with a frame before each, 50 units a move for a
        // swipe of 400, so the input system sees a press, a drag and a release in separate frames.
        for (int i = 1; i <= 8; ++i) {
            Frame();
            input.PointerMove(InputSystem::mousePointer, from + Vec2(dx * float(i) / 8, 0));
        }
        Frame();
        input.PointerUp(InputSystem::mousePointer, from + Vec2(dx, 0));
        Frame();
        Frame();
    };
    // Taken from the carousel's own order, since a car's place there need not match its id.
    int second = garage().carsOrder.CarIdAt(1);
    struct Case {
        float height, dx;
        int carId;
    } cases[] = {
        {0.9f, -400, 1},      // over the top band
        {0.1f, -400, 1},      // over the bottom band
        {0.5f, -80, 1},       // too short to count
        {0.5f, -400, second}, // a left swipe shows the next car
        {0.5f, 400, 1},       // a right swipe the one before
    };
    // The rows share one garage and their order counts: the first three must leave car 1 in place,
    // the fourth moves on to the second car and the fifth comes back from it.
    for (const auto& c : cases) {
        swipe(c.height, c.dx);
        EXPECT_EQ(data->user->selectedCar, c.carId) << "at " << c.height << " by " << c.dx;
        Run(1);
    }
    // Swiping waits a second after it is enabled again.
    garage().ActiveSwipe();
    // The release comes nine frames after the press, about 0.15 seconds, well inside the wait that
    // has just restarted.
    swipe(0.5f, -400);
    EXPECT_EQ(data->user->selectedCar, 1);
}

TEST_F(MenuGarage, EachCarShowsWhetherItIsOwnedForSaleOrLockedAndLeavingBringsTheOwnedOneBack) {
    OpenGarage();
    EXPECT_EQ(garage().carStatus, MenuCarSelection::UserCarStatus::Available);
    EXPECT_EQ(PriceTag(), nullptr);
    // The argument is a position in the carousel, not a car id; position 1 holds car 2.
    garage().ArrowChange(1); // the Sand Shark, owned
    EXPECT_EQ(garage().carStatus, MenuCarSelection::UserCarStatus::Available);
    EXPECT_EQ(garage().lastCarIdActive, 2);

    struct Case {
        int carId;
        MenuCarSelection::UserCarStatus status;
        const char* tag;  // the price tag's node, or none
        const char* cost; // the price it shows
        bool affordable;
    } cases[] = {
        {3, MenuCarSelection::UserCarStatus::Unlocked, "Silver", "15000", false},
        {4, MenuCarSelection::UserCarStatus::Unlocked, "Gold", "250", true},
        {5, MenuCarSelection::UserCarStatus::Blocked, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        // Translates the id into its carousel position, which is what ArrowChange expects.
        garage().ArrowChange(garage().carsOrder.IndexOf(c.carId));
        Run(0.5);
        EXPECT_EQ(data->user->selectedCar, c.carId) << "browsing selects the car shown";
        EXPECT_EQ(garage().carStatus, c.status) << c.carId;
        Node* tag = PriceTag();
        if (!c.tag) {
            EXPECT_EQ(tag, nullptr) << c.carId;
            continue;
        }
        ASSERT_NE(tag, nullptr) << c.carId;
        EXPECT_EQ(tag->name, c.tag);
        auto* cost = tag->GetInChildren<MenuCost>();
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->costText->Text(), c.cost);
        EXPECT_EQ(cost->costText->color, c.affordable ? cost->canBuyColor : cost->cantBuyColor);
    }
    // The stats keep the last owned car's figures while a car not owned is shown.
    EXPECT_EQ(garage().lastCarIdActive, 2);

    // Browsing has left the locked car 5 selected, so going back to the main menu must put the
    // last owned car, 2, into the profile again.
    MenuMain::data->GoToMainManu();
    Run(1);
    EXPECT_EQ(data->user->selectedCar, 2) << "the last owned car shown comes back";
    EXPECT_EQ(garage().currentCarId, 2);
    EXPECT_EQ(PriceTag(), nullptr);
    EXPECT_FALSE(garage().CanChangeCar());
}

TEST_F(MenuGarage, AffordabilityCountsAnExactPurseAndOnlyGoldOrSilver) {
    struct Case {
        int cost;
        const char* type;
        bool can;
    } cases[] = {{6000, "silver", true}, {6001, "silver", false}, {300, "gold", true},
                 {301, "gold", false},   {0, "free", false},      {0, "", false}};
    for (const auto& c : cases) EXPECT_EQ(MenuBuyCar::CanBuy(c.cost, c.type), c.can) << c.cost << " " << c.type;
}

TEST_F(MenuGarage, TheFreeUpgradePicksTheLowestStatBelowItsLimitOncePerPeriod) {
    OpenGarage();
    MenuCarStats& stats = *MenuCarStats::stats;
    // Read from the shipped settings, so the rows about the limit keep their meaning when the
    // catalogue changes it.
    int maxLevel = data->settings->freeCarUpgrade.maxLevel;
    struct Pick {
        UserDataCarLevel level;
        const char* card; // none: no pick
    } picks[] = {
        {{2, 1, 1, 3}, "motor"}, // the first of the equal lowest
        {{1, 2, 2, 2}, "shield"},
        {{maxLevel, maxLevel, maxLevel, maxLevel - 1}, "rotate"},
        {{maxLevel, maxLevel, maxLevel, maxLevel}, nullptr},
    };
    for (const auto& p : picks) {
        // The previous pick is wiped before each row; otherwise a row that picks nothing could
        // show the car left by the row before. Car 0 means no offer.
        stats.ResetFree();
        stats.freeCarUpgradeCard.clear();
        stats.GetFreeCarUpgrade(UserDataCar{.id = 2, .level = p.level});
        if (p.card) {
            EXPECT_EQ(stats.freeCarUpgradeCar, 2);
            EXPECT_EQ(stats.freeCarUpgradeCard, p.card);
        } else {
            EXPECT_EQ(stats.freeCarUpgradeCar, 0);
        }
    }

    int hours = data->settings->freeCarUpgrade.hours;
    auto ago = [](double hours) {
        auto now = DateUtilities::Now();
        // Converted to whole milliseconds so that fractions of an hour work: 0.01 hour is 36,000
        // ms, which puts the row using it 36 seconds short of the period.
        return DateUtilities::FormatDate(now - std::chrono::milliseconds(int64_t(hours * 3'600'000)));
    };
    struct Ready {
        std::string last;
        int xp;
        bool ready;
    } ready[] = {
        {ago(hours), 10, true}, // exactly the period ago
        {ago(hours + 30), 10, true},
        {ago(hours - 0.01), 10, false},
        {ago(hours + 1), 0, false}, // a player who has not raced yet
        {"", 10, false},
        {"not a date", 10, false},
    };
    for (const auto& r : ready)
        EXPECT_EQ(MenuCarStats::FreeUpgradeReady(r.last, r.xp, hours), r.ready) << "'" << r.last << "' xp " << r.xp;

    // After it is taken, the next menu start offers nothing.
    data->user->xp = 10;
    data->user->lastFreeCarUpgrade = ago(hours + 1);
    stats.Setup();
    // The offer goes to the selected car, which SetUp made car 1.
    EXPECT_EQ(stats.freeCarUpgradeCar, 1);
    data->user->lastFreeCarUpgrade = ago(0);
    stats.Setup();
    EXPECT_EQ(stats.freeCarUpgradeCar, 0);
}

TEST_F(MenuGarage, TheLevelUpShowsCardsAgainstTheNextLevelAndANextLevelThatAsksNoneIsFull) {
    OpenGarage();
    MenuCarStatsLevelUp& popUp = *MenuCarStatsLevelUp::data;
    // Three cards of four give a fill of 0.75. The price of 100 is well within the purse, so the
    // missing card alone is what forbids the purchase.
    MenuCarStatsData row{.tag = "Motor", .name = "Motor", .level = 1, .cardsTotal = 3, .cardsTarget = 4, .price = 100};
    popUp.Show(row, nullptr);
    // The card type is the row's tag in lower case, the same form the free upgrade's picks use.
    EXPECT_EQ(popUp.cardType, "motor");
    EXPECT_FALSE(popUp.hasCards);
    EXPECT_FALSE(popUp.canBuy);
    EXPECT_EQ(popUp.cardsText.front()->Text(), "3<size=75%>/4");
    EXPECT_FLOAT_EQ(popUp.cardsFill->fillAmount, 0.75f);
    MenuCarStatsLevelUp::Hide();

    row.cardsTotal = 4; // exactly enough, and the silver to match
    row.price = 6000;
    popUp.Show(row, nullptr);
    EXPECT_TRUE(popUp.hasCards);
    EXPECT_TRUE(popUp.canBuy);
    MenuCarStatsLevelUp::Hide();

    // A target of 0 offers no ratio to draw, so the text drops the target part and the bar stands
    // full.
    row.cardsTarget = 0;
    popUp.Show(row, nullptr);
    EXPECT_EQ(popUp.cardsText.front()->Text(), "4");
    EXPECT_FLOAT_EQ(popUp.cardsFill->fillAmount, 1.0f);
    MenuCarStatsLevelUp::Hide();
}

TEST_F(MenuGarage, ATakenFreeUpgradeIsNotOfferedAgainAndARefusedOneChangesNothing) {
    // Experience and date are set before the scene loads because the offer is made while the menu
    // starts; a player with no experience would get none.
    data->user->xp = 10;
    data->user->lastFreeCarUpgrade = DateUtilities::FormatDate(DateUtilities::Now() - std::chrono::hours(48));
    test::HttpListener server;
    ASSERT_TRUE(app->GetWorld().LoadSceneNow("Menu"));
    // The client is added to the active scene, so this has to follow the load.
    test::AddGameClient(*app->GetWorld().ActiveScene(), server);
    Run(1.5);
    MenuCarStats& stats = *MenuCarStats::stats;
    ASSERT_EQ(stats.freeCarUpgradeCar, 1) << "the menu start offers the selected car's lowest stat";
    ASSERT_EQ(stats.freeCarUpgradeCard, "shield");
    MenuMain::data->GoToGarage();
    Run(1);
    auto& shield = *stats.shieldStats->Get<MenuCarStatsLevel>();
    ASSERT_TRUE(shield.data.free);
    ASSERT_TRUE(shield.freeGameObject->ActiveSelf());

    // The reply is set before the upgrade is asked for, so the request cannot arrive ahead of it.
    server.Reply(500, {}, R"({"success":false,"error":{"code":500,"message":"no"}})");
    std::string before = data->user->lastFreeCarUpgrade;
    shield.FreeUpgrade(true);
    ASSERT_TRUE(Until([&] { return !server.Requests().empty(); }));
    // A refusal changes nothing that could be waited for, so a second of frames gives the reply
    // time to be handled before the profile is checked.
    Run(1);
    EXPECT_EQ(data->user->cars[0].level.shield, 1);
    EXPECT_EQ(data->user->lastFreeCarUpgrade, before);
    EXPECT_TRUE(shield.freeGameObject->ActiveSelf()) << "a refused upgrade leaves the offer";

    server.Reply(200, {}, R"({"success":true,"data":{"id":1,"level":{"shield":2,"motor":1,"turbo":1,"rotate":1}}})");
    shield.FreeUpgrade(true);
    // The listener already holds the first request, so waiting for any request would end at once;
    // the new shield level shows that this reply was applied.
    ASSERT_TRUE(Until([&] { return data->user->cars[0].level.shield == 2; }));
    EXPECT_FALSE(shield.freeGameObject->ActiveSelf());
    EXPECT_EQ(stats.freeCarUpgradeCar, 0);
    EXPECT_EQ(data->user->silverCoin, 6000) << "free";
    // The menu comes back after a race with the profile it holds: the period starts again from now.
    stats.Setup();
    EXPECT_EQ(stats.freeCarUpgradeCar, 0);
}

} // namespace
} // namespace gf

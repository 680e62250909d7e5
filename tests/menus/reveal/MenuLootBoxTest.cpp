// The shipped menu scene with its reveal screen, headless on the virtual clock: a reward reply walked item by
// item, the boxes of a chest opened one tap at a time, and the marks the reply leaves in the save.

#include "menus/reveal/MenuLootBox.h"
#include "core/data/DataController.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/services/AdManager.h"
#include "core/storage/Storage.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Content.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "menus/common/MenuStorage.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/reveal/MenuLootBoxAnimation.h"
#include "menus/reveal/MenuLootBoxController.h"
#include "menus/reveal/MenuLootBoxUtilities.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gf {
namespace {

// Builds reward replies by hand and plays them through the reveal screen, checking what is
// displayed, when a tap counts and how each reveal ends. The small builders make the reply, Reveal
// starts the controller's task on a bare behaviour, and the tests then alternate waits on the
// screen's state with taps. Nothing moves between calls, because time advances through
// game.Frame(). The screen, the Back lock and the new-part marks are singletons of the loaded
// scene, so a case that follows another in the same test meets whatever state that one left.
class Caller : public Behaviour {};

// Ids shared by the settings in SetUp and the replies. 99 and 999 must stay out of this list,
// since the skip cases use them as ids the settings do not know.
constexpr int kEleanor = 1, kShotgun = 2, kRoofType = 7, kRoof = 11, kRareRoof = 12;

RescueRewardItemResponse Silver(int n) {
    return {.type = "silver", .silver = n};
}
RescueRewardItemResponse Gold(int n) {
    return {.type = "gold", .gold = n};
}
RescueRewardItemResponse CardItem(CardTypes type, int total) {
    return {.type = "card", .card = CardRewardResponse{type, total}};
}
// The car is kEleanor for any part id, so Part(999, 1) names a known car and fails on the part
// alone.
RescueRewardItemResponse Part(int id, int amount) {
    CarItemRewardResponse part;
    part.itemId = id;
    part.carId = kEleanor;
    part.amount = amount;
    return {.type = "car_item", .carItem = part};
}
RescueRewardItemResponse CarItemOf(int id) {
    CarRewardResponse car;
    car.id = id;
    return {.type = "car", .car = car};
}
RescueRewardItemResponse WeaponOf(int id) {
    CarWeaponRewardResponse weapon;
    weapon.id = id;
    return {.type = "car_weapon", .carWeapon = weapon};
}
RescueRewardItemResponse Chest(int chestId, std::vector<ChestRewardResponse> boxes) {
    return {.type = "chest", .chestId = chestId, .chests = std::move(boxes)};
}
// The arguments are not in the order of the fields: Box(0, cards, 5) holds no silver and 5 gold. A
// partId of 0 leaves the item unset, while an unknown id such as 999 still sets it, so that the
// controller has something to reject.
ChestRewardResponse Box(int silver, std::vector<CardRewardResponse> cards, int gold, int partId = 0) {
    ChestRewardResponse box{.silver = silver, .gold = gold, .cards = std::move(cards)};
    if (partId) {
        CarItemRewardResponse part;
        part.itemId = partId;
        part.carId = kEleanor;
        part.amount = 1;
        box.item = part;
    }
    return box;
}

struct MenuReveal : ::testing::Test {
    test::StandaloneScene game;
    // Both pointers refer to components owned by nodes of the scene, so they are good only while
    // that scene is loaded.
    Storage* storage = nullptr;
    Caller* caller = nullptr;
    // A plain object, not a component: its tasks run on caller. It keeps its state through all the
    // reveals of one test, so a case that changes canOpenFreeChest needs a controller of its own.
    MenuLootBoxController controller;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("reveal-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        storage = &scene.CreateRoot("Storage").Add<Storage>();
        storage->LoadGameData();
        auto& store = scene.CreateRoot("Data").Add<DataController>();
        store.user = std::make_shared<UserData>();
        store.user->username = "Vanguard";
        auto settings = std::make_shared<SettingsData>();
        // The tags and names here decide what the tests look for: "Eleanor" gives the key
        // eleanor-carname and the picture node Eleanor, "shotgun" gives weapons-shotgun, and the
        // type "roof" gives cars-parts-roof.
        settings->cars = {SettingsDataCar{.id = kEleanor, .tag = "Eleanor"}};
        settings->carsWeapons = {SettingsDataCarWeapon{.id = kShotgun, .tag = "shotgun"}};
        settings->carsItemsTypes = {SettingsDataCarItemType{.id = kRoofType, .name = "roof"}};
        // The two roofs differ in their decal: kRareRoof carries the skull that the part display
        // must show, kRoof has none.
        settings->carsItems = std::vector<SettingsDataCarItem>{
            {.id = kRoof, .carId = kEleanor, .style = "Roof_01", .typeId = kRoofType, .rarity = 2},
            {.id = kRareRoof,
             .carId = kEleanor,
             .style = "Roof_02",
             .typeId = kRoofType,
             .rarity = 4,
             .tags = CarItemTags{.decal = "skull"}},
        };
        store.settings = settings;
        // Derived from the three lists above, so it has to be built after they are filled; a part
        // added to the settings later would be missing from carItems.
        store.carItems = CarsUtilities::PopulateItems(settings->cars, *settings->carsItems, settings->carsItemsTypes);
        caller = &scene.CreateRoot("Caller").Add<Caller>();
        game.Frame();
        // The singletons are checked after a frame has run and before any test reaches them
        // through screen() or back(), which dereference without a check.
        ASSERT_TRUE(MenuLootBox::data && MenuStorage::data && MenuBackAction::Instance);
        MenuMain::data->StartMainMenu();
        // The cap of 600 frames keeps a stuck transition from hanging the run; reaching it does
        // not fail the test here.
        for (int i = 0; i < 600 && MenuMain::data->inTransaction; ++i) game.Frame();
        Run(1);
    }

    MenuLootBox& screen() { return *MenuLootBox::data; }
    MenuBackAction& back() { return *MenuBackAction::Instance; }

    // Runs whole frames until the time has passed, so it may overshoot by part of a frame but
    // never stops short.
    void Run(double seconds) {
        double end = Time::UnscaledTime() + seconds;
        while (Time::UnscaledTime() < end) game.Frame();
    }
    // The helper answers with a negative number when the limit runs out, which becomes false here.
    // Frames are run while waiting, so the condition is tested against a moving scene.
    bool RunUntil(const std::function<bool()>& condition, double limit = 5) {
        return test::RunUntil(condition, limit, [&] { game.Frame(); }) >= 0;
    }
    // The task's first stretch runs inside this call: tests read the new-part marks and the Back
    // lock straight afterwards, with no frame between. Keep the handle, as it is how a test learns
    // that the reveal has ended.
    TaskHandle Reveal(RescueRewardResponse reply) {
        return caller->StartTask(controller.ShowAllItems(std::move(reply), false));
    }
    /// A tap once the tap timer and the step lock allow one.
    void Tap() {
        // The result is dropped: if the screen never becomes ready, the click is sent anyway after
        // the limit, and the caller's own checks have to notice.
        RunUntil([&] { return screen().safeClick > screen().secondsAnimationWaiting && !screen().stepAnimationLock; });
        screen().Click();
        game.Frame();
    }
    // Reads the node's own group, not the fade of its parents. A wrong path is reported by the
    // recorded failure; the -1 alone would satisfy the checks for an alpha below 0.01.
    float Alpha(const std::string& path) {
        Node* n = game.app->GetWorld().ActiveScene()->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return n ? n->Get<CanvasGroup>()->alpha : -1;
    }
    Node* Find(const std::string& path) { return game.app->GetWorld().ActiveScene()->Find(path); }
    std::string Text(const std::string& path) { return Find(path)->Get<Label>()->text; }
    // Compares the entry's key rather than the shown words, so the expectation does not depend on
    // the language. Like Text, it needs a path that exists.
    std::string Key(const std::string& path) { return Find(path)->Get<LocalizedLabel>()->Entry().key; }
};

TEST_F(MenuReveal, EachKindOfRewardShowsInTurnAndBackIsFreeAtTheEnd) {
    RescueRewardResponse reply;
    reply.items = {Silver(250),        CardItem(CardTypes::Damage, 3), Gold(40), Part(kRareRoof, 3), WeaponOf(kShotgun),
                   CarItemOf(kEleanor)};
    // A pair of car and part. The part type in the mark is not in the reply and has to come from
    // the settings. kRoof is not among the rewards, so the mark can come from this list alone.
    reply.newCarItems = {{kEleanor, kRoof}};
    TaskHandle reveal = Reveal(reply);
    EXPECT_TRUE(MenuStorage::data->HasNewItem(kEleanor, kRoofType, kRoof)) << "marked before the first display";

    // One display in the order of reply.items, with the check to run while it is up.
    struct Step {
        LootBoxItems shown;
        std::function<void()> check;
    };
    const std::string r = "Interface/LootBox/Rewards/";
    const Step steps[] = {
        {LootBoxItems::Silver, [&] { EXPECT_EQ(Text(r + "Silver/Amount"), "250"); }},
        {LootBoxItems::Cards,
         [&] {
             EXPECT_EQ(Text(r + "Card/Amount"), "3");
             auto* reward = screen().animationScript->rewards.Get();
             EXPECT_EQ(reward->State().GetCurrent(0)->Name(), "Rom");
             EXPECT_EQ(reward->GetSkeleton()->GetSkin()->Name(), "Damage");
         }},
        {LootBoxItems::Gold, [&] { EXPECT_EQ(Text(r + "Gold/Amount"), "40"); }},
        {LootBoxItems::Item,
         [&] {
             EXPECT_EQ(Text(r + "Item/Plate/Amount"), "x<size=150%>3");
             EXPECT_TRUE(Find(r + "Item/Plate/Amount")->ActiveSelf());
             EXPECT_TRUE(Find(r + "Item/Plate/Skull")->ActiveSelf()) << "a skull decal";
             auto& vars = Find(r + "Item/Caption")->Get<LocalizedLabel>()->Variables();
             EXPECT_EQ(std::get<StringRef>(vars.at("carName")).key, "eleanor-carname");
             EXPECT_EQ(std::get<StringRef>(vars.at("carPart")).key, "cars-parts-roof");
         }},
        {LootBoxItems::Weapon, [&] { EXPECT_EQ(Key(r + "Weapon/Name"), "weapons-shotgun"); }},
        {LootBoxItems::Car,
         [&] {
             EXPECT_EQ(Key(r + "Car/Name"), "eleanor-carname");
             // The picture is found by the car's tag. Wraith has a picture in the scene too, and
             // it must stay hidden.
             EXPECT_EQ(screen().currentCar.Get(), Find(r + "Car/Picture/Eleanor"));
             EXPECT_TRUE(Find(r + "Car/Picture/Eleanor")->ActiveSelf());
             EXPECT_FALSE(Find(r + "Car/Picture/Wraith")->ActiveSelf());
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(int(step.shown));
        // Both conditions are needed: isOpen drops between displays, and the kind alone does not
        // say that the display is up.
        ASSERT_TRUE(RunUntil([&] { return screen().isOpen && screen().lastItemStep == step.shown; }));
        EXPECT_FALSE(screen().chestModeOn) << "a single reward";
        // Half a second lets the fade finish before the alpha is read.
        Run(0.5);
        EXPECT_GT(Alpha("Interface/LootBox/Rewards"), 0.9f);
        step.check();
        Tap();
        // A bare click, without the wait in Tap, lands while the display is still closing.
        // chestModeOn is false during a single reward and returns to true on the first tap.
        screen().Click();
        EXPECT_TRUE(screen().chestModeOn) << "one tap closes it; the second is ignored";
        ASSERT_TRUE(RunUntil([&] { return !screen().isOpen; }));
    }
    EXPECT_FALSE(Find(r + "Car/Picture/Eleanor")->ActiveSelf()) << "the car goes with its display";
    ASSERT_TRUE(RunUntil([&] { return !reveal.Running(); }));
    EXPECT_FALSE(back().locked);
    EXPECT_LT(Alpha("Interface/LootBox/Rewards"), 0.01f);
}

TEST_F(MenuReveal, WhatCannotBeShownIsSkippedAndBackEndsUnlocked) {
    struct Case {
        const char* name;
        std::vector<RescueRewardItemResponse> items;
    };
    // Each reply has nothing to display: ids absent from the settings, a part without its payload,
    // a kind with no display, or empty lists. The chest uses id 1, the kind that can offer a free
    // box, to show that no box means no offer.
    const Case cases[] = {
        {"unknown car", {CarItemOf(99)}},
        {"unknown weapon", {WeaponOf(99)}},
        {"unknown part", {Part(999, 1)}},
        {"a part with no ids", {{.type = "car_item"}}},
        {"chips", {{.type = "chips"}}},
        {"no items", {}},
        {"a chest without boxes", {Chest(1, {})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back is locked beforehand, so finding it unlocked at the end proves that the controller
        // released it even with nothing shown.
        MenuBackAction::LockBack();
        RescueRewardResponse reply;
        reply.items = c.items;
        TaskHandle reveal = Reveal(reply);
        bool opened = false;
        ASSERT_TRUE(RunUntil([&] {
            // Collected on each pass, because a screen that opened briefly and closed again would
            // not be seen by a check after the end.
            opened |= screen().isOpen;
            return !reveal.Running();
        }));
        EXPECT_FALSE(opened);
        EXPECT_TRUE(controller.canOpenFreeChest) << "no free box without its advert";
        EXPECT_FALSE(back().locked);
        EXPECT_LT(Alpha("Interface/LootBox/Rewards"), 0.01f);
    }
}

// A box takes one tap to open, which also deals the first item, one for each further item and one
// to close: two cards and gold need four taps, silver alone needs two.
TEST_F(MenuReveal, ABoxDealsItsContentsOneTapAtATime) {
    struct Case {
        const char* name;
        ChestRewardResponse box;
        std::vector<LootBoxItems> shown;
    };
    const Case cases[] = {
        {"two cards and gold",
         Box(0, {{CardTypes::Shield, 2}, {CardTypes::Turbo, 5}}, 5),
         {LootBoxItems::Cards, LootBoxItems::Cards, LootBoxItems::Gold}},
        {"silver then a part", Box(50, {}, 0, kRoof), {LootBoxItems::Silver, LootBoxItems::Item}},
        {"silver then gold", Box(50, {}, 9), {LootBoxItems::Silver, LootBoxItems::Gold}},
        {"an unknown part is left out", Box(50, {}, 0, 999), {LootBoxItems::Silver}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Chest 2 wears the BigBox skin and offers no free box, so the reveal ends with the last
        // tap.
        TaskHandle reveal = Reveal(RescueRewardResponse{.items = {Chest(2, {c.box})}});
        EXPECT_TRUE(back().locked) << "no Back while a box is on screen";
        ASSERT_TRUE(RunUntil([&] { return screen().stageStep == LootBoxStages::ClosedBox; }));
        EXPECT_EQ(screen().animationScript->box->GetSkeleton()->GetSkin()->Name(), "BigBox");
        back().Back();
        EXPECT_EQ(MenuMain::data->interfaceMenu, MenuInterfaces::Main);
        Tap();
        // Waits for any stage after Opening rather than a named one, since a box with a single
        // item goes straight to Close.
        ASSERT_TRUE(RunUntil([&] { return screen().stageStep != LootBoxStages::Opening; }));
        for (size_t i = 0; i < c.shown.size(); ++i) {
            SCOPED_TRACE(i);
            if (i > 0) {
                screen().Click(); // inside the step lock
                EXPECT_EQ(screen().lastItemStep, c.shown[i - 1]) << "taps inside the lock do nothing";
                Tap();
            }
            EXPECT_EQ(screen().lastItemStep, c.shown[i]);
        }
        // The stage is already Close while the last item is still on display; the next tap is the
        // one that ends the box.
        EXPECT_EQ(screen().stageStep, LootBoxStages::Close);
        Tap();
        ASSERT_TRUE(RunUntil([&] { return !reveal.Running(); }));
        EXPECT_FALSE(screen().isOpen);
        EXPECT_FALSE(back().locked);
        EXPECT_LT(Alpha("Interface/LootBox/Screen"), 0.01f);
    }
}

TEST_F(MenuReveal, TheNextBoxFallsInWithoutLeavingTheScreen) {
    // Two boxes in one chest. This test sets up no adverts, so the last box of chest 1 ends
    // without an offer.
    TaskHandle reveal = Reveal(RescueRewardResponse{.items = {Chest(1, {Box(10, {}, 0), Box(0, {}, 7)})}});
    ASSERT_TRUE(RunUntil([&] { return screen().stageStep == LootBoxStages::ClosedBox; }));
    Tap();
    ASSERT_TRUE(RunUntil([&] { return screen().lastItemStep == LootBoxItems::Silver; }));
    Tap();
    // The stage returns to ClosedBox for the second box, while the reveal task is still the same
    // one.
    ASSERT_TRUE(RunUntil([&] { return screen().stageStep == LootBoxStages::ClosedBox; }));
    EXPECT_GT(Alpha("Interface/LootBox/Screen"), 0.99f) << "the screen stays up between the boxes";
    Tap();
    ASSERT_TRUE(RunUntil([&] { return screen().lastItemStep == LootBoxItems::Gold; }));
    Tap();
    ASSERT_TRUE(RunUntil([&] { return !reveal.Running(); }));
    // The index ends one past the last box, so two boxes leave it at 2.
    EXPECT_EQ(controller.chestIndex, 2);
}

TEST_F(MenuReveal, TheLastSmallBoxOffersAFreeOneForAnAdvert) {
    Scene& scene = *game.app->GetWorld().ActiveScene();
    auto& ads = *scene.AddRoot(Content::Get().Instantiate("services/ads")).Get<AdManager>();
    game.Frame();
    // An advert has to be loaded before the offer can appear, hence the frame before Setup, the
    // second after it and the check that one is ready.
    ads.Setup();
    Run(1);
    ASSERT_TRUE(ads.HasAd(AdvertisingNames::FreeChest));
    // The cast holds only where the desktop platform is current, as in these headless runs.
    auto& desktop = static_cast<DesktopAds&>(Platform::Current()->ads());

    enum class Answer { Decline, Skip, Watch };
    struct Case {
        const char* name;
        int chestId;
        Answer answer;
    };
    const Case cases[] = {
        {"declined", 1, Answer::Decline},
        {"advert closed early", 1, Answer::Skip},
        {"advert watched: the free box is asked for", 1, Answer::Watch},
        {"a big box offers none", 2, Answer::Decline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller for each case, because a watched advert clears canOpenFreeChest and
        // would spoil the next one. The task works on this object, so each path waits for the
        // reveal to end before the loop goes round.
        MenuLootBoxController fresh;
        TaskHandle reveal = caller->StartTask(
            fresh.ShowAllItems(RescueRewardResponse{.items = {Chest(c.chestId, {Box(10, {}, 0)})}}, false));
        ASSERT_TRUE(RunUntil([&] { return screen().stageStep == LootBoxStages::ClosedBox; }));
        Tap();
        ASSERT_TRUE(RunUntil([&] { return screen().lastItemStep == LootBoxItems::Silver; }));
        Tap();
        if (c.chestId != 1) {
            ASSERT_TRUE(RunUntil([&] { return !reveal.Running(); }));
            EXPECT_FALSE(screen().adShowed);
            continue;
        }
        // The offer comes after the tap that closes the last box, and the reveal stays unfinished
        // until it is answered.
        ASSERT_TRUE(RunUntil([&] { return screen().adShowed; }));
        Run(0.5);
        EXPECT_GT(Alpha("Interface/LootBox/Free"), 0.9f);
        screen().Click();
        EXPECT_EQ(screen().stageStep, LootBoxStages::Close) << "taps wait while the offer is up";
        if (c.answer == Answer::Decline) {
            screen().DeclineFreeChest();
        } else {
            screen().AcceptFreeChest();
            ASSERT_TRUE(desktop.Showing());
            if (c.answer == Answer::Skip) {
                Run(1);
                desktop.Close();
            } else {
                // Half a second past the advert's full length, so that it counts as watched; the
                // Skip case closes it after one second instead.
                Run(desktop.showSeconds + 0.5);
                // The placeholder waits for its close when something draws it.
                if (desktop.Showing()) desktop.Close();
            }
        }
        // The default limit of 5 is too short here: the advert may play in full, and the request
        // for the box must then fail before the task ends.
        ASSERT_TRUE(RunUntil([&] { return !reveal.Running(); }, desktop.showSeconds + 10));
        EXPECT_EQ(fresh.canOpenFreeChest, c.answer != Answer::Watch) << "only a watched advert fetches the box";
        EXPECT_FALSE(back().locked);
        EXPECT_LT(Alpha("Interface/LootBox/Free"), 0.01f);
        if (c.answer == Answer::Watch) {
            // No server answers here, so the box takes the failure road: the alert, and the whole screen gone.
            EXPECT_EQ(screen().stageStep, LootBoxStages::Finished);
            Run(0.5);
            EXPECT_GT(Alpha("Interface/Alert"), 0.9f);
            EXPECT_EQ(MenuAlert::data->messageLocalizeStringEvent->Entry().key, "alert-default");
            for (const char* layer : {"Screen", "Rewards", "RewardVeil"})
                EXPECT_LT(Alpha(std::string("Interface/LootBox/") + layer), 0.01f) << layer;
            // The alert would otherwise stay up over the big-box case that follows.
            MenuAlert::data->Close();
        }
    }
}

TEST_F(MenuReveal, NewPartMarksLiveInTheSaveAndWriteOnlyOnChange) {
    auto& marks = *MenuStorage::data;
    // Reports whether the save file was written since the last call and deletes it, so each check
    // sees just the writes of the steps before it.
    auto written = [&] {
        bool was = std::filesystem::exists(Storage::Path());
        std::filesystem::remove(Storage::Path());
        return was;
    };
    // Clears any file left by the setup, so the first check cannot pass on an old write.
    written();
    // The arguments are car, part type and part. Car 3 is not in the settings: marks are kept by
    // number, without looking the car up.
    marks.AddItem(3, 2, 17);
    EXPECT_TRUE(written());
    EXPECT_TRUE(marks.HasNewItemMainMenu());
    EXPECT_TRUE(marks.HasNewItemCar(3));
    EXPECT_TRUE(marks.HasNewItemType(3, 2));
    EXPECT_TRUE(marks.HasNewItem(3, 2, 17));
    marks.AddItem(3, 2, 17);
    marks.AddItem(0, 2, 18);
    EXPECT_FALSE(written()) << "nothing new, and a zero id is refused";
    marks.ItemViewed(4, 2, 17);
    EXPECT_FALSE(written()) << "no such car";
    marks.ItemViewed(3, 2, 99);
    EXPECT_TRUE(written()) << "an absent id still writes";
    marks.ItemViewed(3, 2, 17);
    EXPECT_TRUE(written());
    EXPECT_FALSE(marks.HasNewItemMainMenu());
    ASSERT_TRUE(storage->Data->menu);
    EXPECT_TRUE(storage->Data->menu->carItems.empty()) << "the emptied kind and car go with the mark";

    marks.SaveShowedTip("GARAGE");
    // Tips follow the same rule as marks: the first save writes, and a repeat of the same name
    // does not.
    EXPECT_TRUE(written());
    marks.SaveShowedTip("GARAGE");
    EXPECT_FALSE(written());
    EXPECT_TRUE(marks.TipAlreadyShowed("GARAGE"));

    // Read back by a fresh load, as the next start would.
    storage->SaveGameData();
    // AddItem writes the save by itself, so the load that follows finds this mark with no further
    // SaveGameData.
    marks.AddItem(5, 1, 9);
    storage->LoadGameData();
    EXPECT_TRUE(marks.HasNewItem(5, 1, 9));
    EXPECT_TRUE(marks.TipAlreadyShowed("GARAGE"));
}

} // namespace
} // namespace gf

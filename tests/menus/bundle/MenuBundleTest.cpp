// The bundle icon and modals in the shipped menu scene: which displays a pack shows, the car-set modal's
// totals, and who gets an icon at all.

#include "menus/bundle/MenuBundle.h"
#include "core/data/DataController.h"
#include "menus/hub/MenuMain.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace gf {
namespace {

// Hand-built bundles go into the player's record before the menu scene's first frame, and the
// tests read what the modals and the icon make of them once the hub has started. Open takes the
// experience points and the bundles together, because both must be in place when the menu first
// looks at them. The modal chosen for a bundle is then reached through bundleTypeScript and
// checked view by view.
RewardItem Reward(const std::string& type, int value, int chestId = 0) {
    RewardItem item;
    item.type = type;
    item.value = value;
    // An id of 0 leaves the chest details unset, as for silver, gold and cards.
    if (chestId) item.details.chest = RewardItemChest{chestId};
    return item;
}

struct Bundles : ::testing::Test {
    test::StandaloneScene game;

    void Open(int xp, std::vector<UserDataBundle> bundles) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("bundle-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        auto& data = scene.CreateRoot("Data").Add<DataController>();
        data.settings = std::make_shared<SettingsData>();
        data.user = std::make_shared<UserData>();
        data.user->xp = xp;
        data.user->bundles = std::move(bundles);
        game.Frame();
        ASSERT_TRUE(MenuBundle::Instance && MenuMain::data);
        MenuMain::data->StartMainMenu();
        for (int i = 0; i < 600 && MenuMain::data->inTransaction; ++i) game.Frame();
    }
    MenuBundle& bundles() { return *MenuBundle::Instance; }
    // Reads the node's own flag, so the displays can be checked while the modal around them is
    // still closed.
    static bool Shown(Behaviour* b) { return b && b->node().ActiveSelf(); }
};

UserDataBundle Bundle(const std::string& name, std::vector<UserDataBundlePack> packs) {
    UserDataBundle bundle;
    bundle.name = name;
    // An end date this far ahead keeps expiry out of these tests.
    bundle.expiresAt = "2099-01-01T00:00:00.000Z";
    bundle.packs = std::move(packs);
    return bundle;
}

TEST_F(Bundles, APackShowsOneDisplayForEachRewardItHasOne) {
    UserDataBundlePack pack;
    pack.id = 7;
    // Four rewards, yet of the five displays checked below only silver and the mega box are
    // expected. The card and one of the two chests light none of them, and that is no error.
    pack.items = {Reward("silver", 5000), Reward("chest", 1, 3), Reward("card", 20), Reward("chest", 1, 9)};
    UserDataBundlePack best;
    best.id = 8;
    // This flag is what sets the two packs apart for the discount mark: the first pack lacks it
    // and shows none.
    best.recommended = true;
    // Two rewards of one type share a display, and the last one written stays: 80, not the sum of
    // 140.
    best.items = {Reward("gold", 60), Reward("gold", 80)};
    Open(40, {Bundle("start", {pack, best})});

    auto* modal = bundles().bundleTypeScript.Get();
    // The bundle's name decides the modal: start leads to the packs modal with the starter title,
    // eleanor-set to the car-set modal with the remote title.
    ASSERT_EQ(modal, bundles().bundlePacksScript.Get());
    EXPECT_TRUE(modal->starterTitleObj->ActiveSelf());
    EXPECT_FALSE(modal->remoteTitleObj->ActiveSelf());
    ASSERT_GE(modal->packsScripts.size(), 3u);
    EXPECT_FALSE(Shown(modal->packsScripts[2].Get())) << "only as many views as packs";
    // A cast to a reference throws when the view is of another kind, so the test fails here
    // instead of reading the wrong type.
    auto& first = dynamic_cast<MenuBundlePackRewards&>(*modal->packsScripts[0]);
    EXPECT_TRUE(Shown(first.silverItem.Get()));
    EXPECT_EQ(first.silverItem->valueText->Text(), "<size=70%>x </size>5000");
    EXPECT_TRUE(Shown(first.megaBoxItem.Get()));
    for (auto* hidden : {first.goldItem.Get(), first.boxItem.Get(), first.bigBoxItem.Get()})
        EXPECT_FALSE(Shown(hidden));
    EXPECT_FALSE(first.discountObj->ActiveSelf());
    auto& second = dynamic_cast<MenuBundlePackRewards&>(*modal->packsScripts[1]);
    EXPECT_TRUE(second.discountObj->ActiveSelf());
    EXPECT_EQ(second.goldItem->valueText->Text(), "<size=70%>x </size>80") << "a later reward overwrites";

    auto* icon = bundles().iconButton.Get();
    ASSERT_TRUE(icon);
    // Here the parents count too, since the icon must really be visible in the scene.
    EXPECT_TRUE(icon->node().ActiveInHierarchy());
    // A name no bundle has opens nothing.
    bundles().ShowBundleByName("summer");
    EXPECT_FALSE(bundles().Active());
    bundles().ShowBundleByName("start");
    EXPECT_TRUE(bundles().Active());
}

TEST_F(Bundles, TheCarSetCountsItsPartsAndUnknownPartsAddNothing) {
    UserDataBundlePack pack;
    pack.id = 3;
    RewardItem part;
    part.type = "car_item";
    // The settings are a fresh record that was given no parts, so this id cannot be found there.
    part.details.carItem = RewardItemCarItem{999999, 1, 1};
    pack.items = {part, part, Reward("silver", 100)};
    Open(40, {Bundle("eleanor-set", {pack})});
    auto* modal = bundles().bundleTypeScript.Get();
    ASSERT_EQ(modal, bundles().bundleCarSetScript.Get());
    EXPECT_TRUE(modal->remoteTitleObj->ActiveSelf());
    auto& set = dynamic_cast<MenuBundlePackCarSet&>(*modal->packsScripts[0]);
    // With no attributes to add up, the five texts must still be written, as +0.
    for (auto* text :
         {set.shieldText.Get(), set.motorText.Get(), set.turboText.Get(), set.rotateText.Get(), set.damageText.Get()})
        EXPECT_EQ(text->Text(), "+0");
    auto& vars = set.totalItemsLocalizeStringEvent->Variables();
    ASSERT_TRUE(vars.count("num"));
    // The two car parts are counted although unknown, and the silver is not: three rewards give 2.
    EXPECT_EQ(std::get<int32_t>(vars.find("num")->second), 2);
}

TEST_F(Bundles, ANewPlayerGetsNoIcon) {
    UserDataBundlePack pack;
    pack.id = 1;
    pack.items = {Reward("silver", 100)};
    // The bundle has the same name as in the first test, where 40 experience points bring the
    // icon. Here 0 points keep it away.
    Open(0, {Bundle("start", {pack})});
    EXPECT_FALSE(bundles().iconButton->node().ActiveInHierarchy());
    // The start pop-up must not open by itself for this player either.
    EXPECT_FALSE(MenuBundleStart::Instance->Active());
}

} // namespace
} // namespace gf

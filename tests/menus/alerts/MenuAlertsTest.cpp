// The not-enough alert and the confirm pop-up in the shipped menu scene: the message each shortfall builds,
// Back and the way to the store, and the confirm pop-up's buttons and its one run of the action.

#include "core/data/DataController.h"
#include "engine/ui/Canvas.h"
#include "menus/alerts/MenuAlertNotEnough.h"
#include "menus/alerts/MenuConfirmPopUp.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// The tests call the pop-ups through their static data pointers in a menu scene opened for each
// test, with fresh user and settings records, and stepped until the hub's opening transaction is
// over. They then read back localized entries, node states and the alpha of the canvas groups.
// Time passes only when game.Frame() is called. Entries and button states set by a call are
// therefore read straight after it, while finished text and fades are read after Run has stepped
// some frames.
struct Alerts : ::testing::Test {
    test::StandaloneScene game;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("alerts-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        // The records are in place before the first frame runs, and the main menu is started only
        // once that frame has left the static pointers set.
        auto& store = scene.CreateRoot("Data").Add<DataController>();
        store.user = std::make_shared<UserData>();
        store.settings = std::make_shared<SettingsData>();
        game.Frame();
        ASSERT_TRUE(MenuAlertNotEnough::data && MenuConfirmPopUp::data && MenuMain::data);
        MenuMain::data->StartMainMenu();
        // The wait is capped at 600 frames. The assertion after it tells an opening that finished
        // from one that ran out of frames.
        for (int i = 0; i < 600 && MenuMain::data->inTransaction; ++i) game.Frame();
        ASSERT_FALSE(MenuMain::data->inTransaction);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) game.Frame();
    }
    MenuAlertNotEnough& alert() { return *MenuAlertNotEnough::data; }
    MenuConfirmPopUp& confirm() { return *MenuConfirmPopUp::data; }
    // A missing node gives -1, which matches neither the 0 nor the 1 the tests compare with. A
    // node that is found must carry a CanvasGroup, since the result is dereferenced unchecked.
    float Alpha(const std::string& path) {
        Node* n = game.app->GetWorld().ActiveScene()->Find(path);
        EXPECT_NE(n, nullptr) << path;
        return n ? n->Get<CanvasGroup>()->alpha : -1;
    }
    // Looks at the node's own flag, not at its parents. An unset reference counts as hidden.
    bool Shown(const Ref<Node>& n) { return n && n->ActiveSelf(); }
};

TEST_F(Alerts, EachShortfallNamesWhatIsMissing) {
    struct Case {
        const char *type, *extra, *key, *value;
        bool typeVariable;
    };
    // The cards row passes shield as its extra and expects it twice: inside the key
    // attributes-shield and as plain text in the type variable. The free row comes after it, so it
    // also shows that a type variable set earlier does not linger.
    const Case cases[] = {
        {"gold", "", "notenough-gold", "coin-gold", false},
        {"silver", "", "notenough-silver", "coin-silver", false},
        {"cards", "shield", "notenough-cards", "attributes-shield", true},
        {"free", "", "", "", false},
    };
    auto& message = *alert().messageLocalizeStringEvent;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        alert().ShowAlert(c.type, "car-upgrade", c.extra);
        EXPECT_EQ(message.Entry().table, "General");
        EXPECT_EQ(message.Entry().key, c.key);
        auto& vars = message.Variables();
        // Must be an assertion that stops the test, because the next check dereferences the result
        // of find.
        ASSERT_TRUE(vars.count("value"));
        EXPECT_EQ(std::get<StringRef>(vars.find("value")->second), (StringRef{"General", c.value}));
        EXPECT_EQ(vars.count("type") == 1, c.typeVariable);
        if (c.typeVariable) EXPECT_EQ(std::get<std::string>(vars.find("type")->second), c.extra);
        alert().Close();
    }
    // The loop looked at entries alone. This reads the sentence built from them, which needs
    // frames to appear.
    alert().ShowAlert("silver", "weapon-buy", "");
    Run(30);
    EXPECT_EQ(alert().messageLocalizeStringEvent->ShownText(), "You need more silver for that. Top up in the store!");
}

TEST_F(Alerts, BackClosesOnlyTheAlertAndItsButtonOpensTheStore) {
    // Starting from the garage makes a Back that went past the alert visible, as interfaceMenu
    // would no longer be Garage.
    MenuMain::data->GoToGarage();
    for (int i = 0; i < 600 && MenuMain::data->inTransaction; ++i) game.Frame();
    alert().ShowAlert("silver", "weapon-buy", "");
    Run(30);
    EXPECT_FLOAT_EQ(Alpha("Interface/AlertNotEnough"), 1);
    MenuBackAction::Instance->Back();
    Run(30);
    EXPECT_FLOAT_EQ(Alpha("Interface/AlertNotEnough"), 0);
    EXPECT_EQ(MenuMain::data->interfaceMenu, MenuInterfaces::Garage) << "the asking screen stays";
    // Neither way of closing, Back or the store button, may leave an entry in this list.
    EXPECT_TRUE(MenuBackAction::Instance->modalAcitons.empty());

    alert().ShowAlert("gold", "car-buy", "");
    Run(30);
    alert().NotEnoughClick();
    Run(60);
    EXPECT_FLOAT_EQ(Alpha("Interface/AlertNotEnough"), 0);
    EXPECT_EQ(MenuMain::data->interfaceMenu, MenuInterfaces::Store);
    EXPECT_TRUE(MenuBackAction::Instance->modalAcitons.empty());
}

TEST_F(Alerts, ConfirmShowsThePriceAndRunsItsActionOnce) {
    int runs = 0;
    // With an action alone, the pop-up offers the plain button and no price.
    confirm().Open([&] { ++runs; });
    Run(20);
    EXPECT_FLOAT_EQ(Alpha("Interface/Confirm"), 1);
    EXPECT_TRUE(Shown(confirm().confirmBtn));
    EXPECT_FALSE(Shown(confirm().confirmCostBtn));
    confirm().Close();
    Run(20);
    EXPECT_EQ(runs, 0) << "closing runs nothing";

    // The names go in with capitals and come back in lower case: Store-Confirm-Buy is expected as
    // store-confirm-buy. The first table serves the message, the second the button.
    confirm().Open([&] { ++runs; }, "Store-Confirm-Buy", "Store-Buy", LocalizationUtilities::TableName::Race,
                   LocalizationUtilities::TableName::Menu, 300, "gold");
    EXPECT_EQ(confirm().textLocalizeStringEvent->Entry(), (StringRef{"Race", "store-confirm-buy"}));
    EXPECT_EQ(confirm().confirmationLocalizeStringEvent->Entry(), (StringRef{"Menu", "store-buy"}));
    EXPECT_FALSE(Shown(confirm().confirmBtn));
    EXPECT_TRUE(Shown(confirm().confirmCostBtn));
    EXPECT_TRUE(Shown(confirm().goldCostObj));
    EXPECT_FALSE(Shown(confirm().silverCostObj));
    EXPECT_EQ(confirm().goldCostTextMeshProUGUI->text, "300");
    // No frame runs between the two calls, so the second one arrives before the closing could have
    // played out.
    confirm().Confirm();
    confirm().Confirm();
    Run(20);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(Alpha("Interface/Confirm"), 0);
    EXPECT_EQ(confirm().textLocalizationTable, LocalizationUtilities::TableName::Menu) << "closing resets the tables";
    EXPECT_FALSE(Shown(confirm().goldCostObj));
}

} // namespace
} // namespace gf

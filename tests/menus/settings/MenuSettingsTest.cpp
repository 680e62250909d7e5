#include "menus/settings/MenuSettings.h"

#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/settings/MenuSettingsAccount.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gf {
namespace {

TEST(MenuSettings, TheSupportMailCarriesOneRecipientAndItsSubjectWhateverTheServerSends) {
    EXPECT_EQ(MenuSettings::SupportMailLink("support@gearfang.example", "abc 12"),
              "mailto:support@gearfang.example?subject=%5BSupport%5D%20Gearfang%20%28User%3A%20abc%2012%29");
    // Texts that would add a recipient, a header or a body if pasted into the link as they stand.
    const char* escaped[] = {"a?cc=boss@evil.example@gearfang.example", "help&body=hi@gearfang.example",
                             "x%0Abcc@gearfang.example", "support@gearfang.example?body=hello"};
    for (const char* address : escaped) {
        std::string link = MenuSettings::SupportMailLink(address, "id");
        SCOPED_TRACE(address);
        if (link.empty()) continue; // refused outright is as safe
        std::string to = link.substr(7, link.find("?subject=") - 7);
        EXPECT_EQ(to.find_first_of("?&,;=\r\n"), std::string::npos) << to;
        EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
        EXPECT_EQ(to.find("%0A"), std::string::npos); // the "%" itself is escaped
    }
    // Not one bare address: no mail opens at all.
    for (const char* address :
         {"", "a@b.example, c@d.example", "Boss <boss@evil.example>", "a@b.example\r\nBcc: c@d", "nobody"})
        EXPECT_EQ(MenuSettings::SupportMailLink(address, "id"), "") << address;
}

TEST(MenuSettings, EscapedSpacesAreNeverPluses) {
    EXPECT_EQ(MenuSettings::MyEscapeURL("a b+c"), "a%20b%2Bc");
    EXPECT_EQ(MenuSettings::MyEscapeURL("[Support] x"), "%5BSupport%5D%20x");
}

TEST(MenuSettings, EachPopUpTakesOnePlaceOnTheBackStackWhateverTheTapsDoubled) {
    test::StandaloneScene game;
    game.Open(1, "settings-back-stack", "Menu");
    game.Frame();
    auto* settings = MenuSettings::data.Get();
    auto* account = MenuSettingsAccount::Instance.Get();
    auto* back = MenuBackAction::Instance.Get();
    ASSERT_TRUE(settings && account && back);
    // Without a profile the menu's start never ends, and Back waits for it.
    if (auto* hub = MenuMain::data.Get()) hub->inTransaction = false;
    auto depth = [&] { return back->modalAcitons.size(); };
    size_t base = depth();

    settings->OpenSettings();
    settings->OpenSettings();
    ASSERT_EQ(depth(), base + 1);
    // A second close of a pop-up over the settings leaves the settings' own close in place.
    settings->OpenSupport();
    settings->OpenSupport();
    EXPECT_EQ(depth(), base + 2);
    settings->CloseSupport();
    settings->CloseSupport();
    EXPECT_EQ(depth(), base + 1);
    settings->OpenSocialMedia();
    settings->CloseSocialMedia();
    settings->CloseSocialMedia();
    EXPECT_EQ(depth(), base + 1);
    settings->OpenSettingsOptions();
    account->OpenAlert();
    account->OpenAlert();
    EXPECT_EQ(depth(), base + 3);
    // Back closes the deletion pop-up, then the drawer, then the panel, one at a time.
    back->Back();
    EXPECT_EQ(depth(), base + 2);
    EXPECT_TRUE(settings->optionsIsOpened);
    back->Back();
    EXPECT_EQ(depth(), base + 1);
    EXPECT_FALSE(settings->optionsIsOpened);
    back->Back();
    EXPECT_EQ(depth(), base);
    settings->CloseSettings();
    settings->CloseSettingsOptions();
    EXPECT_EQ(depth(), base);
}

TEST(MenuSettings, TheDeletionHoldOffStartsAgainFromNothingWhenThePopUpReopens) {
    test::StandaloneScene game;
    game.Open(1, "settings-hold-off", "Menu");
    game.Frame();
    auto* account = MenuSettingsAccount::Instance.Get();
    ASSERT_TRUE(account && account->waitToDeleteButton);
    Node& confirm = account->waitToDeleteButton->node();
    auto frames = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) game.Frame();
    };
    account->OpenAlert();
    frames(account->waitToDeleteTiming * 0.5f);
    EXPECT_FALSE(confirm.ActiveSelf());
    account->ClickDeleteAccount(); // too early: nothing is sent, the pop-up stays
    EXPECT_TRUE(account->waitToDeleteActive);
    account->CloseAlert();
    account->OpenAlert();
    EXPECT_FLOAT_EQ(account->waitToDeleteBlocked, 0);
    frames(account->waitToDeleteTiming * 0.7f);
    EXPECT_FALSE(confirm.ActiveSelf()) << "the first opening's wait was kept";
    frames(account->waitToDeleteTiming * 0.5f);
    EXPECT_TRUE(confirm.ActiveSelf());
    EXPECT_TRUE(account->waitToDeleteButton->interactable);
    account->CloseAlert();
}

} // namespace
} // namespace gf

// The menus' countdown and player card, on plain nodes.

#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"
#include "menus/common/MenuPlayer.h"
#include "menus/common/MenuSprites.h"
#include "menus/common/MenuTimer.h"
#include "support/EngineTest.h"

#include <chrono>

namespace gf {
namespace {

// MenuTimer and MenuPlayer run here on nodes the fixtures build, and MenuSprites on tables filled
// in the test, without the shipped scene. A countdown test starts the timer with an end date, lets
// time pass with Frames and RunFor, and reads the text's entry and variables next to what the two
// callbacks recorded. A card test attaches just the parts its case needs before calling Setup,
// which does all its work in that call.
struct Countdown : test::EngineTest {
    Scene& sc = OpenScene("Menu");
    // Must stay below the scene member: members are initialised in the order declared, and
    // MakeTimer creates its node in that scene.
    MenuTimer& timer = MakeTimer();
    std::vector<int> updates;
    int expired = 0;

    MenuTimer& MakeTimer() {
        Node& n = sc.CreateRoot("Timer");
        n.Add<Label>();
        auto& text = n.Add<LocalizedLabel>();
        // The entry the text starts with is the one a restarted timer has to bring back after
        // showing the expired one.
        text.SetEntry(StringRef{"General", "countdown"});
        auto& t = n.Add<MenuTimer>();
        t.timerLocalizeStringEvent = &text;
        return t;
    }
    // Tests add a fraction to the seconds so that the first whole second is not on an edge: 45.5
    // reads as 45 after one frame.
    static DateTime In(double seconds) {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()) +
               std::chrono::milliseconds(int64_t(seconds * 1000));
    }
    MenuTimerOptions Options(bool showText = true) {
        MenuTimerOptions o;
        o.expiresAction = [this] { ++expired; };
        o.updateAction = [this](int s) { updates.push_back(s); };
        o.showText = showText;
        return o;
    }
    const std::string& Key() { return timer.timerLocalizeStringEvent->Entry().key; }
};

TEST_F(Countdown, PastDateSaysExpiredAtOnceAndActsOnceAfterTheWait) {
    timer.StartTimer(In(-60), Options());
    Frames(1);
    EXPECT_TRUE(timer.isExpired);
    EXPECT_EQ(Key(), "expired");
    EXPECT_TRUE(updates.empty());
    // Just under 2 seconds have passed here, and about 2.2 after the next step, so the two checks
    // enclose the wait from both sides.
    RunFor(1.9);
    EXPECT_EQ(expired, 0) << "the action waits 2000 ms";
    RunFor(0.3);
    EXPECT_EQ(expired, 1);
    RunFor(3);
    EXPECT_EQ(expired, 1) << "once";
    EXPECT_FALSE(timer.active);
}

TEST_F(Countdown, UpdatesOncePerWholeSecondAndFillsTwoParts) {
    // Over a day: the text shows days and hours and does not change for an hour, the seconds still report.
    timer.StartTimer(In(90000.5), Options());
    RunFor(3.0);
    ASSERT_GE(updates.size(), 3u);
    EXPECT_EQ(updates[0], 90000);
    // A drop of exactly one each time rules out both a second reported twice and a second left
    // out.
    for (size_t i = 1; i < updates.size(); ++i) EXPECT_EQ(updates[i], updates[i - 1] - 1);
    auto& vars = timer.timerLocalizeStringEvent->Variables();
    EXPECT_TRUE(vars.count("value1") && vars.count("simb1") && vars.count("value2") && vars.count("simb2"));
    EXPECT_EQ(Key(), "countdown");
}

TEST_F(Countdown, OnePartLeavesTheSecondBlank) {
    timer.StartTimer(In(45.5), Options());
    Frames(1);
    auto& vars = timer.timerLocalizeStringEvent->Variables();
    ASSERT_TRUE(vars.count("value1") && vars.count("simb1"));
    EXPECT_EQ(std::get<int32_t>(vars.at("value1")), 45);
    EXPECT_EQ(std::get<StringRef>(vars.at("simb1")).key, "time-seconds");
    // The second symbol changes its type with its use: a table reference when there is a second
    // part, plain text when there is none.
    EXPECT_EQ(std::get<std::string>(vars.at("value2")), "") << "the shared none entry would read as a word";
    EXPECT_EQ(std::get<std::string>(vars.at("simb2")), "");
}

TEST_F(Countdown, ShowTextFalseKeepsTheCountdownAndStopPreventsTheAction) {
    // The end comes after 1.2 seconds, so at 1.5 the timer has expired but its action is still
    // waiting. Stop falls inside that wait and cancels it.
    timer.StartTimer(In(1.2), Options(false));
    RunFor(1.5);
    EXPECT_TRUE(timer.isExpired);
    EXPECT_EQ(Key(), "countdown");
    timer.Stop();
    RunFor(3);
    EXPECT_EQ(expired, 0);
}

TEST_F(Countdown, ARestartedTimerCountsAgainAndSaysExpiredAgain) {
    // The end at 0.5 seconds puts the action at about 2.5. The first check at 1.0 sees only the
    // text, and the one at 3.5 sees the action done.
    timer.StartTimer(In(0.5), Options());
    RunFor(1.0);
    ASSERT_EQ(Key(), "expired");
    RunFor(2.5);
    ASSERT_EQ(expired, 1);

    // The same timer object is used again, so the expired flag, the text and the pending action
    // must all start over.
    timer.StartTimer(In(2.5), Options());
    RunFor(0.5);
    EXPECT_FALSE(timer.isExpired);
    EXPECT_EQ(Key(), "countdown") << "the countdown's own entry is back";
    RunFor(2.5);
    EXPECT_TRUE(timer.isExpired);
    EXPECT_EQ(Key(), "expired") << "and it says so again";
    RunFor(2.5);
    EXPECT_EQ(expired, 2);
}

struct PlayerCard : test::EngineTest {
    Scene& sc = OpenScene("Menu");
    // Declared before the card, which is added to this node as the fixture is built.
    Node& root = sc.CreateRoot("Card");
    MenuPlayer& card = root.Add<MenuPlayer>();

    // Makes a child node with the wanted component. The card knows a part only once the test
    // assigns its address to the matching field.
    template <class T>
    T& Part(const char* name) {
        return root.CreateChild(name).Add<T>();
    }
};

TEST_F(PlayerCard, TrophyAndLevelBarsTowardTheNextStep) {
    card.trophiesText = &Part<Label>("Trophies");
    card.trophiesFill = &Part<Image>("TrophiesFill");
    card.levelNumberText = &Part<Label>("Level");
    card.levelText = &Part<Label>("Xp");
    card.levelFill = &Part<Image>("XpFill");
    UserData user;
    user.trophies = 120; // rank 3: 100 to 175
    // The level's bounds come from the game's own formulas, so this part still holds if the
    // experience table changes. The trophy numbers are fixed.
    int level = ServerLogicPlayerProgress::PlayerLevel(40);
    int low = ServerLogicPlayerProgress::PlayerLevelMaxExp(level - 1);
    int high = ServerLogicPlayerProgress::PlayerLevelMaxExp(level);
    user.xp = 40;
    card.Setup(&user);
    EXPECT_EQ(card.trophiesText->Text(), "120<size=75%>/175</size>");
    // The bar measures progress within the rank, not from zero: (120 - 100) / (175 - 100).
    EXPECT_FLOAT_EQ(card.trophiesFill->fillAmount, 20.0f / 75.0f);
    EXPECT_EQ(card.levelNumberText->Text(), std::to_string(level));
    EXPECT_EQ(card.levelText->Text(), "40<size=75%>/" + std::to_string(high) + "</size>");
    EXPECT_FLOAT_EQ(card.levelFill->fillAmount, float(40 - low) / float(high - low));

    // With no next rank to aim at, the text drops its second number and the bar is full.
    user.trophies = 5000; // past the last rank
    card.Setup(&user);
    EXPECT_EQ(card.trophiesText->Text(), "5000");
    EXPECT_FLOAT_EQ(card.trophiesFill->fillAmount, 1);
}

TEST_F(PlayerCard, PartsLeftOutAreSkipped) {
    // 900 experience points would move this bar, so the 0.5 set beforehand shows whether Setup
    // touched it.
    card.levelFill = &Part<Image>("XpFill");
    card.levelFill->fillAmount = 0.5f;
    UserData user;
    user.xp = 900;
    card.Setup(&user);
    EXPECT_FLOAT_EQ(card.levelFill->fillAmount, 0.5f) << "the level needs all three of its parts";
    // A card without a user must get through Setup; there is nothing to compare afterwards.
    card.Setup(nullptr);
}

TEST(MenuSprites, ALookupTakesTheFirstMatchAndFallsBackOnTheTablesFirstPicture) {
    SpriteData day{.name = "day"}, night{.name = "night"}, again{.name = "again"};
    MenuSprites sprites;
    // Night is listed twice to show that the earlier row wins, and Fire is left out to reach the
    // fallback.
    sprites.weatherIconImages = {{AmbientModifier::Day, Sprite(&day)},
                                 {AmbientModifier::Night, Sprite(&night)},
                                 {AmbientModifier::Night, Sprite(&again)}};
    EXPECT_EQ(sprites.GetWeatherIconImage(AmbientModifier::Night).Name(), "night");
    EXPECT_EQ(sprites.GetWeatherIconImage(AmbientModifier::Fire).Name(), "day") << "none listed: the first";
    sprites.lineAvatar = {{"0", Sprite(&day)}, {"12", Sprite(&night)}};
    EXPECT_EQ(sprites.GetLineAvatar(12).Name(), "night") << "by the index written in decimal";
    EXPECT_EQ(sprites.GetLineAvatar(3).Name(), "day");
    EXPECT_FALSE(sprites.GetWeapon(Weapon::Shotgun)) << "an empty table gives no picture";
}

} // namespace
} // namespace gf

/*
 * Plays the shipped trophy and league end screens frame by frame and compares their labels, bar
 * fills, badges and tween starts with hand-worked numbers. A test edits the player held by local,
 * creates a screen with Screen, then either drives one panel through its Setup or hands a whole
 * result to Start and lets the sequence run. Until advances the frames and has Watch count tween
 * starts after each, so a tween must be registered with WatchTween before the part that plays it.
 * The player's stored trophies, the result and the row must describe the same race.
 */
#include "core/ui/Badges.h"
#include "session/end/stats/GameInterfaceEndGameStats.h"
#include "session/end/stats/GameInterfaceEndGameStatsBackground.h"
#include "session/end/stats/GameInterfaceEndGameStatsBars.h"
#include "session/end/stats/GameInterfaceEndGameStatsPlayer.h"
#include "session/end/stats/GameInterfaceEndGameStatsRewards.h"
#include "session/end/stats/GameInterfaceEndGameStatsTrack.h"
#include "session/end/stats/GameInterfaceEndGameStatsValue.h"
#include "session/flow/RaceGameLocal.h"
#include "support/SourceDir.h"

#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"

#include <filesystem>
#include <functional>

namespace gf {
namespace {

const std::filesystem::path shipped = gf::test::SourceDir() / "content";

// The shipped statistics screens on a canvas, fed with the stand-alone sample result.
struct EndStats : test::UiTest {
    // The text and tween systems are members, so they are already built when this body registers
    // them. Atlas and content are opened here, ahead of the first Screen call, which instantiates
    // from that content.
    EndStats() {
        world->AddSubsystem(text);
        world->AddSubsystem(tweens);
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        Content::Get().Open(shipped);
        canvas = &MakeCanvas("End").node();
        Node& race = world->ActiveScene()->CreateRoot("Race");
        // Switched off before the component goes on, so the harness sits on an inactive node and
        // serves only as a source of the player and of sample results.
        race.SetActive(false);
        local = &race.Add<RaceGameLocal>();
        local->mainPlayer->user->username = "Vanguard";
        local->mainPlayer->car->tag = "Eleanor";
    }
    // Members of this struct are destroyed before the base fixture, so both systems have to leave
    // the world here, while they still exist. The atlas is emptied only after the world that shows
    // its sprites is closed.
    ~EndStats() override {
        world->RemoveSubsystem(tweens);
        world->RemoveSubsystem(text);
        CloseWorld();
        SpriteAtlas::Clear();
    }

    // The kind is the last part of the content path, "trophy" or "league" in these tests. The
    // screen becomes a child of the shared canvas, so a test that needs a second one destroys the
    // first.
    GameInterfaceEndGameStats& Screen(const std::string& kind) {
        Node& n = Content::Get().Instantiate("hud/end-stats/stats-" + kind, *canvas);
        return *n.Get<GameInterfaceEndGameStats>();
    }
    // The counters are the values the sequence test reads back from the labels: 7 flips, 1840
    // damage, 3 kills and, for a zero that must still be printed, 0 deaths.
    RaceGameStatisticsCar Row(int position = 2) const {
        RaceGameStatisticsCar row;
        row.player = local->mainPlayer;
        row.position = position;
        row.finished = true;
        row.statistics.flips = 7;
        row.statistics.damage = 1840;
        row.statistics.kills = 3;
        row.statistics.deaths = 0;
        return row;
    }
    /// What SetSettings does once it has found the player's row.
    void Start(GameInterfaceEndGameStats& stats, const RaceResultResponse& result, bool trophy) {
        stats.raceResult = result;
        stats.isTrophy = trophy;
        stats.statisticsCar = Row();
        // Set last, once the result, the flag and the row are in place, because the sequence
        // carries on from this step in the frames that follow.
        stats.step = GameInterfaceEndGameStats::EndGameStatsSteps::Settings;
    }
    /// Runs 60 Hz frames until the condition holds, counting each forward start of the watched tween ids.
    bool Until(const std::function<bool()>& condition, double limit = 30) {
        double from = Time::TimeSinceStart();
        while (!condition()) {
            if (Time::TimeSinceStart() - from > limit) return false;
            Frames(1);
            Watch();
        }
        return true;
    }
    void Watch() {
        // Counts rising edges: a start is a frame where the tween plays forwards after a frame
        // where it did not. A badge-up spanning 30 frames therefore counts once, and a second one
        // counts only if at least one sampled frame between them saw it idle. Backward playback is
        // ignored, so a rewind adds nothing.
        for (auto& [id, w] : watched) {
            bool playing = false;
            for (auto* t : w.node->GetAll<Tween>())
                if (t->id == id && t->Instance() && t->Instance()->IsPlaying() && !t->Instance()->IsBackwards())
                    playing = true;
            if (playing && !w.was) ++w.starts;
            w.was = playing;
        }
    }
    // Assigning a fresh entry drops the old node along with its count, which lets a test watch the
    // same id again on a new screen. The node has to outlive every later Until call, since Watch
    // dereferences it each frame.
    void WatchTween(Node& node, const std::string& id) { watched[id] = {&node}; }
    // Ask only for ids given to WatchTween: the map's operator[] would insert an unknown one with
    // a null node, and the next Watch would follow it.
    int Starts(const std::string& id) { return watched[id].starts; }

    // An unknown path fails the test but still returns an empty string, so the remaining checks
    // run and the message names the path.
    static std::string Text(Node& root, const std::string& path) {
        Node* n = root.Find(path);
        EXPECT_TRUE(n) << path;
        auto* label = n ? n->Get<Label>() : nullptr;
        return label ? label->Text() : "";
    }
    static float Fill(Node& root, const std::string& path) {
        Node* n = root.Find(path);
        auto* image = n ? n->Get<Image>() : nullptr;
        EXPECT_TRUE(image) << path;
        // -1 lies outside the 0 to 1 range of the expected fills, so a node without an image
        // cannot match one by accident.
        return image ? image->fillAmount : -1;
    }

    struct Watched {
        Node* node = nullptr;
        int starts = 0;
        bool was = false;
    };
    std::map<std::string, Watched> watched;
    TextSystem text{shipped.string()};
    TweenSystem tweens;
    Node* canvas = nullptr;
    RaceGameLocal* local = nullptr;
};

// Only a value strictly above the total drops the slash: 100 of 100 still prints both numbers, 120
// of 100 prints "120".
TEST(EndGameStatsText, AValuePastItsTotalShowsAlone) {
    EXPECT_EQ(GameInterfaceEndGameStats::ExpText(120, 100), "120");
    EXPECT_EQ(GameInterfaceEndGameStats::ExpText(80, 100), "80/100");
    EXPECT_EQ(GameInterfaceEndGameStats::ExpText(100, 100), "100/100");
}

TEST_F(EndStats, TheTrophyBarCrossesRanksBothWaysAndRestsFullAtTheLastRank) {
    // The fill is the position inside the current rank, not the share of the printed total. With
    // ranks starting at 50 and 100, 55 gives (55 - 50) / (100 - 50) = 0.1, and 110 in the rank
    // from 100 to 175 gives 10 / 75. In the last rank there is no next total, so the number stands
    // alone and the fill is 1.
    struct Case {
        int before, after;
        const char* text;
        float fill;
        int level, ups, downs;
    } cases[] = {
        {45, 55, "55/100", 0.1f, 2, 1, 0},         // one rank up
        {55, 45, "45/50", 0.9f, 1, 0, 1},          // one rank down: empties, drops, goes on in the lower range
        {45, 110, "110/175", 10 / 75.0f, 3, 2, 0}, // two ranks: the badge-up twice
        {20, 20, "20/50", 0.4f, 1, 0, 0},
        {1190, 1210, "1210", 1, 13, 1, 0}, // into the last rank: one badge-up, then full
        {1300, 1310, "1310", 1, 13, 0, 0}, // already there: full, and no badge-up after every race
        {1300, 1290, "1290", 1, 13, 0, 0},
    };
    for (const auto& c : cases) {
        auto& stats = Screen("trophy");
        Node& card = stats.playerScript->node();
        // Registered anew in each case, which resets both counts. The checks below look the tweens
        // up by literal text, so the constants and those strings have to stay equal.
        WatchTween(*card.Find("Badge"), GameInterfaceEndGameStatsPlayerRank::GAME_END_PLAYER_BADGE_UP_TAG);
        WatchTween(*card.Find("Badge"), GameInterfaceEndGameStatsPlayerRank::GAME_END_PLAYER_BADGE_DOWN_TAG);
        // The stored trophies are the value before the race, while the response carries the value
        // after it and the difference, for example 45 stored with {55, 10}.
        local->mainPlayer->user->trophies = c.before;
        RaceResultResponseTrophiesData after{c.after, c.after - c.before};
        auto& bar = *stats.playerRankScript;
        bar.Setup(stats.playerScript, Row(), after);
        ASSERT_TRUE(Until([&] { return bar.IsCompleted(); })) << c.before << " to " << c.after;
        EXPECT_EQ(Text(card, "Trophies/Bar/Value"), c.text) << c.before << " to " << c.after;
        EXPECT_NEAR(Fill(card, "Trophies/Bar/Fill"), c.fill, 1e-4) << c.before << " to " << c.after;
        EXPECT_EQ(bar.level, c.level) << c.before << " to " << c.after;
        EXPECT_EQ(Starts("EndGamePlayerBadgeUp"), c.ups) << c.before << " to " << c.after;
        EXPECT_EQ(Starts("EndGamePlayerBadgeDown"), c.downs) << c.before << " to " << c.after;
        Behaviour::Destroy(stats.node());
        // Gives the destroyed screen a frame before the next case builds its own on the same
        // canvas. Frames is used rather than Until so that Watch does not touch the old badge.
        Frames(1);
    }
}

TEST_F(EndStats, ATapJumpsToTheEndYetEachLevelTweenStillPlays) {
    auto& stats = Screen("trophy");
    Node& card = stats.playerScript->node();
    WatchTween(*card.Find("Badge"), "EndGamePlayerBadgeUp");
    local->mainPlayer->user->trophies = 45;
    auto& bar = *stats.playerRankScript;
    // Far longer than the 5 seconds allowed after the tap, so the bar can complete in time only if
    // the tap cuts the fill short.
    bar.newExpSeconds = 20;
    // 45 + 65 = 110 crosses the ranks at 50 and 100, hence the two badge-ups expected although the
    // fill itself is skipped.
    bar.Setup(stats.playerScript, Row(), {110, 65});
    // The tap has to land while the bar is filling, so wait for that instead of tapping right
    // after Setup.
    ASSERT_TRUE(Until([&] { return bar.IsPlaying(); }));
    Tap({640, 360});
    ASSERT_TRUE(Until([&] { return bar.IsCompleted(); }, 5)) << "the tap ends the 20 s fill";
    EXPECT_EQ(Text(card, "Trophies/Bar/Value"), "110/175");
    EXPECT_EQ(Starts("EndGamePlayerBadgeUp"), 2);
}

TEST_F(EndStats, TheLeagueBarStartsFromTheScoreBeforeTheRaceAndRestsFullAtTheTop) {
    auto result = local->RaceResultCompetitive();
    auto& stats = Screen("league");
    Node& panel = stats.playerLeagueDivisionScript->node();
    WatchTween(*panel.Find("Badge"), "EndGamePlayerBadgeUp");
    auto& bar = *stats.playerLeagueDivisionScript;
    // The number each label is given; the scene test reads the words around it.
    auto number = [&](const char* path, const char* name) {
        // Reads the typed variable, so the check does not depend on the language. An unknown name
        // or a value that is not an int32_t throws and fails the test.
        return std::get<int32_t>(panel.Find(path)->Get<LocalizedLabel>()->Variables().at(name));
    };
    // A reference into the first panel, so it may be used only until that screen is destroyed
    // further down. Division numbers count from 1 and this list from 0, so division 2 shows
    // badges[1].
    const auto& badges = panel.Find("Badge")->Get<LeagueBadge>()->badgesImages;
    auto badge = [&] { return panel.Find("Badge")->Get<Image>()->sprite.Name(); };
    // The sample: 26 after a race worth 10, thresholds 0, 10, 20, 30, in season 1.
    bar.SetDivision(result.user.league);
    EXPECT_EQ(Text(panel, "Score/Bar/Value"), "16/20");
    EXPECT_NEAR(Fill(panel, "Score/Bar/Fill"), 0.6f, 1e-4);
    EXPECT_EQ(number("Division", "level"), 2);
    EXPECT_EQ(number("Season/Text", "season"), 1);
    EXPECT_EQ(badge(), badges[1].Name());
    // Setup then plays the change to 26. The fill ends at (26 - 20) / 10 = 0.6 again, so only the
    // text, level and badge prove that the bar moved on.
    bar.Setup(Row(), result.user.league);
    ASSERT_TRUE(Until([&] { return bar.IsCompleted(); }));
    EXPECT_EQ(Text(panel, "Score/Bar/Value"), "26/30");
    EXPECT_NEAR(Fill(panel, "Score/Bar/Fill"), 0.6f, 1e-4);
    EXPECT_EQ(bar.level, 3);
    EXPECT_EQ(Starts("EndGamePlayerBadgeUp"), 1);
    EXPECT_EQ(number("Division", "level"), 3);
    EXPECT_EQ(badge(), badges[2].Name());

    // A race that costs points drops the division the other way: from 22 in division 3 to 12 in division 2.
    auto lost = result.user.league;
    lost->score = 12;
    lost->raceScore = -10;
    // The same bar is used again after completing. The score before this race is 12 + 10 = 22, so
    // the label has to go back to division 3 before Setup plays the drop to 2.
    bar.SetDivision(lost);
    EXPECT_EQ(number("Division", "level"), 3);
    bar.Setup(Row(), lost);
    ASSERT_TRUE(Until([&] { return bar.IsCompleted(); }));
    EXPECT_EQ(Text(panel, "Score/Bar/Value"), "12/20");
    EXPECT_EQ(bar.level, 2);
    EXPECT_EQ(number("Division", "level"), 2);
    EXPECT_EQ(badge(), badges[1].Name());

    Behaviour::Destroy(stats.node());
    Frames(1);
    auto& top = Screen("league");
    Node& topPanel = top.playerLeagueDivisionScript->node();
    WatchTween(*topPanel.Find("Badge"), "EndGamePlayerBadgeUp");
    // 45 is past the last threshold of 30, and so was the score before the race. No division is
    // crossed, so the badge must stay still and the bar rests full.
    result.user.league->score = 45;
    top.playerLeagueDivisionScript->Setup(Row(), result.user.league);
    ASSERT_TRUE(Until([&] { return top.playerLeagueDivisionScript->IsCompleted(); }));
    EXPECT_EQ(Text(topPanel, "Score/Bar/Value"), "45");
    EXPECT_EQ(Fill(topPanel, "Score/Bar/Fill"), 1);
    EXPECT_EQ(Starts("EndGamePlayerBadgeUp"), 0);
}

TEST_F(EndStats, ChangeLinesSignEvenNoChangeAsMinus) {
    auto& stats = Screen("trophy");
    Node& card = stats.playerScript->node();
    // Zero is the edge case: it takes the minus sign, and the label receives "-" and 0. The value
    // is passed without its sign, so -7 becomes "-" and 7.
    for (int change : {10, 0, -7}) {
        local->mainPlayer->user->trophies = 300;
        stats.playerRankScript->Setup(stats.playerScript, Row(), {300 + change, change});
        auto& vars = card.Find("Trophies/Change")->Get<LocalizedLabel>()->Variables();
        EXPECT_EQ(std::get<std::string>(vars.at("sign")), change > 0 ? "+" : "-") << change;
        EXPECT_EQ(std::get<int32_t>(vars.at("value")), std::abs(change)) << change;
    }
}

TEST_F(EndStats, CountsUnderFiveShowAtOnceAndLargerOnesTakeTheRowsTime) {
    auto& stats = Screen("trophy");
    auto& row = *stats.statsTrackScript->flipsObj;
    // 0 and 4 bracket the range that skips the count-up: two frames are enough for them, although
    // the row was given one second.
    for (int value : {0, 4}) {
        row.Initialize("", value, 1);
        row.StartAnimation();
        Frames(2);
        EXPECT_TRUE(row.IsFinished()) << value;
        EXPECT_EQ(row.valueTxt->Text(), std::to_string(value));
    }
    row.Initialize("", 5, 1);
    row.StartAnimation();
    // Five is the first value that counts up. It must still be running after 0.5 s and be done
    // after 1.1 s, either side of the one second given to Initialize.
    RunFor(0.5);
    EXPECT_FALSE(row.IsFinished());
    RunFor(0.6);
    EXPECT_TRUE(row.IsFinished());
    EXPECT_EQ(row.valueTxt->Text(), "5");
}

TEST_F(EndStats, TheTrophySequenceOpensEveryPanelInTurnAndEndsOnTheSampleNumbers) {
    // The sample race adds 10 trophies to player and car and 25 experience, so 45, 60 and 45
    // become the 55, 85 and 55 expected at the end.
    local->mainPlayer->user->trophies = 45;
    local->mainPlayer->user->experience = 60;
    local->mainPlayer->car->trophies = 45;
    auto& stats = Screen("trophy");
    Node& root = stats.node();
    Start(stats, local->RaceResultCompetitive(), true);
    // The card opens with the values before the race.
    ASSERT_TRUE(Until([&] { return stats.step == GameInterfaceEndGameStats::EndGameStatsSteps::PlayerRank; }));
    EXPECT_EQ(Text(root, "Frame/Player/Name"), "Vanguard");
    // Panels run one after another: while the player's bar has its step, the car's bar and the
    // counters must not be playing yet.
    EXPECT_FALSE(stats.carRankScript->IsPlaying() || stats.statsTrackScript->IsPlaying());
    ASSERT_TRUE(Until([&] { return stats.CanContinue(); }));
    EXPECT_EQ(Text(root, "Frame/Player/Trophies/Bar/Value"), "55/100");
    EXPECT_EQ(Text(root, "Frame/Player/Level/Bar/Value"), "85/150");
    EXPECT_EQ(Text(root, "Frame/Player/Level/Gear/Number"), "3");
    // The car has its own rank table: 55 is out of 150 here but out of 100 for the player.
    EXPECT_EQ(Text(root, "Frame/Car/Trophies/Bar/Value"), "55/150");
    EXPECT_EQ(stats.carRankScript->level, 2);
    EXPECT_EQ(Text(root, "Frame/Counters/Flips/Value"), "7");
    EXPECT_EQ(Text(root, "Frame/Counters/Damage/Value"), "1840");
    EXPECT_EQ(Text(root, "Frame/Counters/Kills/Value"), "3");
    EXPECT_EQ(Text(root, "Frame/Counters/Deaths/Value"), "0");

    auto& rewards = *stats.rewardsScript;
    // 25 chips for the place plus 100 for the missions. The total is itself the last entry of the
    // rewards list, so three rows are expected for two sources.
    EXPECT_EQ(rewards.TotalChips(), 125);
    ASSERT_EQ(rewards.rewards.size(), 3u) << "place, missions, total";
    EXPECT_EQ(rewards.rewards[0]->valueTxt->Text(), "25");
    EXPECT_EQ(rewards.rewards[1]->valueTxt->Text(), "100");
    EXPECT_EQ(rewards.rewards[2]->valueTxt->Text(), "125");
    EXPECT_EQ(rewards.rewards[0]->node().Get<RectTransform>()->at.x, 122);
    // The second row sits 200 units to the right of the first.
    EXPECT_EQ(rewards.rewards[1]->node().Get<RectTransform>()->at.x, 322);
    EXPECT_EQ(rewards.rewards[2].Get(), rewards.totalObj.Get());
}

TEST_F(EndStats, TheLeagueScreenSkipsTheAbsentTrophyBar) {
    auto& stats = Screen("league");
    // The league screen has no trophy bar, so its script is null and the sequence has to step past
    // it to reach CanContinue.
    EXPECT_FALSE(stats.playerRankScript);
    Start(stats, local->RaceResultCompetitive(), false);
    ASSERT_TRUE(Until([&] { return stats.CanContinue(); }));
    EXPECT_TRUE(stats.playerLeagueDivisionScript->IsCompleted());
    EXPECT_EQ(Text(stats.node(), "Frame/League/Score/Bar/Value"), "26/30");
    EXPECT_TRUE(stats.rewardsScript->IsCompleted());
}

TEST_F(EndStats, AFullChipTankShowsOnlyItsStampAndPlaysNoRow) {
    auto result = local->RaceResultCompetitive();
    // With a full tank the 25 chips for the place are left out, so the total is 100 and a single
    // row is made. That row keeps its starting "0" because its count-up is not played, yet the
    // sequence still has to finish.
    result.user.chips.exhausted = true;
    auto& stats = Screen("trophy");
    Start(stats, result, true);
    ASSERT_TRUE(Until([&] { return stats.CanContinue(); }));
    auto& rewards = *stats.rewardsScript;
    EXPECT_EQ(rewards.TotalChips(), 100);
    ASSERT_EQ(rewards.rewards.size(), 1u) << "only the missions row, and no total";
    EXPECT_EQ(rewards.rewards[0]->valueTxt->Text(), "0") << "made but never played";
    EXPECT_TRUE(stats.node().Find("Frame/Rewards/Exhausted")->Get<Tween>()->Instance()->IsComplete());
}

TEST_F(EndStats, WithoutThePlayersRowTheSequenceIsOverAndOpensNothing) {
    auto& stats = Screen("trophy");
    // Goes through SetSettings instead of Start, and the harness holds no statistics row for the
    // player. CanContinue must be true at once, and the 30 frames give the panels half a second in
    // which they must not open.
    stats.SetSettings(local->RaceResultCompetitive(), true);
    EXPECT_TRUE(stats.CanContinue());
    Frames(30);
    EXPECT_EQ(stats.backgroundScript->step, GameInterfaceEndGameStatus::Steps::None);
    EXPECT_EQ(stats.playerScript->step, GameInterfaceEndGameStatus::Steps::None);
}

TEST_F(EndStats, TheCardAtTheLastRankShowsAFullBar) {
    local->mainPlayer->user->trophies = 1500;
    auto& stats = Screen("trophy");
    // An empty result is enough here: the card takes its number from the player's stored trophies,
    // and no bar script runs.
    stats.playerScript->Setup(Row(), {}, true);
    EXPECT_EQ(Text(stats.playerScript->node(), "Trophies/Bar/Value"), "1500");
    EXPECT_EQ(Fill(stats.playerScript->node(), "Trophies/Bar/Fill"), 1);
}

TEST_F(EndStats, TheCardShowsTheNameAsTypedAndCutsALongOne) {
    auto& stats = Screen("trophy");
    Node& card = stats.playerScript->node();
    struct Case {
        std::string name, shown;
    } cases[] = {
        {"<size=300%>{value}", "<size=300%>{value}"},
        {"Ñandú Ñandú Ñandú Ñandú!", "Ñandú Ñandú Ñandú Ña\u2026"},
    };
    for (const auto& c : cases) {
        local->mainPlayer->user->username = c.name;
        stats.playerScript->Setup(Row(), {}, true);
        EXPECT_EQ(Text(card, "Name"), c.shown);
        EXPECT_TRUE(card.Find("Name")->Get<Label>()->literal);
    }
}

} // namespace
} // namespace gf

// The day's missions on the shipped menu scene: which settings missions are current, what the hub's summary
// keeps of them, and how the gear pass's list lays them out.

#include "menus/missions/MenuMissions.h"
#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "menus/missions/MenuMissionsItem.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

// The instant, in milliseconds, that the mission windows are built around. The fixture's clock
// returns it, so a window's outcome does not depend on when the tests run.
constexpr int64_t kNow = 1'800'000'000'000;
constexpr int64_t kHour = 3'600'000;

// The target is 5, so a user entry whose current is 5 has met it. Both dates travel as text
// through FormatDate and must keep their milliseconds, or the window of one millisecond either
// side of now would close.
SettingsDataMission Mission(int id, int64_t start, int64_t end, const char* objective = "races") {
    SettingsDataMission m;
    m.id = id;
    m.type = "daily";
    m.objective = objective;
    m.value = 5;
    m.rewardChips = 30;
    m.startedAt = DateUtilities::FormatDate(DateTime(std::chrono::milliseconds(start)));
    m.finishedAt = DateUtilities::FormatDate(DateTime(std::chrono::milliseconds(end)));
    return m;
}

struct Missions : ::testing::Test {
    test::StandaloneScene game;

    void SetUp() override {
        // Installed before Start opens the scene. The hook is static and outlives the fixture, so
        // TearDown has to clear it; gtest runs TearDown even when an assertion ends the body
        // early.
        DateUtilities::clock = [] { return kNow; };
    }
    void TearDown() override { DateUtilities::clock = nullptr; }

    // Called by the tests and not by SetUp, because the missions must be in the store before the
    // first frame. An entry in `own` reads id, current, rescued.
    void Start(std::vector<SettingsDataMission> missions, std::vector<UserDataMissionsCurrent> own) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("missions-") + info->name(), "Menu");
        Scene& scene = *game.app->GetWorld().ActiveScene();
        auto& store = scene.CreateRoot("Data").Add<DataController>();
        store.user = std::make_shared<UserData>();
        store.user->missions = std::make_shared<UserDataMissions>();
        store.user->missions->current = std::move(own);
        store.settings = std::make_shared<SettingsData>();
        store.settings->missions = std::move(missions);
        game.Frame();
        ASSERT_TRUE(MenuMissions::Instance && MenuMissionsResume::Instance && MenuMissionsGearPass::Instance);
        MenuMissions::Instance->CreateMissionsData();
    }
    std::vector<int> CurrentIds() {
        std::vector<int> ids;
        for (auto& row : MenuMissions::Instance->Missions()) ids.push_back(row.id);
        return ids;
    }
};

// Both bounds are exclusive. Mission 2 starts exactly now and mission 3 ends exactly now, so
// neither is current; 4 is still to come; 5 is open by a millisecond on either side and counts.
// All five remain in allMissions.
TEST_F(Missions, OnlyWindowsStrictlyAroundNowAreCurrentAndAMissingEntryIsZero) {
    Start({Mission(1, kNow - kHour, kNow + kHour), Mission(2, kNow, kNow + kHour), Mission(3, kNow - kHour, kNow),
           Mission(4, kNow + kHour, kNow + 2 * kHour), Mission(5, kNow - 1, kNow + 1)},
          {{5, 3, true}});
    EXPECT_EQ(MenuMissions::Instance->allMissions.size(), 5u);
    EXPECT_EQ(CurrentIds(), (std::vector<int>{1, 5}));
    auto& rows = MenuMissions::Instance->currentMissions;
    // Row 0 is mission 1, which has no user entry; row 1 is mission 5, whose entry says 3 and
    // rescued.
    EXPECT_EQ(rows[0].user.current, 0);
    EXPECT_FALSE(rows[0].user.rescued);
    EXPECT_EQ(rows[1].user.current, 3);
    EXPECT_TRUE(rows[1].user.rescued);
}

// With a target of 5, mission 1 is complete and mission 2 stands at 0. Missions 3 and 4, at 2 and
// 1, lie strictly between and get the cards, in the order of the settings.
TEST_F(Missions, TheSummaryShowsOnlyMissionsUnderWayAndNotDone) {
    Start({Mission(1, kNow - kHour, kNow + kHour), Mission(2, kNow - kHour, kNow + kHour, "flips"),
           Mission(3, kNow - kHour, kNow + kHour, "kills"), Mission(4, kNow - kHour, kNow + kHour, "victories")},
          {{1, 5, true}, {2, 0, false}, {3, 2, false}, {4, 1, false}});
    auto& summary = *MenuMissionsResume::Instance;
    summary.PopulateMissions(MenuMissions::Instance->Missions());
    ASSERT_EQ(summary.cards.size(), 2u);
    EXPECT_TRUE(summary.cards[0]->node().ActiveSelf());
    EXPECT_EQ(summary.cards[0]->mission.id, 3);
    EXPECT_EQ(summary.cards[1]->mission.id, 4);
    summary.PopulateMissions({});
    // An empty list hides the cards without dropping them, which is why cards[0] can still be
    // read.
    EXPECT_FALSE(summary.cards[0]->node().ActiveSelf()) << "no mission under way hides every card";
}

TEST_F(Missions, ThePassListFillsTwoRowsColumnByColumnAndCountsTheDone) {
    std::vector<SettingsDataMission> five;
    for (int id = 1; id <= 5; ++id) five.push_back(Mission(id, kNow - kHour, kNow + kHour));
    Start(five, {{2, 5, true}, {4, 5, true}});
    auto& list = *MenuMissionsGearPass::Instance;
    list.PopulateMissions(MenuMissions::Instance->Missions());
    ASSERT_EQ(list.cards.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Even indices go to the top row, odd ones to the bottom, and i / 2 is the column: index 3
        // sits in the bottom row, one ITEM_SIZE to the right.
        Vec2 row = i % 2 == 0 ? list.TOP_POSITION : list.BOTTOM_POSITION;
        Vec2 at = list.cards[std::size_t(i)]->node().Get<RectTransform>()->at;
        EXPECT_FLOAT_EQ(at.x, row.x + list.ITEM_SIZE * float(i / 2)) << i;
        EXPECT_FLOAT_EQ(at.y, row.y) << i;
    }
    // Missions 2 and 4 stand at 5 of 5.
    EXPECT_EQ(list.buttonLabelText->text, "2/5");
    // Drawn again, the list hands its cards back first rather than running the pool dry.
    list.PopulateMissions(MenuMissions::Instance->Missions());
    EXPECT_EQ(list.cards.size(), 5u);
}

TEST_F(Missions, AsManyMissionsAsTheServerAllowsScrollIntoTheList) {
    std::vector<SettingsDataMission> nine;
    for (int id = 1; id <= 9; ++id) nine.push_back(Mission(id, kNow - kHour, kNow + kHour));
    Start(nine, {});
    auto& list = *MenuMissionsGearPass::Instance;
    list.PopulateMissions(MenuMissions::Instance->Missions());
    ASSERT_EQ(list.cards.size(), 9u);
    auto* scroll = list.node().Get<ScrollView>();
    auto* view = list.node().Get<RectTransform>();
    ASSERT_TRUE(scroll && view);
    // Nine missions at two to a column need five columns, so index 8 is alone in the last one. The
    // two ends of the scroll range are tried in turn.
    for (float end : {0.0f, 1.0f}) {
        scroll->SetHorizontalPosition(end);
        // The rectangles are read only after a frame has run with the new scroll position.
        game.Frame();
        // The first card at the start, the fifth column's at the end: wholly inside the list.
        Rect shown = view->ScreenRect();
        Rect card = list.cards[end == 0 ? 0 : 8]->node().Get<RectTransform>()->ScreenRect();
        // Min and Max are opposite corners, so having both inside puts the whole card inside.
        EXPECT_TRUE(shown.Contains(card.Min()) && shown.Contains(card.Max())) << "scrolled to " << end;
    }
}

} // namespace
} // namespace gf

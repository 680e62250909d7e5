// The ranking's rules on the shipped menu scene, headless: places shared by equal scores and started afresh on
// each page, times as a stopwatch shows them, the list keys, and rows added a page at a time as the list
// scrolls, never past the pool. The profile's record reads what a profile may lack as 0.

#include "menus/ranking/MenuRanking.h"
#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "core/util/ItemsPool.h"
#include "engine/scene/World.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "menus/hub/MenuMain.h"
#include "menus/profile/MenuProfile.h"
#include "menus/ranking/MenuRankingFilter.h"
#include "support/GameClient.h"
#include "support/HttpListener.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

TEST(MenuRankingRules, EqualScoresSharePlacesAndEachPageStartsItsOwnCount) {
    struct Case {
        std::vector<std::string> scores;
        size_t first, end;
        std::vector<int> places;
    };
    std::vector<std::string> tieAcrossPages(31, "500");
    for (size_t i = 0; i < 29; ++i) tieAcrossPages[i] = std::to_string(2000 - i);
    const Case cases[] = {
        {{"900", "850", "850", "700"}, 0, 4, {1, 2, 2, 4}},
        {{"9", "9", "9"}, 0, 3, {1, 1, 1}},
        // Rows 30 and 31 tie, but row 31 opens the second page and shows its own place.
        {tieAcrossPages, 29, 30, {30}},
        {tieAcrossPages, 30, 31, {31}},
        {{"01:00.000", "01:00.000", "01:02.500"}, 0, 3, {1, 1, 3}},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuRanking::Places(c.scores, c.first, c.end), c.places);
}

TEST(MenuRankingRules, TimesShowAsMinutesSecondsAndMillisecondsAndKeysNameScopeAndOption) {
    EXPECT_EQ(MenuRanking::FormatTime(83456), "01:23.456");
    EXPECT_EQ(MenuRanking::FormatTime(0), "00:00.000");
    EXPECT_EQ(MenuRanking::FormatTime(605001), "10:05.001");
    EXPECT_EQ(MenuRanking::RankingKey("player-trophies", "global", ""), "player-trophies:global");
    EXPECT_EQ(MenuRanking::RankingKey("car-trophies", "EU", "3"), "car-trophies:EU:3");
}

TEST(MenuProfileRules, AMissingTrophyRoadOrANegativeLeagueScoreReadsSafely) {
    UserData user;
    user.trophies = 140;
    EXPECT_EQ(MenuProfileStatistic::Trophies(user), 140);
    user.rewards.trophyRoad = std::make_shared<UserDataRewardsTrophyRoad>();
    user.rewards.trophyRoad->maxTrophies = 260;
    EXPECT_EQ(MenuProfileStatistic::Trophies(user), 260) << "the record, not today's count";
    EXPECT_EQ(MenuProfileStatistic::LeagueScore(user), 0);
    user.season.league.score = -20;
    EXPECT_EQ(MenuProfileStatistic::LeagueScore(user), 0);
    user.season.league.score = 340;
    EXPECT_EQ(MenuProfileStatistic::LeagueScore(user), 340);
    EXPECT_EQ(MenuProfileStatistic::Damage(1234.6), "1235");
    // Characters, not bytes: a two-letter name in any script is too short.
    EXPECT_EQ(MenuProfile::NameLength("\xC3\xA9\xC3\xA9"), 2);
    EXPECT_EQ(MenuProfile::NameLength("Max"), 3);
}

struct MenuRankingScene : ::testing::Test {
    test::StandaloneScene game;
    DataController* store = nullptr;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(1, std::string("ranking-") + info->name(), "Menu");
        Scene& kept = game.app->GetWorld().Persistent();
        kept.CreateRoot("Storage").Add<Storage>().LoadGameData();
        store = &kept.CreateRoot("Data").Add<DataController>();
        store->user = std::make_shared<UserData>();
        store->user->id = "me";
        store->user->username = "Vanguard";
        store->settings = std::make_shared<SettingsData>();
        game.app->GetWorld().LoadSceneNow("Menu");
        game.Frame();
        ASSERT_TRUE(MenuRanking::data);
    }

    MenuRanking& ranking() { return *MenuRanking::data; }
    RectTransform& content() { return *ranking().poolScript->node().Get<RectTransform>(); }

    static MenuRankingRows Rows(int count) {
        MenuRankingRows rows;
        for (int i = 0; i < count; ++i) {
            RankingPlayerData row;
            row.id = "p" + std::to_string(i);
            row.username = "Player " + std::to_string(i);
            row.score = 5000 - i;
            rows.push_back(row);
        }
        return rows;
    }

    /// Scrolls the list to its end and lets paging run a frame.
    void ScrollToEnd() {
        content().at.y = ranking().itemHeigh * float(ranking().itemsObj.size());
        game.Frame();
    }
};

TEST_F(MenuRankingScene, RowsComeThirtyAtATimeAsTheListScrollsAndStopAtThePool) {
    ranking().category = MenuRankingFilter::RANKING_PLAYER_TROPHIES;
    ranking().rankingKey = "player-trophies:global";
    ranking().rankings[ranking().rankingKey] = Rows(95);
    ranking().CreateItems(ranking().CurrentRows());
    EXPECT_EQ(ranking().itemsObj.size(), 30u);
    game.Frame();
    EXPECT_EQ(ranking().itemsObj.size(), 30u) << "no page before the list has scrolled";
    for (size_t expected : {60u, 90u, 95u, 95u}) {
        ScrollToEnd();
        EXPECT_EQ(ranking().itemsObj.size(), expected);
    }
    EXPECT_FLOAT_EQ(content().size.y, 95 * ranking().itemHeigh);

    // A longer list than the pool holds stops at the pool.
    ranking().rankings[ranking().rankingKey] = Rows(130);
    ranking().CreateItems(ranking().CurrentRows());
    for (int i = 0; i < 6; ++i) ScrollToEnd();
    EXPECT_EQ(int(ranking().itemsObj.size()), ranking().poolScript->poolSize);

    // The player's own row takes the player's colour; the rest the others'.
    MenuRankingRows mine = Rows(3);
    mine[1].id = "me";
    ranking().userId = "me";
    ranking().rankings[ranking().rankingKey] = mine;
    ranking().CreateItems(ranking().CurrentRows());
    ASSERT_EQ(ranking().itemsObj.size(), 3u);
    EXPECT_TRUE(ranking().itemsObj[1]->isCurrentUser);
    EXPECT_EQ(ranking().itemsObj[1]->backgroundImage->color, ranking().userColor);
    EXPECT_EQ(ranking().itemsObj[0]->backgroundImage->color, ranking().unselectedColor);
}

TEST_F(MenuRankingScene, AListWithoutAScoreFormatShowsNoRows) {
    ranking().category = "none";
    ranking().rankingKey = "none:global";
    ranking().rankings[ranking().rankingKey] = Rows(10);
    ranking().CreateItems(ranking().CurrentRows());
    EXPECT_TRUE(ranking().itemsObj.empty());
    ScrollToEnd();
    EXPECT_TRUE(ranking().itemsObj.empty());
}

TEST_F(MenuRankingScene, AFilterOpenedAfterTheScreenWasLeftLoadsNothing) {
    ranking().OpenScene();
    ranking().CloseScene(false);
    double end = Time::UnscaledTime() + 1.5;
    while (Time::UnscaledTime() < end) game.Frame();
    EXPECT_EQ(MenuRankingFilter::Instance->category, "");
    EXPECT_TRUE(ranking().rankings.empty());
}

void RunFor(test::StandaloneScene& game, double seconds) {
    double end = Time::UnscaledTime() + seconds;
    while (Time::UnscaledTime() < end) game.Frame();
}

TEST_F(MenuRankingScene, OnlyTheChosenRowIsLitAndAnEmptyListKeepsNoneOfTheListBefore) {
    // The filter's own first choice is taken as made, so that only this case's choices load.
    MenuRankingFilter::Instance->category = MenuRankingFilter::RANKING_PLAYER_TROPHIES;
    MenuRankingRows rows = Rows(3);
    rows[1].id = rows[0].id;
    ranking().rankings["player-trophies:global"] = rows;
    ranking().rankings["car-trophies:global:1"] = MenuRankingRows{};
    ranking().OpenScene();
    ranking().LoadRanking(MenuRankingFilter::RANKING_PLAYER_TROPHIES, true, "");
    RunFor(game, 1);
    ASSERT_EQ(ranking().itemsObj.size(), 3u);
    auto& first = *ranking().itemsObj[0];
    auto& twin = *ranking().itemsObj[1];
    ASSERT_EQ(ranking().itemScriptSeleceted.Get(), &first);

    // The same player and car on another row: nothing changes, and that row stays unlit.
    twin.ShowRankingCar();
    EXPECT_EQ(ranking().itemScriptSeleceted.Get(), &first);
    EXPECT_EQ(first.backgroundImage->color, ranking().selectedColor);
    EXPECT_EQ(twin.backgroundImage->color, ranking().unselectedColor);

    // A list nobody is on yet: no row stays selected, so the profile button has no one to open.
    ranking().LoadRanking(MenuRankingFilter::RANKING_CAR_TROPHIES, true, "1");
    RunFor(game, 1);
    EXPECT_TRUE(ranking().itemsObj.empty());
    EXPECT_FALSE(ranking().IsInRanking());
}

TEST_F(MenuRankingScene, CarsChosenFasterThanTheMarksFadeLeaveOneMarkLit) {
    MenuRankingFilter& filter = *MenuRankingFilter::Instance;
    auto alpha = [](const MenuRankingOption& option) { return option.button->Get<CanvasGroup>()->alpha; };
    ASSERT_GE(filter.cars.size(), 3u);
    filter.SelectCategory(MenuRankingFilter::RANKING_CAR_TROPHIES);
    RunFor(game, 1);
    EXPECT_FLOAT_EQ(alpha(filter.cars[0]), 1);
    filter.SetCar(filter.cars[1].tag);
    filter.SetCar(filter.cars[2].tag);
    RunFor(game, 1);
    EXPECT_FLOAT_EQ(alpha(filter.cars[0]), 0);
    EXPECT_FLOAT_EQ(alpha(filter.cars[1]), 0) << "the car chosen over again stays unmarked";
    EXPECT_FLOAT_EQ(alpha(filter.cars[2]), 1);
    EXPECT_EQ(filter.extra, filter.cars[2].tag);
}

// A list that arrives after another was chosen is kept under its own key, and only the chosen one shows.
TEST(MenuRankingServer, AListThatComesLateIsFiledUnderItsOwnKeyAndDoesNotShow) {
    test::StandaloneScene game;
    game.Open(1, "ranking-late-list", "Menu");
    test::HttpListener server;
    Scene& scene = *game.app->GetWorld().ActiveScene();
    test::AddGameClient(scene, server);
    auto& store = scene.CreateRoot("Data").Add<DataController>();
    store.user = std::make_shared<UserData>();
    store.user->id = "me";
    store.settings = std::make_shared<SettingsData>();
    game.Frame();
    ASSERT_TRUE(MenuRanking::data);
    auto row = [](const char* name, int score) {
        return std::string("{\"id\":\"") + name + "\",\"username\":\"" + name +
               "\",\"score\":" + std::to_string(score) + "}";
    };
    server.ReplyOnce(200, {}, "{\"success\":true,\"data\":[" + row("carA", 900) + "]}");
    server.ReplyOnce(200, {}, "{\"success\":true,\"data\":[" + row("timeB", 61000) + "]}");
    server.Reply(200, {}, "{\"success\":true,\"data\":[]}");

    MenuRanking& ranking = *MenuRanking::data;
    // The filter's own first choice, due 0.8 s after the opening, is taken as made: this case makes its own.
    MenuRankingFilter::Instance->category = MenuRankingFilter::RANKING_PLAYER_TROPHIES;
    ranking.OpenScene();
    ranking.LoadRanking("car-trophies", true, "1");
    ranking.LoadRanking("race-timing", true, "DesertTown-Highway9");
    ASSERT_GE(test::RunUntil([&] { return ranking.rankings.size() >= 2 && !ranking.itemsObj.empty(); }, 5,
                             [&] { game.Frame(); }),
              0);
    const auto& cars = ranking.rankings["car-trophies:global:1"];
    const auto& times = ranking.rankings["race-timing:global:DesertTown-Highway9"];
    ASSERT_TRUE(cars && times);
    ASSERT_EQ(cars->size(), 1u);
    EXPECT_EQ(cars->front().id, "carA");
    ASSERT_EQ(times->size(), 1u);
    EXPECT_EQ(times->front().id, "timeB");
    ASSERT_EQ(ranking.itemsObj.size(), 1u);
    EXPECT_EQ(ranking.itemsObj.front()->userId, "timeB");
    EXPECT_EQ(ranking.itemsObj.front()->timeText->Text(), "01:01.000");
}

} // namespace
} // namespace gf

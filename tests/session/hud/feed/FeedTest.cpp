// The race feed in the shipped Desert Town run by itself: kills and wrecks of any car become lines, newest
// first, with their drivers' names drawn as typed and cut to fit; every event is kept even without a line.
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/hud/feed/GameInterfaceFeed.h"
#include "session/hud/feed/RaceGameFeed.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"
#include "session/hud/overlays/GameInterfaceCarInformation.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gf {
namespace {

// Every test gets its own race, already started. A fatal assertion in SetUp keeps the test body
// from running, so tests may use both feeds and index the six cars without checking again.
class Feed : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        // The random seed and the test's name go into the name passed to Open, so two tests of one
        // run never share it.
        scene.Open(4, "feed-" + std::to_string(test->random_seed()) + "-" + test->current_test_info()->name());
        // Waits at most 3600 frames. The race pointer is tested first because the director may not
        // exist during the first frames.
        for (int i = 0; i < 60 * 60 && !(RaceGame::race && RaceGame::race->IsRaceStarted()); ++i) scene.Frame();
        ASSERT_TRUE(RaceGame::race->IsRaceStarted());
        // The order of GetCars is kept: the tests treat index 0 as the player and the rest as
        // rivals.
        for (auto& n : RaceGame::race->GetCars()) cars.push_back(n->Get<RaceCar>());
        ASSERT_EQ(cars.size(), 6u);
        ASSERT_TRUE(RaceGameFeed::data && GameInterfaceFeed::data);
    }
    void TearDown() override { scene.Close(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    // Each child of this node is one visible line, and child 0 is the top one.
    Node& Lines() const { return GameInterfaceFeed::data->node(); }
    // The path is relative to the line's own node and must lead to a node with a Label, as nothing
    // here checks for null.
    std::string Text(int line, const char* path) const {
        return Lines().Children()[line]->Find(path)->Get<Label>()->Text();
    }

    test::StandaloneScene scene;
    std::vector<RaceCar*> cars;
};

TEST_F(Feed, KillsAndWrecksOfAnyCarShowNewestFirstAndGoWhenTheyHaveFaded) {
    // The car that DamageHitCar is called on takes the damage, and the argument is the one who
    // dealt it. So cars[2]->DamageHitCar(cars[1], ...) is recorded with cars[1] active and cars[2]
    // passive.
    RaceCar& player = *cars[0];
    // Two kills in one frame, neither by nor of the player, then a wreck of the player's own.
    cars[2]->DamageHitCar(cars[1], 100000);
    cars[4]->DamageHitCar(cars[3], 100000);
    // A hit with no attacker that destroys the car is recorded as a Suicide, with the wrecked
    // driver active and no passive player.
    player.DamageHitCar(nullptr, 100000);
    cars[2]->DestroyKillCar(cars[5]); // a late kill message for a wreck: it is killed once
    scene.Frame();

    auto& items = RaceGameFeed::data->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].type, RaceGameFeedType::Kill);
    EXPECT_EQ(items[0].activePlayer, cars[1]->Player());
    EXPECT_EQ(items[0].passivePlayer, cars[2]->Player());
    EXPECT_EQ(items[1].activePlayer, cars[3]->Player());
    EXPECT_EQ(items[2].type, RaceGameFeedType::Suicide);
    EXPECT_EQ(items[2].activePlayer, player.Player());
    EXPECT_EQ(items[2].passivePlayer, nullptr);

    ASSERT_EQ(Lines().Children().size(), 3u);
    EXPECT_NE(Lines().Children()[0]->Get<GameInterfaceFeedItemSuicide>(), nullptr) << "the latest on top";
    EXPECT_EQ(Text(0, "Body/Player"), "Vanguard");
    EXPECT_EQ(Text(1, "Body/Killer"), cars[3]->Player()->user->username);
    EXPECT_EQ(Text(1, "Body/Killed"), cars[4]->Player()->user->username);
    EXPECT_EQ(Text(2, "Body/Killer"), cars[1]->Player()->user->username);
    auto* avatar = Lines().Children()[1]->Find("Body/KillerAvatar")->Get<Image>();
    EXPECT_TRUE(avatar->node().ActiveSelf());
    EXPECT_EQ(avatar->sprite, cars[3]->settings.avatar) << "the killer's own car's portrait";

    // The line count is checked after 240 frames and again after 360, so holding and fading
    // together must end between the two.
    Frames(60 * 4);
    EXPECT_EQ(Lines().Children().size(), 3u) << "still held";
    Frames(60 * 2);
    EXPECT_EQ(Lines().Children().size(), 0u) << "each line goes once its fade has played";
    EXPECT_EQ(items.size(), 3u) << "the record keeps every event";
}

TEST_F(Feed, TheLinesDimWhileARivalsPlateLiesOverThemAndComeBackAfter) {
    cars[3]->DamageHitCar(nullptr, 100000);
    // The event becomes a line during the next frame, so the feed can be read only after one has
    // run.
    scene.Frame();
    ASSERT_EQ(Lines().Children().size(), 1u);
    CanvasGroup* group = GameInterfaceFeed::data->giveWay.Get();
    ASSERT_TRUE(group);
    // Only one rival's plate up, away from the line at first.
    RaceCar& rival = *cars[5];
    auto& plates = *GameInterfaceCarInfoManager::data;
    // All plates are hidden before the rival's is shown; another car's plate drifting over the
    // line would dim the feed and spoil the checks for a clear one.
    plates.ShowCarsInfo(false);
    plates.ShowCarInfo(rival.Car(), true);
    Node* anchor = rival.configurations.interfacePosition.informationShield.Get();
    // The line's place is measured once and reused. The three holds below take 90 frames in all,
    // well inside the 240 that a line is known to stay.
    Rect line = Lines().Children()[0]->Get<RectTransform>()->ScreenRect();
    Vec2 screen = RenderSystem::Current()->DrawableSize();
    // Moves the plate's anchor, not the car. The pixel is projected into the world at the anchor's
    // own depth, and the car's position is subtracted to give a local offset.
    auto aimAt = [&](Vec2 pixel) {
        Vec3 body = rival.Car()->Position();
        Vec3 world = Camera::Main()->ScreenToWorld(pixel, screen, body.z + anchor->localPosition.z);
        anchor->localPosition.x = world.x - body.x;
        anchor->localPosition.y = world.y - body.y;
    };
    // The aim is renewed before each frame because car and camera can move during the race. Thirty
    // frames also give the alpha time to reach its end value, which is then compared exactly.
    auto holdAt = [&](Vec2 pixel) {
        for (int i = 0; i < 30; ++i) {
            aimAt(pixel);
            scene.Frame();
        }
    };
    holdAt({screen.x * 0.75f, screen.y * 0.5f});
    EXPECT_FALSE(GameInterfaceFeed::data->UnderAPlate());
    EXPECT_FLOAT_EQ(group->alpha, 1) << "no plate over the line";

    // Brought over the line: the car's point just below it.
    holdAt({line.Center().x, line.y - 10});
    EXPECT_TRUE(GameInterfaceFeed::data->UnderAPlate());
    EXPECT_FLOAT_EQ(group->alpha, GameInterfaceFeed::GIVE_WAY_ALPHA);

    holdAt({screen.x * 0.75f, screen.y * 0.5f});
    EXPECT_FALSE(GameInterfaceFeed::data->UnderAPlate());
    EXPECT_FLOAT_EQ(group->alpha, 1) << "the feed comes back once the plate has gone";
}

TEST_F(Feed, NamesAreDrawnAsTypedAndCutToFit) {
    // Both names are replaced before the kill, so the line is built from them.
    cars[1]->Player()->user->username = "<size=300%>Big</size>";
    cars[2]->Player()->user->username = "Señor Pistón del Desierto";
    cars[2]->DamageHitCar(cars[1], 100000);
    scene.Frame();
    auto* killer = Lines().Children()[0]->Find("Body/Killer")->Get<Label>();
    EXPECT_TRUE(killer->literal);
    // The tag takes 11 characters, "Big" brings it to 14 and the next "<" to 15; the ellipsis is
    // the sixteenth.
    EXPECT_EQ(killer->Text(), "<size=300%>Big<…") << "markup stays text; sixteen characters at most";
    // Fifteen letters and spaces are kept plus the ellipsis. The accented letters take two bytes
    // each in UTF-8, so counting bytes would cut earlier or split one.
    EXPECT_EQ(Text(0, "Body/Killed"), "Señor Pistón de…") << "cut between whole characters";

    struct Case {
        std::string name;
        int max;
        std::string shown;
    };
    // The limit includes the ellipsis, and a name is cut only when longer than it: 16 characters
    // at a limit of 16 stay whole, 17 become 15 plus the ellipsis, and five accented letters at a
    // limit of 3 become two plus the ellipsis.
    for (const auto& c : std::vector<Case>{{"Vanguard", 16, "Vanguard"},
                                           {"ExactlySixteen16", 16, "ExactlySixteen16"},
                                           {"SeventeenLetters!", 16, "SeventeenLetter…"},
                                           {"ÁÉÍÓÚ", 3, "ÁÉ…"},
                                           {"", 16, ""}})
        EXPECT_EQ(GameInterfaceFeed::ShortName(c.name, c.max), c.shown) << c.name;
}

TEST_F(Feed, AnEventWithoutItsTemplateOrWithoutTheInterfaceIsKeptWithoutALine) {
    auto& feed = *GameInterfaceFeed::data;
    // Takes away only the Connected template, so the other kinds of event can still make lines
    // later in the test.
    feed.types.erase(std::remove_if(feed.types.begin(), feed.types.end(),
                                    [](auto& t) { return t.type == RaceGameFeedType::Connected; }),
                     feed.types.end());
    RaceGameFeed::data->AddConnected(cars[2]->Player());
    scene.Frame();
    EXPECT_EQ(Lines().Children().size(), 0u);

    // A driver who leaves mid-race: the car is closed as disconnected and its line says so.
    RaceGame::race->RemoveCar(3);
    scene.Frame();
    ASSERT_EQ(Lines().Children().size(), 1u);
    EXPECT_NE(Lines().Children()[0]->Get<GameInterfaceFeedItemDisconnected>(), nullptr);
    // The car is still read through the pointer taken in SetUp, so removing it from the race must
    // leave its RaceCar and player alive.
    EXPECT_EQ(Text(0, "Body/Player"), cars[3]->Player()->user->username);

    Behaviour::Destroy(feed.node());
    // The static pointer is expected to be empty after this frame. The feed reference is dead from
    // then on and must not be used below.
    scene.Frame();
    ASSERT_FALSE(GameInterfaceFeed::data);
    RaceGameFeed::data->AddSuicide(cars[4]->Player());
    auto& items = RaceGameFeed::data->items;
    // Only one of the three events ever had a line; the record neither waits for the interface nor
    // depends on it.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].type, RaceGameFeedType::Connected);
    EXPECT_EQ(items[1].type, RaceGameFeedType::Disconnected);
    EXPECT_EQ(items[2].type, RaceGameFeedType::Suicide);
}

} // namespace
} // namespace gf

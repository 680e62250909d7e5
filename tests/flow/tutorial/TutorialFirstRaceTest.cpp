// The first story stage's hints and bot triggers, in the shipped Desert Town race run by itself, with the
// story mode set up as the story map would: who a trigger touches, and when the zero-flip check is on.

#include "flow/tutorial/TutorialFirstRace.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/tutorial/TutorialDialog.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarMotor.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceController.h"
#include "support/StandaloneScene.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

struct FirstRace : ::testing::Test {
    test::StandaloneScene game;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        game.Open(3, std::string("first-race-") + info->name());
        ASSERT_TRUE(test::RunUntil([] { return RaceGame::race && RaceGame::race->raceStarted; }, 30,
                                   [&] { game.Frame(); }) >= 0);
    }
    gf::Scene& Scene() { return *game.app->GetWorld().ActiveScene(); }
    Node* Root(const std::string& name) {
        for (auto& root : Scene().Roots())
            if (root->name == name && !root->IsDestroying()) return root.get();
        return nullptr;
    }
    /// The story mode as a stage's race button leaves it.
    void Story(int chapter, int stage, bool slowDown) {
        // The app's own when the start-up made one, as a race from the menu finds it.
        auto* existing = PhotonMatchmaking::Instance.Get();
        auto& matchmaking = existing ? *existing : Scene().CreateRoot("Matchmaking").Add<PhotonMatchmaking>();
        matchmaking.SetGameMode(MatchmakingGameMode::RaceStory, true);
        auto data = std::make_shared<StorySceneData>();
        data->chapter = chapter;
        data->stage = stage;
        data->slowDownCollider = slowDown;
        matchmaking.Story().sceneData = data;
    }
    /// Back to a race that no story mode runs.
    void NoStory() {
        if (auto* matchmaking = PhotonMatchmaking::Instance.Get())
            matchmaking->SetGameMode(MatchmakingGameMode::RaceCompetitive, true);
    }
    RaceCar* Car(bool main) {
        for (auto& n : RaceGame::race->GetCars())
            if (auto* car = n ? n->Get<RaceCar>() : nullptr;
                car && car->IsMain() == main && (main || car->IsLocalBot()))
                return car;
        return nullptr;
    }
    template <class T>
    T& Trigger() {
        auto& n = Scene().CreateRoot("Trigger");
        return n.Add<T>();
    }
    static int RunSpeed(RaceCar& car) { return static_cast<RaceCarMotorActive*>(car.motorScript.Get())->runMaxSpeed; }
    /// A fresh first-race component, set up at its first frame against the mode as it is now.
    TutorialFirstRace& NewFirstRace() {
        auto& n = Scene().CreateRoot("FirstRaceAgain");
        auto& first = n.Add<TutorialFirstRace>();
        n.CreateChild("ZeroFlip").Add<TerrainTriggerActionTutorialZeroFlip>();
        game.Frame();
        return first;
    }
};

TEST_F(FirstRace, TheZeroFlipCheckIsOnOnlyInChapterOneStageOne) {
    Node* shipped = Root("FirstRace");
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(shipped->Find("ZeroFlip")->ActiveSelf()) << "a race without the story mode";
    struct Case {
        int chapter, stage;
        bool on;
    };
    for (Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{2, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "-" + std::to_string(c.stage));
        Story(c.chapter, c.stage, false);
        auto& first = NewFirstRace();
        EXPECT_EQ(first.isFirstRace, c.on);
        EXPECT_EQ(first.zeroFlipObj->ActiveSelf(), c.on);
        NoStory();
        Behaviour::Destroy(first.node());
        game.Frame();
    }
}

TEST_F(FirstRace, TheBotTriggersTouchOnlyLocalBotsAndOnlyInTheStoryStagesTheyBelongTo) {
    RaceCar* player = Car(true);
    RaceCar* bot = Car(false);
    ASSERT_TRUE(player && bot);
    auto& destroy = Trigger<TerrainTriggerActionTutorialDestroy>();
    auto& slowDown = Trigger<TerrainTriggerActionTutorialSlowDown>();
    int botSpeed = RunSpeed(*bot), playerSpeed = RunSpeed(*player);

    // Not a story race: nothing.
    destroy.Active(*bot);
    slowDown.Active(*bot);
    game.Frame();
    EXPECT_FALSE(bot->DestroyIsDestroyed());
    EXPECT_EQ(RunSpeed(*bot), botSpeed);

    // A later stage that asks for no slowing: still nothing.
    Story(1, 2, false);
    destroy.Active(*bot);
    slowDown.Active(*bot);
    game.Frame();
    EXPECT_FALSE(bot->DestroyIsDestroyed());
    EXPECT_EQ(RunSpeed(*bot), botSpeed);
    NoStory();

    // Stage 1-1: the player is never touched, the bot is wrecked and slowed.
    Story(1, 1, true);
    destroy.Active(*player);
    slowDown.Active(*player);
    game.Frame();
    EXPECT_FALSE(player->DestroyIsDestroyed());
    EXPECT_EQ(RunSpeed(*player), playerSpeed);
    slowDown.Active(*bot);
    EXPECT_EQ(RunSpeed(*bot), TerrainTriggerActionTutorialSlowDown::RUN_SPEED * 10);
    destroy.Active(*bot);
    EXPECT_TRUE(bot->DestroyIsDestroyed());
}

TEST_F(FirstRace, TheZeroFlipHintPausesAPlayerWithoutFlipsAndSparesOneWhoFlipped) {
    RaceCar* player = Car(true);
    ASSERT_TRUE(player && TutorialDialog::Instance);
    auto& hint = Trigger<TerrainTriggerActionTutorialZeroFlip>();
    player->ProgressStatistics().flips = 1;
    hint.Active(*player);
    EXPECT_TRUE(TutorialDialog::Instance->isDiologueFinish) << "a player who flipped hears nothing";
    player->ProgressStatistics().flips = 0;
    hint.Active(*player);
    EXPECT_FALSE(TutorialDialog::Instance->isDiologueFinish);
    EXPECT_TRUE(TutorialDialog::Instance->pause);
}

TEST_F(FirstRace, FireOnALockedGunInStageOneOneShowsTheHintOnceAndNeverOnAReadyGun) {
    Story(1, 1, false);
    auto& first = NewFirstRace();
    auto& lock = Scene().CreateRoot("Lock");
    first.lockIndicator = &lock;
    auto* controls = GameInterfaceController::data.Get();
    ASSERT_TRUE(controls);

    lock.SetActive(false);
    controls->shootAction = ControllerShootAction::Active;
    game.Frame();
    EXPECT_FALSE(first.hasShowLockWeaponMessage) << "a ready gun";

    lock.SetActive(true);
    controls->shootAction = ControllerShootAction::None;
    game.Frame();
    EXPECT_FALSE(first.hasShowLockWeaponMessage) << "no fire pressed";
    controls->shootAction = ControllerShootAction::Active;
    game.Frame();
    EXPECT_TRUE(first.hasShowLockWeaponMessage);
    EXPECT_FALSE(TutorialDialog::Instance->isDiologueFinish);
}

} // namespace
} // namespace gf

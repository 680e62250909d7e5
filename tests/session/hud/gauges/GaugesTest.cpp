// The race gauges and screen effects in the shipped Desert Town, read off the HUD as the player sees it.
#include "core/ui/AnimatorUtilities.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "flow/online/PhotonController.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarStatistics.h"
#include "race/track/TerrainTriggerAction.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceController.h"
#include "session/hud/effects/GameInterfaceEffects.h"
#include "session/hud/gauges/GameInterfaceDisconnecting.h"
#include "session/hud/gauges/GameInterfaceStatus.h"
#include "session/hud/gauges/GameInterfaceTimer.h"
#include "support/StandaloneScene.h"

#include <functional>
#include <gtest/gtest.h>

namespace gf {
namespace {

// Opens the race for each test and hands over the player's car one second after the start. Waiting
// goes by engine time rather than by frame count, so durations in the tests are in seconds.
class Gauges : public ::testing::Test {
protected:
    void SetUp() override {
        auto* test = ::testing::UnitTest::GetInstance();
        scene.Open(5, "hud-gauges-" + std::to_string(test->random_seed()) + "-" + test->current_test_info()->name());
        scene.Frame();
        // The limit of 60 seconds turns a race that never starts into a failed assertion instead
        // of an endless loop.
        double limit = Time::TimeSinceStart() + 60;
        while (!(RaceGame::race && RaceGame::race->raceStarted) && Time::TimeSinceStart() < limit) scene.Frame();
        ASSERT_TRUE(RaceGame::race && RaceGame::race->raceStarted);
        player = RaceGame::mainRaceCar->Get<RaceCar>();
        ASSERT_TRUE(player);
        For(1);
    }
    void TearDown() override {
        // The hook is static and outlives the scene. Clearing it here, which also happens after a
        // failed assertion, keeps one test's faked network out of the next.
        PhotonController::networkReachable = nullptr;
        scene.Close();
    }
    // Runs whole frames until the time has passed, so it can overrun by up to one frame;
    // tolerances in the tests must allow for that.
    void For(double seconds) {
        double end = Time::TimeSinceStart() + seconds;
        while (Time::TimeSinceStart() < end) scene.Frame();
    }
    test::StandaloneScene scene;
    RaceCar* player = nullptr;
};

TEST_F(Gauges, TheShieldBarCountsPointsAndLowShieldSetsTheScreenOnFire) {
    auto& status = *GameInterfaceStatus::data;
    auto& shield = player->ProgressStatusShield();
    // With a maximum of zero the count texts below would prove nothing.
    ASSERT_GT(shield.max, 0);
    EXPECT_EQ(status.shieldLabel->Text(), GameInterfaceStatus::CountText(shield.max, shield.max));
    // The fill is mapped to the range 0.1 to 0.9, so a full shield reads 1 * 0.8 + 0.1 = 0.9.
    EXPECT_FLOAT_EQ(status.shieldPogressFill->fillAmount, 0.9f);
    EXPECT_FALSE(GameInterfaceEffectsFire::data->IsActive());

    // A hit below full: the count is floored, the fill mapped, the hit flash shown.
    player->ShieldSetCurrentShield(0.555f);
    scene.Frame();
    // The cast drops the fraction: with a maximum of 100, 0.555 gives 55 and not 56. The fill
    // keeps the fraction and comes to 0.544.
    EXPECT_EQ(status.shieldLabel->Text(), GameInterfaceStatus::CountText(int(0.555f * float(shield.max)), shield.max));
    EXPECT_NEAR(status.shieldPogressFill->fillAmount, 0.555f * 0.8f + 0.1f, 1e-5);
    EXPECT_TRUE(GameInterfaceEffectsHit::data->IsActive());

    // Under 30 % the screen burns, and the hit flash gives way to it.
    player->ShieldSetCurrentShield(0.2f);
    scene.Frame();
    EXPECT_TRUE(GameInterfaceEffectsFire::data->IsActive());
    // Lets the flash from the earlier hits run out. Otherwise the check after the next hit could
    // not tell an old flash from a new one.
    For(1);
    player->ShieldSetCurrentShield(0.15f);
    scene.Frame();
    EXPECT_FALSE(GameInterfaceEffectsHit::data->IsActive()) << "no flash over the fire";
    player->ShieldResetCurrent();
    scene.Frame();
    EXPECT_FALSE(GameInterfaceEffectsFire::data->IsActive()) << "a refill puts it out";
}

TEST_F(Gauges, TheAmmunitionBarShowsZeroWhileReloadingAndFlashesOnTheRefill) {
    auto& status = *GameInterfaceStatus::data;
    // This is a reference to the weapon's live state, so canShot and current change under the test
    // as frames run.
    auto& ammunition = player->ProgressStatusAmmunition();
    ASSERT_GT(ammunition.max, 0);
    // Gives up after 15 seconds and returns the condition's value at that moment, so a timeout
    // shows up as a failed assertion at the caller.
    auto until = [&](const std::function<bool()>& condition) {
        double limit = Time::TimeSinceStart() + 15;
        while (!condition() && Time::TimeSinceStart() < limit) scene.Frame();
        return condition();
    };
    // The weapon may not be ready yet at this point; a full magazine is needed for the count
    // checked next.
    ASSERT_TRUE(until([&] { return ammunition.canShot; }));
    scene.Frame();
    EXPECT_EQ(status.ammunitionLabel->Text(), GameInterfaceStatus::CountText(ammunition.max, ammunition.max));

    // Empty the magazine through the weapon: it locks and reloads.
    for (int shot = 0; shot < 4 * ammunition.max && ammunition.canShot; ++shot) {
        // One call is made per frame, and up to four per round of the magazine, so a call that
        // fires nothing does not end the loop too soon. The loop stops as soon as the weapon
        // locks.
        player->AmmunitionShoot();
        scene.Frame();
    }
    ASSERT_FALSE(ammunition.canShot);
    scene.Frame();
    // The fill early in the reload, kept to show below that it has risen.
    float fill = status.ammunitionPogressFill->fillAmount;
    // Waits for a moment well inside the reload. The second condition ends the wait if the weapon
    // refills first, and the next assertion then reports that the moment was missed.
    ASSERT_TRUE(until([&] { return ammunition.current > 0.4f || ammunition.canShot; }));
    ASSERT_FALSE(ammunition.canShot);
    // The label stays at 0 although current is already past 0.4; only the fill shows the progress,
    // at about 0.4 * 0.8 + 0.1 = 0.42.
    EXPECT_EQ(status.ammunitionLabel->Text(), GameInterfaceStatus::CountText(0, ammunition.max)) << "reloading shows 0";
    // The weapon may refill after the gauge has drawn this frame: one frame behind at most.
    EXPECT_NEAR(status.ammunitionPogressFill->fillAmount, ammunition.current * 0.8f + 0.1f, 0.01f);
    EXPECT_GT(status.ammunitionPogressFill->fillAmount, fill) << "the fill follows the reload";
    // Checked while still reloading, so that the effect seen later can only come from the refill.
    EXPECT_FALSE(status.effectReady->IsAlive());

    ASSERT_TRUE(until([&] { return ammunition.canShot; }));
    scene.Frame();
    EXPECT_TRUE(status.effectReady->IsAlive()) << "the refill sparkles";
    EXPECT_EQ(status.ammunitionLabel->Text(), GameInterfaceStatus::CountText(ammunition.max, ammunition.max));
}

TEST_F(Gauges, AHackLocksThePlayersControlsUntilItEnds) {
    auto& controls = *GameInterfaceController::data;
    ASSERT_TRUE(controls.active);
    // The hack lasts 1.5 seconds. The checks fall about 0.5 seconds in, while it holds, and about
    // 1.7 seconds in, after it has ended.
    player->HackActive(1.5f);
    scene.Frame();
    EXPECT_FALSE(controls.active);
    EXPECT_TRUE(GameInterfaceEffectsHack::data->IsActive());
    // A shield of 0.1 is low enough for the fire, so only the hack can be keeping it off.
    player->ShieldSetCurrentShield(0.1f);
    For(0.5);
    EXPECT_FALSE(GameInterfaceEffectsFire::data->IsActive()) << "the hack covers the fire";
    For(1.2);
    EXPECT_FALSE(player->HackIsHacked());
    EXPECT_TRUE(controls.active);
    EXPECT_FALSE(GameInterfaceEffectsHack::data->IsActive());
    // The shield has not been touched since, so the fire must come up by itself when the hack
    // ends, without a new hit.
    EXPECT_TRUE(GameInterfaceEffectsFire::data->IsActive());
}

TEST_F(Gauges, TheClockCountsRealSecondsFromTheStart) {
    auto& timer = *GameInterfaceTimer::data;
    EXPECT_TRUE(timer.started);
    // The two clocks may be read at slightly different points of a frame; 0.03 seconds is just
    // under two frames at 60 Hz.
    EXPECT_NEAR(timer.GetTime(), RaceGame::race->RaceTime(), 0.03);
    float before = timer.GetTime();
    For(2);
    // The wait itself can overrun by a frame, hence the wider tolerance.
    EXPECT_NEAR(timer.GetTime() - before, 2, 0.05);
    EXPECT_EQ(timer.timerText->Text(), GameInterfaceTimer::FormatTime(timer.GetTime()));
}

// Fractions are cut, not rounded: 61.0049 shows 004, and 599.9999 stays at 09:59 where rounding
// would give 10:00. Minutes wrap at the hour, so 3675.5 seconds shows 01:15.
TEST(GaugeRules, ClockFormat) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{0, "00:00.<size=70%>000"},
                 {42.31, "00:42.<size=70%>310"},
                 {61.0049, "01:01.<size=70%>004"},
                 {599.9999, "09:59.<size=70%>999"},
                 {3600 + 75.5, "01:15.<size=70%>500"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(GameInterfaceTimer::FormatTime(seconds), text) << seconds;
}

TEST_F(Gauges, TurboStreaksFollowSpeedAndTheFlipCombo) {
    GameInterfaceEffectsTurbo* turbo = nullptr;
    // The component is looked up through every root of the race's scene; if there were several,
    // the last one found would be used.
    for (auto& root : RaceGame::race->node().GetScene()->Roots())
        for (auto* found : root->GetAllInChildren<GameInterfaceEffectsTurbo>(true)) turbo = found;
    ASSERT_TRUE(turbo);
    // With turbo on, the flips set the rate: 40 for one, 60 for two and 80 for five, so it does
    // not keep growing by 20 a flip. Without turbo, the speed above 30 counts: 34 gives 10 + 4 *
    // 8.75 = 45 and 50 gives 185, while exactly 30 gives 0 and not the base of 10.
    struct Case {
        float velocity;
        bool turbo;
        int flips;
        float rate;
    } cases[] = {{20, true, 1, 40},
                 {20, true, 2, 60},
                 {20, true, 5, 80},
                 {34, false, 0, 10 + 4 * 8.75f},
                 {50, false, 0, 10 + 20 * 8.75f},
                 {30, false, 0, 0}};
    for (auto c : cases)
        EXPECT_FLOAT_EQ(turbo->EmissionRate(c.velocity, c.turbo, c.flips), c.rate)
            << c.velocity << " " << c.turbo << " " << c.flips;
}

TEST_F(Gauges, TheBadConnectionWarningShowsWhileTheLinkIsGoneAndLeavesWhenItIsBack) {
    auto* warning = GameInterfaceDisconnecting::data.Get();
    ASSERT_TRUE(warning) << "every race's HUD carries the warning";
    // The warning's visibility is checked twice, by its active flag and by the alpha of the group
    // on the same node, since the alpha may lag behind while it fades.
    auto* group = warning->node().Get<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FALSE(warning->IsActive());
    EXPECT_FLOAT_EQ(group->alpha, 0);

    // An offline race warns too while the device has no network, and drops it once the network is back.
    PhotonController::networkReachable = [] { return false; };
    // Half a second is enough for the fade to finish, so the alpha can be compared with its exact
    // end value.
    For(0.5);
    EXPECT_TRUE(warning->IsActive());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    PhotonController::networkReachable = [] { return true; };
    For(0.5);
    EXPECT_FALSE(warning->IsActive());
    EXPECT_FLOAT_EQ(group->alpha, 0);

    // Online, a realtime object that is not connected is a bad link even with the network up.
    scene.app->GetWorld().ActiveScene()->CreateRoot("Realtime").Add<PhotonController>();
    scene.Frame();
    // The object must have registered itself and be unconnected, or the calls below would not
    // exercise a bad link.
    ASSERT_TRUE(PhotonController::Instance && !PhotonController::Instance->IsConnected());
    // The network hook still answers true here, so the unconnected object is the only cause left.
    // With nothing else changed, passing true raises the warning and passing false drops it, both
    // without a frame in between.
    warning->Verify(true);
    EXPECT_TRUE(warning->IsActive());
    warning->Verify(false);
    EXPECT_FALSE(warning->IsActive());
}

TEST_F(Gauges, TheScreenEffectsTheTrackCallsComeOverTheRaceAndLeaveItClear) {
    // The effects looked up by name below are siblings of the fire, so its parent is where the
    // search starts.
    Node* effects = GameInterfaceEffectsFire::data->node().Parent();
    ASSERT_TRUE(effects);
    // Returns -1 when the node or its group is missing. No check below accepts that value, so a
    // renamed effect fails instead of passing as invisible.
    auto alpha = [&](const char* name) {
        Node* node = effects->Find(name);
        auto* group = node ? node->Get<CanvasGroup>() : nullptr;
        return group ? group->alpha : -1.0f;
    };
    // The way out of a teleport is the player's alone: a rival coming out leaves the screen as it is.
    auto& out = scene.app->GetWorld().ActiveScene()->CreateRoot("Out").Add<TerrainTriggerActionTeleportOut>();
    out.onlyMainCar = true;
    // Any car but the player's will do; empty slots are skipped and the last match is kept.
    RaceCar* rival = nullptr;
    for (auto& slot : RaceGame::race->raceCars)
        if (auto* car = slot ? slot->Get<RaceCar>() : nullptr; car && car != player) rival = car;
    ASSERT_TRUE(rival);
    // The rival goes first, while the screen is still clear. After the player's own exit the black
    // would hide a wrong reaction.
    out.Active(*rival);
    scene.Frame();
    EXPECT_FLOAT_EQ(alpha("BlackScreen"), 0);
    out.Active(*player);
    scene.Frame();
    // The black fades from full, so it has to be read right after the first frame.
    EXPECT_GT(alpha("BlackScreen"), 0.9f) << "the screen comes back from black";

    // Entering the dark dims the screen a moment, coming out into the light glares.
    AnimatorUtilities::AnimateElement("Darkness", true);
    AnimatorUtilities::AnimateElement("Brightness", true);
    // Both effects are sampled on their way, a quarter of a second in. By 1.75 seconds they and
    // the black screen must be back at exactly 0, or they would tint the rest of the race.
    For(0.25);
    EXPECT_GT(alpha("Darkness"), 0.4f);
    EXPECT_GT(alpha("Brightness"), 0.4f);
    For(1.5);
    for (auto* name : {"BlackScreen", "Darkness", "Brightness"}) EXPECT_FLOAT_EQ(alpha(name), 0) << name;
}

} // namespace
} // namespace gf

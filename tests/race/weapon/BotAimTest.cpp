// The bot's aiming brain on plain enemy lists: whom it picks, how it turns onto them and how it pulls the
// trigger.
#include "race/control/RaceCarBotController.h"
#include "race/weapon/RaceCarEnemies.h"
#include "race/weapon/WeaponFixture.h"

namespace gf::test {
namespace {

// The enemy list is filled by hand, so distances and angles are exact numbers and do not depend on
// where the cars stand. The cars serve only as the scripts the entries point to.
struct BotAim : WeaponTest {
    BotAim() {
        settings.upAngle = 50;
        settings.downAngle = 30;
        settings.engineType = RaceCarWeaponEngineTypes::Flash;
        // Reach 20 + 10, angles 60 up and 40 down.
        brain.Setup(-1, settings, {20, 4}, enemies);
        others.push_back(&Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 0, 1, false));
        others.push_back(&Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 10, 2, false));
        others.push_back(&Armed(Weapon::GatlingGun, RaceCar::Types::LocalBot, 20, 3, false));
    }
    // Takes at most three pairs, one for each car in `others`. The brain was given `enemies` once,
    // in Setup, so the same vector is refilled; pointers from an earlier SelectCar no longer hold.
    void Enemies(std::vector<std::pair<float, float>> distanceAngle) {
        enemies.clear();
        for (size_t i = 0; i < distanceAngle.size(); ++i) {
            RaceCarEnemiesData entry;
            entry.raceCarScript = others[i];
            entry.distance = distanceAngle[i].first;
            entry.angle = distanceAngle[i].second;
            enemies.push_back(entry);
        }
    }
    // Compares addresses, so SelectCar has to answer with an element of this very list; -1 stands
    // for no choice.
    int Chosen() {
        auto* chosen = brain.SelectCar();
        for (size_t i = 0; i < enemies.size(); ++i)
            if (chosen == &enemies[i]) return int(i);
        return -1;
    }

    RaceCarSettingsWeapon settings;
    std::vector<RaceCarEnemiesData> enemies;
    std::vector<RaceCar*> others;
    // Declared after the settings and the list it works on, so it is destroyed before them.
    RaceCarBotControllerWeapon brain;
};

TEST_F(BotAim, PicksTheNearestEnemyInReachAndInsideTheAimLimits) {
    struct Case {
        std::vector<std::pair<float, float>> enemies;
        int chosen;
    };
    // The limits are inclusive: 60 and -40 are accepted, 61 and -41 are not.
    for (auto& [list, chosen] : std::vector<Case>{
             {{{25, 10}, {12, 20}}, 1},           // nearest
             {{{12, 20}, {12, -20}}, 0},          // a tie: the earlier
             {{{31, 10}, {29, 70}}, -1},          // out of reach, above the upper limit
             {{{10, 0}}, -1},                     // exactly level matches neither side
             {{{10, 60}, {10, -40}}, 0},          // on the limits themselves
             {{{10, -41}, {15, 61}, {28, -5}}, 2} // only the far one lies inside
         }) {
        Enemies(list);
        EXPECT_EQ(Chosen(), chosen) << list.size() << " enemies";
    }
}

TEST_F(BotAim, WithoutATargetTheTriggerIsReleasedAndTheAimRestsLevel) {
    Enemies({{10, 20}});
    // Two tracking steps move the aim off zero; otherwise the zero checked after the target is
    // lost would prove nothing.
    brain.GetController(true);
    brain.GetController(true);
    EXPECT_NE(brain.controller.shootAngle, 0);
    // A distance of 50 lies beyond the reach of 30, which leaves no target although the angle is
    // fine.
    Enemies({{50, 20}});
    auto& command = brain.GetController(true);
    EXPECT_FALSE(command.shootActive);
    EXPECT_EQ(command.shootAngle, 0);
    // The tracking clock is cleared as well, so the next target gets a full tracking period.
    EXPECT_EQ(brain.lockDate, 0);
    EXPECT_FALSE(brain.lockAngle);
}

TEST_F(BotAim, APressOnceWeaponPressesAndReleasesOnAlternateStepsWhileAHoldWeaponHolds) {
    Enemies({{10, 20}});
    std::vector<bool> pressed;
    for (int i = 0; i < 4; ++i) pressed.push_back(brain.GetController(true).shootActive);
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, true, false}));
    // Not ready: it keeps pressing.
    EXPECT_TRUE(brain.GetController(false).shootActive);
    EXPECT_TRUE(brain.GetController(false).shootActive);
    // Set on the brain itself, since changing `settings` after Setup is not what this test relies
    // on.
    brain.engineType = RaceCarWeaponEngineTypes::Continuous;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(brain.GetController(true).shootActive);
}

TEST_F(BotAim, TurnsOntoTheTargetWithAReactionTimeAndAllowsForTheShotsDrop) {
    // The 4 degrees from Setup always lift the shot. To the right that adds them, 20 to 24; to the
    // left, beyond 90 degrees, up is the smaller angle, so 170 becomes 166.
    EXPECT_FLOAT_EQ(brain.GetAngle(20), 24);
    EXPECT_FLOAT_EQ(brain.GetAngle(-20), -16);
    EXPECT_FLOAT_EQ(brain.GetAngle(170), 166);
    EXPECT_FLOAT_EQ(brain.GetAngle(-178), 178); // -182 comes round to 178
    Enemies({{10, 20}});
    // Tracking: each step moves 6 x 0.02 of the way; after half a second it holds still for half a second.
    float angle = 0;
    int steps = 0;
    // The cap of 40 ends the loop if the aim never locks; the step count below then fails.
    for (; steps < 40 && !brain.lockAngle; ++steps) {
        brain.GetController(false);
        // The wanted angle is 20 + 4 = 24, and each step covers 12 % of what is left: 0, 2.88,
        // 5.41 and so on, nearing 24 without a jump.
        float wanted = angle + (24 - angle) * 0.12f;
        EXPECT_NEAR(brain.controller.shootAngle, wanted, 1e-3f) << "step " << steps;
        angle = brain.controller.shootAngle;
    }
    // 0.5 s at 0.02 s a step is 25 steps; one either way allows for rounding in the summed time.
    EXPECT_NEAR(steps, 25, 1) << "half a second of tracking";
    // The target moves up during the lock, so the aim would climb toward 44 if it were not held.
    Enemies({{10, 40}});
    for (int i = 0; i < 25; ++i) brain.GetController(false);
    EXPECT_FLOAT_EQ(brain.controller.shootAngle, angle) << "held";
    // Two steps leave room for the lock to run out on the first and the aim to move on the second.
    brain.GetController(false);
    brain.GetController(false);
    EXPECT_GT(brain.controller.shootAngle, angle) << "tracking again";
}

TEST(BotAimSkill, WeakerBotsTurnTheirGunsMoreSlowly) {
    // A rating of -1 turns at the full 6, not more slowly than 0. From 0 to 200 the speed rises
    // from 2 to 4; the same slope would give 11 at 900, but it stops at 6.
    EXPECT_FLOAT_EQ(RaceCarBotControllerWeapon::WeaponRotationVelocity(-1), 6);
    EXPECT_FLOAT_EQ(RaceCarBotControllerWeapon::WeaponRotationVelocity(0), 2);
    EXPECT_FLOAT_EQ(RaceCarBotControllerWeapon::WeaponRotationVelocity(200), 4);
    EXPECT_FLOAT_EQ(RaceCarBotControllerWeapon::WeaponRotationVelocity(900), 6);
}

} // namespace
} // namespace gf::test

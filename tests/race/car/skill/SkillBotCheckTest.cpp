// When a bot judges its skill worth firing: each kind's window of rivals, and ground or air.
#include "SkillFixture.h"

namespace gf::test {
namespace {

struct SkillBotCheck : SkillTest {
    /// The bot's own check with one rival `dx` ahead of it (negative: behind); either car lifted into the air
    /// on request, with no gravity to bring it down; the bot rolling forward at `speed`.
    bool Check(const std::string& skill, float dx, bool botInAir = false, bool rivalInAir = false, float speed = 0) {
        Restart();
        nextIndex = 0;
        FlatRoad();
        Race();
        auto& bot = SkillCar(skill, RaceCar::Types::LocalBot, 0);
        auto& rival = SkillCar("", RaceCar::Types::LocalBot, 100);
        bot.MotorSetRunValues(0, 0);
        rival.MotorSetRunValues(0, 0);
        Seconds(1);
        if (botInAir || rivalInAir) physics->SetGravity({0, 0});
        Vec2 at = Body(bot).Position();
        if (botInAir) Body(bot).Teleport(at += Vec2(0, 20));
        Body(rival).Teleport({at.x + dx, rivalInAir ? 30 : Body(rival).Position().y});
        Steps(2);
        if (speed > 0) {
            // Both roll on together, so the rival stays where it was put.
            Body(bot).SetVelocity({speed, 0});
            Body(rival).SetVelocity({speed, 0});
            Steps(1);
        }
        return bot.SkillBotCheck();
    }
};

TEST_F(SkillBotCheck, TheDashRamsRivalsOnTheGroundJustAheadWithinItsReach) {
    // Eleanor's dash goes along (1, 0.12) with distance 4 and xDistance 12: rivals from -4 to 4 + 12 = 16.
    struct Case {
        float dx;
        bool botInAir, rivalInAir, fires;
    };
    for (Case c : {Case{15, false, false, true},
                   {17, false, false, false},
                   {-3, false, false, true},
                   {-5, false, false, false},
                   {8, true, false, false},
                   {8, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << (c.botInAir ? " bot in the air" : "")
                                        << (c.rivalInAir ? " rival in the air" : ""));
        EXPECT_EQ(Check("dash", c.dx, c.botInAir, c.rivalInAir), c.fires);
    }
}

TEST_F(SkillBotCheck, EachKindHasItsWindowAndOnlyTheDefenceIgnoresTheGround) {
    struct Case {
        const char* skill;
        float dx;
        bool botInAir, fires;
        float speed = 0;
    };
    // Jump: straight up, so the window stays (-5, 5), and only on the move. Hack: (-8, 8) on the ground. Defence:
    // someone from 25 to 2 units behind, on the ground or not. Mine: someone 4 to 25 behind, on the ground. Missile:
    // someone 8 to 45 ahead; in the air only while the car is not tilted past 60 degrees.
    for (Case c : {Case{"jump", 4, false, true, 20},
                   {"jump", 6, false, false, 20},
                   {"jump", -4, false, true, 20},
                   {"jump", 2, true, false, 20},
                   {"jump", 2, false, false, 4},
                   {"hack", 7, false, true},
                   {"hack", -7, false, true},
                   {"hack", 9, false, false},
                   {"hack", 2, true, false},
                   {"defense", -10, false, true},
                   {"defense", -1, false, false},
                   {"defense", 10, false, false},
                   {"defense", -10, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.skill << " " << c.dx << (c.botInAir ? " in the air" : "") << " at "
                                        << c.speed);
        EXPECT_EQ(Check(c.skill, c.dx, c.botInAir, false, c.speed), c.fires);
    }
}

TEST_F(SkillBotCheck, AMissileIsNotFiredInTheAirFromACarTiltedUp) {
    EXPECT_TRUE(Check("shoot", 20, true));
    auto& bot = *RaceGame::race->raceCars[0]->Get<RaceCar>();
    Body(bot).Teleport(Body(bot).Position(), 70);
    Steps(1);
    EXPECT_FALSE(bot.SkillBotCheck());
}

TEST_F(SkillBotCheck, TheRotationBoostOnlyInTheAirWhileStillClimbing) {
    EXPECT_FALSE(Check("flip", 50)) << "on the ground";
    Check("flip", 50, true);
    auto& bot = *RaceGame::race->raceCars[0]->Get<RaceCar>();
    Body(bot).SetVelocity({20, 5});
    EXPECT_TRUE(bot.SkillBotCheck()) << "climbing at 5, over its 2";
    Body(bot).SetVelocity({20, 1});
    EXPECT_FALSE(bot.SkillBotCheck());
}

} // namespace
} // namespace gf::test

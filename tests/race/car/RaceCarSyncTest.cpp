/*
 * Checks how a car's settings and state cross the network between machines. A player's data is
 * packed into a list of typed arguments, and the receiver rebuilds a player from it only if every
 * argument passes its checks; one bad value rejects the whole call. The single reads underneath
 * refuse a missing, mistyped or non-finite value instead of converting it. The last part tests how
 * often a car is sent, which depends on the distance to other machines' cars and on whether the
 * race is finished.
 */
#include "race/car/RaceCarSync.h"
#include "race/weapon/RaceCarEnemies.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gf {
namespace {

// Arguments in call order: grid slot, username, car model, five levels, five attribute bonuses and
// ten styles, where an empty style is allowed. The explicit int32_t and string types matter
// because a value of another type is refused.
rooms::Args Valid() {
    return {int32_t(2),
            std::string("Nadia"),
            std::string("Eleanor"),
            std::vector<int32_t>{3, 2, 4, 1, 5},
            std::vector<int32_t>{1, 0, 2, 0, 3},
            std::vector<std::string>{"Spike", "", "Red", "", "", "", "", "", "", "Stripe-2"}};
}

TEST(RaceCarSyncParticipant, TakesOnlyWholeSoundSettings) {
    auto valid = Valid();
    // The 6 is the grid size, so slots 0 to 5 are accepted and slot 6 is the first one refused.
    ASSERT_TRUE(RaceCarSyncParticipant::FromCall({7, valid}, 6));
    // Any name the server lets a player take: the longest, in other scripts, with a slash.
    std::string longest;
    while (longest.size() + 3 <= 45) longest += "\xe7\x8c\xab";
    longest += "AC/";
    ASSERT_EQ(longest.size(), 48u);
    valid[1] = longest;
    auto named = RaceCarSyncParticipant::FromCall({7, valid}, 6);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->username, longest);

    struct Case {
        const char* what;
        std::function<void(rooms::Args&)> spoil;
    };
    const Case cases[] = {
        {"a slot past the grid", [](auto& a) { a[0] = int32_t(6); }},
        {"a negative slot", [](auto& a) { a[0] = int32_t(-1); }},
        {"a slot of another type", [](auto& a) { a[0] = 2.0f; }},
        {"a car that is no model", [](auto& a) { a[2] = std::string("../../Menu"); }},
        {"a name longer than any the server keeps", [](auto& a) { a[1] = std::string(49, 'n'); }},
        {"a name with a control code", [](auto& a) { a[1] = std::string("Na\ndia"); }},
        {"four levels",
         [](auto& a) {
             a[3] = std::vector<int32_t>{1, 2, 3, 4};
         }},
        {"a negative level",
         [](auto& a) {
             a[3] = std::vector<int32_t>{1, -2, 3, 4, 5};
         }},
        {"an absurd bonus",
         [](auto& a) {
             a[4] = std::vector<int32_t>{1, 0, 2, 0, 1000000};
         }},
        {"nine styles", [](auto& a) { a[5] = std::vector<std::string>(9); }},
        {"a style with a path", [](auto& a) { std::get<std::vector<std::string>>(a[5])[0] = "../x"; }},
        {"a missing argument", [](auto& a) { a.pop_back(); }},
        {"an extra argument", [](auto& a) { a.push_back(int32_t(1)); }},
    };
    for (const auto& c : cases) {
        // Every case starts from fresh valid arguments, so a refusal can only come from the one
        // thing the case spoiled.
        auto args = Valid();
        c.spoil(args);
        EXPECT_FALSE(RaceCarSyncParticipant::FromCall({7, args}, 6)) << c.what;
    }
}

TEST(RaceCarSyncParticipant, CopiesCarryGatlingGunAndNoDamageBonus) {
    PlayerData player;
    player.user->username = "Nadia";
    player.car->tag = "Predator";
    player.car->weapon = Weapon::Shotgun;
    player.car->level = {1, 2, 3, 4, 5};
    player.car->attributes.shield = 2;
    player.car->attributes.damage = 9;
    player.car->attributes.rotate = 4;
    player.car->items.hood = "Flames";
    auto sent = RaceCarSyncParticipant::FromPlayer(3, player);
    // Shield comes first and rotate last. The damage bonus of 9 appears nowhere, so it is dropped
    // by the sender and not merely ignored on arrival.
    EXPECT_EQ(sent.attributes, (std::vector<int32_t>{2, 0, 0, 0, 4}));
    auto args = sent.ToArgs();
    auto received = RaceCarSyncParticipant::FromCall({1, args}, 6);
    ASSERT_TRUE(received);
    auto copy = received->ToPlayer();
    EXPECT_EQ(copy->user->username, "Nadia");
    EXPECT_EQ(copy->car->tag, "Predator");
    // The player had a Shotgun, but the weapon is not among the arguments, so the copy gets the
    // GatlingGun.
    EXPECT_EQ(copy->car->weapon, Weapon::GatlingGun);
    EXPECT_EQ(copy->car->attributes.damage, 0);
    EXPECT_EQ(copy->car->attributes.rotate, 4);
    // Levels travel by position: turbo is the fourth of the five.
    EXPECT_EQ(copy->car->level.turbo, 4);
    EXPECT_EQ(copy->car->items.hood, "Flames");
}

TEST(NetCallReads, RefuseMissingMistypedAndNonFiniteValues) {
    rooms::Args args{int32_t(4), std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.5f,
                     true};
    NetCall call{1, args};
    EXPECT_EQ(call.Int(0), 4);
    // An int is not converted to a float, even though 4 would fit.
    EXPECT_FALSE(call.Float(0));
    EXPECT_FALSE(call.Float(1));
    EXPECT_FALSE(call.Float(2));
    EXPECT_EQ(call.Float(3), 0.5f);
    // Compared with true because a plain truth test would only show that a value was read, not
    // which one.
    EXPECT_EQ(call.Bool(4), true);
    // There are five arguments, so index 5 is the first past the end.
    EXPECT_FALSE(call.Int(5));
    EXPECT_EQ(call.Text(0), nullptr);
}

class RaceCarSyncRate : public test::EngineTest {
protected:
    RaceCarSyncRate() : scene(&OpenScene()) {}
    // Sets only the type and skips Setup, so the rate has to be worked out from the type, the
    // distance and the finished flag.
    RaceCar& Car(RaceCar::Types type) {
        auto& car = scene->CreateRoot("Car").Add<RaceCar>();
        car.type = type;
        return car;
    }
    Scene* scene;
};

TEST_F(RaceCarSyncRate, RisesOnlyForNearCopiesOfOtherMachinesCars) {
    RaceCar& copy = Car(RaceCar::Types::Enemy);
    RaceCar& ownBot = Car(RaceCar::Types::LocalBot);
    // Only the car and the distance vary; the two values between them are the same in every case.
    auto near = [](RaceCar& car, float distance) { return RaceCarEnemiesData{&car, nullptr, 0, distance}; };
    struct Case {
        std::vector<RaceCarEnemiesData> enemies;
        bool finished;
        int rate;
    };
    const Case cases[] = {
        {{near(copy, 80)}, false, 5}, {{near(copy, 40)}, false, 15}, {{near(copy, 20)}, false, 35},
        {{near(copy, 20)}, true, 15}, {{near(ownBot, 5)}, false, 5}, {{near(ownBot, 5), near(copy, 45)}, false, 15},
    };
    // A copy at 80 leaves the rate at 5, at 40 it gives 15 and at 20 it gives 35, which drops to
    // 15 once finished. This machine's own bot does not count even at 5 units, so beside a copy at
    // 45 the copy alone decides and the rate is 15.
    for (const auto& c : cases) EXPECT_EQ(RaceCarSyncPerformance::GetRateValue(c.enemies, c.finished), c.rate);
}

} // namespace
} // namespace gf

// Level curves, angles and the race's layer table.
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "race/util/LayerUtilities.h"
#include "race/util/RaceCarUtilities.h"
#include "race/util/VectorUtilities.h"
#include "support/SourceDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace gf {
namespace {

// The expected values fit initial + increase x (level - 1 + points / 4), rounded to a whole
// number.
TEST(LevelCurves, RoundHalvesToEvenInSinglePrecision) {
    struct Case {
        int initial, increase, level, points, value;
    };
    // The first row gives 100 + 10 x 2.5 = 125. The next three land on 0.5, 1.5 and 2.5 and go to
    // the even neighbours 0, 2 and 2, where rounding halves up would give 1, 2 and 3. A negative
    // increase lowers the value: 10 - 2 x 3 = 4.
    for (Case c : {Case{100, 10, 3, 2, 125},
                   {0, 1, 1, 2, 0},
                   {0, 1, 1, 6, 2},
                   {0, 1, 1, 10, 2},
                   {254, 4, 1, 0, 254},
                   {254, 4, 5, 3, 273},
                   {10, -2, 4, 0, 4}}) {
        RaceCarSettingsLevel curve{c.initial, c.increase};
        EXPECT_EQ(RaceCarUtilities::CalculateLevelMaxValue(c.level, curve, c.points), c.value)
            << c.initial << " + " << c.increase << " at level " << c.level << " with " << c.points;
    }
    // Seconds stay fractional: 1.6 + 3 x 0.25 = 2.35.
    EXPECT_FLOAT_EQ(RaceCarUtilities::CalculateLevelMaxValue(4, RaceCarSettingsSeconds{1.6f, 0.25f}), 2.35f);
    // The average drops its fraction: 14 / 5 = 2.8 gives 2, and 24 / 5 = 4.8 below gives 4.
    EXPECT_EQ(RaceCarUtilities::LevelAverage({1, 2, 3, 4, 4}), 2);
    EXPECT_EQ(RaceCarUtilities::LevelAverage({5, 5, 5, 5, 4}), 4);
}

TEST(LevelCurves, ACardKindPicksItsCurve) {
    // The damage curve comes from the weapon and the other four from the car's settings, so a
    // struct with nothing but `damage` will do here.
    struct Weapon {
        RaceCarSettingsLevel damage{20, 5};
    } weapon;
    RaceCarSettings settings;
    settings.shield.shield = {100, 10};
    settings.motor.speed = {200, 4};
    settings.turbo.speed = {80, 2};
    settings.rotate.speed = {300, 6};
    struct Case {
        CardTypes type;
        int value;
    };
    // At level 2 without points each value is the initial one plus a single increase. The five
    // results differ, so a kind that picked another's curve would show.
    for (Case c : {Case{CardTypes::Shield, 110},
                   {CardTypes::Damage, 25},
                   {CardTypes::Motor, 204},
                   {CardTypes::Turbo, 82},
                   {CardTypes::Rotate, 306}})
        EXPECT_EQ(RaceCarUtilities::CalculateLevelMaxValue(2, settings, weapon, c.type, 0), c.value) << int(c.type);
}

TEST(Vectors, AnglesRunCounterClockwiseFromPlusX) {
    struct Case {
        Vec2 v;
        float degrees;
    };
    // This conversion runs from 0 up to 360 and has no negative results: straight down is 270.
    for (Case c : {Case{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, 1}, 45}, {{1, -1}, 315}})
        EXPECT_NEAR(VectorUtilities::ConvertVetor2ToAngle(c.v), c.degrees, 1e-3) << c.v.x << ", " << c.v.y;
    // Between two points the angle is signed and measured from the first to the second, so
    // straight down is -90 here, not 270.
    EXPECT_NEAR(VectorUtilities::AngleBetweenVector2({0, 0}, {0, -1}), -90, 1e-3);
    EXPECT_NEAR(VectorUtilities::AngleBetweenVector2({1, 1}, {0, 1}), 180, 1e-3);
    EXPECT_NEAR(VectorUtilities::AngleBetweenVector2({2, 2}, {3, 3}), 45, 1e-3);
    // Two equal points have no direction; the result is defined as 0.
    EXPECT_EQ(VectorUtilities::AngleBetweenVector2({2, 2}, {2, 2}), 0);
    EXPECT_FLOAT_EQ(VectorUtilities::GetDistance({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(VectorUtilities::ConvertToRadians(180), 3.1415926f);
}

TEST(RaceLayers, ResolvesTheShippedLayersByName) {
    // The layer table is shared by the whole process, so names left by an earlier test must go
    // before the shipped ones are loaded.
    Layers::Reset();
    ASSERT_TRUE(PhysicsSystem::LoadSettings(gf::test::SourceDir() / "content/physics.xml"));
    auto& layers = LayerUtilities::Create();
    ASSERT_EQ(layers.carLayers.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(layers.carLayers[i], Layers::NameToLayer("Car" + std::to_string(i)));
    EXPECT_EQ(layers.GetRacePointLayer(), Layers::NameToLayer("RacePoint"));
    EXPECT_EQ(layers.GetRaceObjectLayer(), Layers::NameToLayer("RaceObject"));
    int road0 = Layers::NameToLayer("MainTerrain0"), road1 = Layers::NameToLayer("MainTerrain1");
    EXPECT_EQ(layers.terrainLayers, (std::vector<int>{road0, road1}));
    EXPECT_EQ(layers.GetTerrainMasks(), (std::vector<LayerMask>{1u << road0, 1u << road1}));
    EXPECT_EQ(layers.GetTerrainLayers(-1), layers.terrainLayers);
    // Given one road, the call answers with the other. With -1 above, or a layer that is no road
    // below, it answers with both.
    EXPECT_EQ(layers.GetTerrainLayers(road0), std::vector<int>{road1});
    EXPECT_EQ(layers.GetTerrainLayers(layers.racePointLayer), layers.terrainLayers);
    // Cars meet both roads and the race points; the race points meet nothing else of the track.
    EXPECT_TRUE(Layers::Collides(layers.carLayers[0], road0));
    EXPECT_TRUE(Layers::Collides(layers.carLayers[0], layers.racePointLayer));
    EXPECT_FALSE(Layers::Collides(layers.racePointLayer, road0));
    EXPECT_EQ(&LayerUtilities::Get(), LayerUtilities::instance.get());
    // The shared instance holds indices from the table cleared next, so both go, and the following
    // test starts without them.
    LayerUtilities::instance.reset();
    Layers::Reset();
}

} // namespace
} // namespace gf

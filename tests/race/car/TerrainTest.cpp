// Road membership, the layer matrix, ground contact, the terrain under the car and air-density zones.
#include "CarFixture.h"

#include "engine/render/Renderer.h"
#include "race/car/RaceCarAirDensity.h"
#include "race/car/RaceCarPosition.h"

namespace gf::test {
namespace {

// Checks which road a car belongs to and what it measures below itself, on roads built from point
// lists. Road membership lives in two places: the car's own flags, set through TerrainSetValues,
// and the collision matrix between its layer and the road layers. The matrix belongs to the layers
// and not to the car, so several tests change a layer or its entries before ActiveCar and check
// that body and wheels end up on the right road. The rest cover wheel contact, distance and slope
// of the ground, and low-gravity zones.
struct Terrain : CarTest {
    int Road0() const { return LayerUtilities::Get().terrainLayers[0]; }
    int Road1() const { return LayerUtilities::Get().terrainLayers[1]; }
    /// The whole car on the layer the race gives it.
    static void PutOnLayer(Node& node, int layer) {
        node.layer = layer;
        for (auto& child : node.Children()) PutOnLayer(*child, layer);
    }
};

TEST_F(Terrain, ANewCarDrivesOnRoadZeroAndPassesThroughRoadOne) {
    Road({{-60, 0}, {3000, 0}}, 1, "Upper");
    Road({{-60, -10}, {3000, -10}}, 0, "Lower");
    auto& car = Car();
    int layer = car.Car()->layer;
    EXPECT_TRUE(Layers::Collides(layer, Road0()));
    EXPECT_FALSE(Layers::Collides(layer, Road1()));
    EXPECT_EQ(car.TerrainGetMainLayerMask(), int(LayerUtilities::Get().terrainMasks[0]));
    Seconds(3);
    // The body rests about 1.3 above its road, so on road 0 at -10 it settles near -8.7, while a
    // car held by road 1 would stay above 0.
    EXPECT_LT(Body(car).Position().y, -7) << "fell through road 1 onto road 0";
    EXPECT_TRUE(car.TerrainIsAllWheelsInGround());
    EXPECT_NEAR(car.PositionGetTerrainPosition().y, -10, 0.05f);

    // With neither road chosen the mask is the special value -1, and road 0 is the layer reported
    // as disabled.
    car.TerrainSetValues({false, false}, false);
    EXPECT_EQ(car.TerrainGetMainLayerMask(), -1);
    EXPECT_EQ(RaceCarTerrain::GetDisableTerrainLayer(car), Road0());
}

TEST_F(Terrain, ACarOnBothRoadsMeasuresTheSurfaceNearestAbove) {
    Road({{-60, 0}, {3000, 0}}, 0, "Upper");
    Road({{-60, -6}, {3000, -6}}, 1, "Lower");
    auto& car = Car();
    // Both roads are in the mask, so the measurement has to pick the first surface below the car,
    // at 0, over the one at -6.
    car.TerrainSetValues({true, true}, false);
    Seconds(1);
    EXPECT_NEAR(car.PositionGetTerrainPosition().y, 0, 0.05f);
    EXPECT_NEAR(car.PositionGetTerrainRotation(), 0, 0.5f);
    EXPECT_TRUE(car.TerrainIsInByIndex(0) && car.TerrainIsInByIndex(1));
    // On road 1 alone the car falls to it, and measures it alone.
    car.TerrainSetValues({false, true}, false);
    Seconds(2);
    EXPECT_NEAR(car.PositionGetTerrainPosition().y, -6, 0.05f);
}

TEST_F(Terrain, TheBackFlagLowersTheCarOnceAndRaisesItBack) {
    FlatRoad();
    auto& car = Car();
    auto& group = *car.node().Get<SortingGroup>();
    int front = group.sortingOrder;
    car.TerrainSetValues({true, false}, true);
    // Back is set a second time with other roads. The order must drop by 100 once, not by 200, or
    // the single return to the front would not restore it.
    car.TerrainSetValues({false, true}, true);
    EXPECT_EQ(group.sortingOrder, front - 100);
    car.TerrainSetValues({true, false}, false);
    EXPECT_EQ(group.sortingOrder, front);
}

TEST_F(Terrain, ACarPutOnItsRaceLayerGetsItsRoadsAgain) {
    // The last race left layer "Car3" ignoring road 0.
    int car3 = LayerUtilities::Get().carLayers[3];
    Layers::SetCollision(car3, Road0(), false);
    FlatRoad();
    auto& car = Car(RaceCar::Types::Main, 0, false, 3);
    PutOnLayer(car.node(), car3);
    // The car was created inactive and moved to its layer afterwards, so activation has to write
    // the road choice into the matrix for the new layer; otherwise the stale entry would let the
    // car fall through road 0.
    car.ActiveCar();
    Seconds(2);
    EXPECT_TRUE(Layers::Collides(car3, Road0()));
    EXPECT_FALSE(Layers::Collides(car3, Road1()));
    EXPECT_GT(Body(car).Position().y, 0.5f) << "the car stands on the road";
    EXPECT_TRUE(car.TerrainIsInGround());
}

TEST_F(Terrain, TheWheelsFollowTheBodyOntoItsRaceLayer) {
    // Another car's layer still holds road 0 only; this car is on road 1 alone.
    Road({{-60, 0}, {3000, 0}}, 0, "Upper");
    Road({{-60, -6}, {3000, -6}}, 1, "Lower");
    auto& car = Car(RaceCar::Types::LocalBot, 0, false, 2);
    int car2 = LayerUtilities::Get().carLayers[2];
    // Changes the body's layer alone. The wheels are separate bodies, and on a layer that still
    // collides with road 0 they would hold the car up there.
    car.Car()->layer = car2; // as the race does: the body and what hangs below it
    car.TerrainSetValues({false, true}, false);
    car.ActiveCar();
    Seconds(2);
    for (auto& wheel : car.configurations.wheels.objects) EXPECT_EQ(wheel->layer, car2);
    EXPECT_NEAR(Body(car).Position().y, -6 + 1.3f, 0.3f) << "the whole car fell through road 0 onto road 1";
    EXPECT_TRUE(car.TerrainIsAllWheelsInGround());
}

TEST_F(Terrain, WheelTestsTellWhichWheelsTouch) {
    // A kerb under the front wheel only.
    Road({{-60, -3}, {1, -3}, {1.2f, 0}, {4, 0}, {4.2f, -3}, {3000, -3}});
    auto& car = Car(RaceCar::Types::Main, 0, false);
    auto& bodies = car.configurations.wheels.objects;
    EXPECT_TRUE(car.TerrainIsOnlyFrontWheelInGround());
    EXPECT_FALSE(car.TerrainIsOnlyBackWheelInGround());
    EXPECT_FALSE(car.TerrainIsAllWheelsInGround());
    // The order is front wheel first, then back, the same as in the configured wheel objects.
    EXPECT_EQ(car.TerrainIsWheelsInGround(), (std::vector<bool>{true, false}));
    // Both and neither: no "only" answer.
    for (auto& w : bodies) w->Get<Rigidbody>()->Teleport(Vec2(w->Position()) + Vec2(0, 40));
    EXPECT_FALSE(car.TerrainIsInGround());
    EXPECT_FALSE(car.TerrainIsOnlyBackWheelInGround());
    EXPECT_FALSE(car.TerrainIsOnlyFrontWheelInGround());
}

TEST_F(Terrain, OverAGapTheTerrainIsInfinitelyFar) {
    // The road ends at x = 10 and the car stands at 40, so nothing lies below it and the distance
    // has no finite value.
    Road({{-60, 0}, {10, 0}});
    auto& car = Car(RaceCar::Types::Main, 40, false);
    Steps(1);
    EXPECT_TRUE(std::isinf(car.PositionGetTerrainDistance()));
}

TEST_F(Terrain, TheFrontOfAnUpsideDownCarIsTheWheelFurtherRight) {
    Road({{-60, 0}, {0, 0}, {20, 5}, {3000, 5}});
    // Without gravity the car hangs where it is put, so only the teleport decides its pose.
    physics->SetGravity({0, 0});
    auto& car = Car(RaceCar::Types::Main, 10);
    Body(car).Teleport({10, 8}, 180);
    Steps(2); // the nodes show the teleport after a step
    auto& position = *car.positionScript;
    EXPECT_GT(position.frontPoint.x, position.backPoint.x);
    EXPECT_LT(car.configurations.wheels.objects[0]->Position().x, 10) << "the first wheel is on the left now";
    // The road climbs 5 over 20, and atan(5 / 20) = 14.04 degrees. Measured from the wrong end it
    // would come out about 180 degrees off.
    EXPECT_NEAR(car.PositionGetTerrainRotation(), 14.04f, 0.2f) << "the slope, not its reverse";
}

TEST_F(Terrain, TouchingTheGroundInAnAirZoneEndsTheLowGravityButNotTheDrag) {
    FlatRoad();
    auto& car = Car();
    // Gives the car time to land and gain speed; the ground contact is what ends the low gravity
    // in the next frame.
    Seconds(4);
    car.AirDensitySet(0.3f, 3, 10);
    EXPECT_FLOAT_EQ(Body(car).gravityScale, 0.3f);
    Frames(1, 0.02);
    EXPECT_FLOAT_EQ(Body(car).gravityScale, 1) << "on the ground";
    // Airborne again: still normal gravity, and the horizontal drag slows the car.
    Body(car).Teleport(Body(car).Position() + Vec2(0, 30));
    // The speed is read after two frames in the air, so the loss over the next 0.2 s comes from
    // flight and not from the road.
    Frames(2, 0.02);
    float vx = Body(car).Velocity().x;
    Frames(10, 0.02);
    EXPECT_FLOAT_EQ(Body(car).gravityScale, 1);
    EXPECT_LT(Body(car).Velocity().x, vx - 1) << "the wheels share the drag";
    car.AirDensityReset();
    EXPECT_FALSE(car.airDensityScript->active);
}

} // namespace
} // namespace gf::test

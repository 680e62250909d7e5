#pragma once
// A world with the shipped physics settings and content, a road on terrain 0 and the shipped Eleanor.

#include "engine/content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarMotor.h"
#include "race/car/RaceCarRotate.h"
#include "race/car/RaceCarTerrain.h"
#include "race/util/LayerUtilities.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace gf::test {

class CarTest : public EngineTest {
protected:
    CarTest() {
        Content::Get().Open(gf::test::SourceDir() / "content");
        // The car wears its art: its templates name sprites of the baked atlas.
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        Begin();
    }
    /// A fresh world, physics and clock: a second run of a scenario starts where the first did.
    void Restart() {
        world.reset();
        physics.reset();
        Time::Reset();
        world = std::make_unique<World>();
        Begin();
    }
    void Begin() {
        Layers::Reset();
        PhysicsMaterial::Clear();
        EXPECT_TRUE(PhysicsSystem::LoadSettings(gf::test::SourceDir() / "content/physics.xml"));
        LayerUtilities::Create();
        physics = std::make_unique<PhysicsSystem>();
        world->AddSubsystem(*physics);
        stage = &OpenScene();
    }
    ~CarTest() override {
        world.reset();
        physics.reset();
        Layers::Reset();
        PhysicsMaterial::Clear();
        LayerUtilities::instance.reset();
        SpriteAtlas::Clear();
    }

    /// A road through the points, listed left to right; it is laid right to left so it holds from above.
    Node& Road(std::vector<Vec2> points, int terrain = 0, const std::string& name = "Road") {
        Node& n = stage->CreateRoot(name);
        n.tag = "Terrain";
        n.layer = LayerUtilities::Get().terrainLayers[terrain];
        auto& chain = n.Add<ChainCollider>();
        chain.material = "Ground";
        chain.points.assign(points.rbegin(), points.rend());
        chain.Refresh();
        return n;
    }
    /// A road and, where x lies past its points, nothing.
    static float RoadHeight(const std::vector<Vec2>& points, float x) {
        for (size_t i = 1; i < points.size(); ++i)
            if (x <= points[i].x) {
                float t = (x - points[i - 1].x) / std::max(points[i].x - points[i - 1].x, 1e-4f);
                return points[i - 1].y + (points[i].y - points[i - 1].y) * t;
            }
        return points.back().y;
    }
    /// Flat ground from -60 to `length`.
    Node& FlatRoad(float length = 3000, int terrain = 0) { return Road({{-60, 0}, {length, 0}}, terrain); }

    static std::shared_ptr<PlayerData> Driver(int level = 1) {
        auto player = std::make_shared<PlayerData>();
        player->car->tag = "Eleanor";
        player->car->level = PlayerDataCarLevel::All(level);
        return player;
    }

    /// Eleanor set up as `type`, wheels resting on the ground at y = 0 at x, released unless asked.
    RaceCar& Car(RaceCar::Types type = RaceCar::Types::Main, float x = 0, bool release = true, int index = 0) {
        auto root = Content::Get().Instantiate("GameObjects/Cars/Eleanor");
        root->SetPosition(Vec3(x, 1.8f, 0));
        stage->AddRoot(root);
        auto& car = *root->Get<RaceCar>();
        car.Setup(type, Driver(), index);
        if (release) car.ActiveCar();
        return car;
    }

    /// Flat to 100, a 15 degree kicker to (130, 8), a drop and flat again.
    static std::vector<Vec2> RampProfile() { return {{-60, 0}, {100, 0}, {130, 8}, {130.2f, 0}, {3000, 0}}; }

    /// Drives over the ramp holding the rotation control `action` in the air until the air phase has turned
    /// `degrees`, then lets go; returns at the first grounded step after the landing.
    void JumpAndTurn(RaceCar& car, ControllerRotateAction action, float degrees) {
        bool flew = false;
        for (int i = 0; i < 1500; ++i) {
            Steps(1);
            bool air = !car.TerrainIsInGround() && Body(car).Position().x > 128;
            flew = flew || air;
            auto& flip = *Rotation(car).flipScript;
            car.RotateSetController(air && std::abs(flip.angle) < degrees ? action : ControllerRotateAction::None);
            if (flew && !air) {
                // The rotation sees the landing in the step after the one that made it.
                Steps(2);
                return;
            }
        }
        ADD_FAILURE() << "the car never flew and landed";
    }

    Rigidbody& Body(RaceCar& car) { return *car.CarBody(); }
    RaceCarMotorActive& Motor(RaceCar& car) { return dynamic_cast<RaceCarMotorActive&>(*car.motorScript); }
    RaceCarRotateActive& Rotation(RaceCar& car) { return dynamic_cast<RaceCarRotateActive&>(*car.rotateScript); }

    /// Physics steps of 0.02 s, one a frame.
    void Steps(int count) { Frames(count, 0.02); }
    void Seconds(float seconds) { Steps(int(std::lround(seconds / 0.02f))); }

    std::unique_ptr<PhysicsSystem> physics;
    Scene* stage = nullptr;
};

} // namespace gf::test

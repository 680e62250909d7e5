#pragma once
// Armed Eleanors on a flat road in a race of their own: the shipped car, the shipped guns, real physics,
// with particles and sound running, since hit effects and blasts end when their particles do.

#include "core/util/ItemsPool.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "race/car/CarFixture.h"
#include "race/control/RaceCarController.h"
#include "race/elements/RaceElementProjectile.h"
#include "race/weapon/RaceCarAmmunition.h"
#include "race/weapon/RaceCarEnemies.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGame.h"

#include <map>

namespace gf::test {

class WeaponTest : public CarTest {
public:
    WeaponTest() : audio(AudioOutput::Frames) {
        world->AddSubsystem(tweens);
        world->AddSubsystem(audio);
        race.Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Local, 6);
    }
    ~WeaponTest() override {
        world->RemoveSubsystem(audio);
        world->RemoveSubsystem(tweens);
        world.reset();
    }

    /// Eleanor carrying `weapon` in grid slot `index`, wheels on the road at x; held still unless released.
    RaceCar& Armed(Weapon weapon, RaceCar::Types type, float x, int index, bool release = true, int damageLevel = 1) {
        auto root = Content::Get().Instantiate("GameObjects/Cars/Eleanor");
        stage->AddRoot(root);
        auto& car = *root->Get<RaceCar>();
        auto player = Driver();
        player->car->weapon = weapon;
        player->car->level.damage = damageLevel;
        car.Setup(type, player, index);
        race.AddCar(*root, index);
        root->SetPosition(Vec3(x, 1.8f, 0));
        if (release) car.ActiveCar();
        return car;
    }
    /// Race started, the car armed at the weapons line and its gauge left to fill.
    void Arm(RaceCar& car) {
        race.raceStarted = true;
        car.AmmunitionStartWeapon();
        for (int i = 0; i < 600 && !car.ProgressStatusAmmunition().canShot; ++i) Steps(1);
        ASSERT_TRUE(car.ProgressStatusAmmunition().canShot) << "the gauge never filled";
    }
    static RaceCarWeapon& Gun(RaceCar& car) { return *car.weaponScript; }
    /// The projectile pool of the car's gun; null for a beam.
    static ItemsPool* Pool(RaceCar& car) {
        Node* shoot = Gun(car).Settings().containers.shootContainer.Get();
        return shoot ? shoot->Get<ItemsPool>() : nullptr;
    }
    /// Every pool the car's gun fills (shots and hit effects) holds all its copies again.
    static bool PoolsFull(RaceCar& car) {
        auto& containers = Gun(car).Settings().containers;
        for (Node* n : {containers.shootContainer.Get(), containers.carImpactContainer.Get(),
                        containers.terrainImpactContainer.Get()})
            if (auto* pool = n ? n->Get<ItemsPool>() : nullptr; pool && pool->Available() != pool->poolSize)
                return false;
        return true;
    }

    /// Physics steps, one a frame, counting every projectile the watched cars launch.
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            for (auto& [key, watched] : launched) {
                auto& [car, count] = watched;
                if (!car) continue; // destroyed
                for (auto* p : car->node().GetAllInChildren<RaceElementProjectile>(true)) {
                    bool flying = p->node().ActiveSelf() && p->status == RaceElementStatus::Active;
                    auto& [wasFlying, age] = seen[p];
                    if (flying && (!wasFlying || p->activeTime < age)) ++count;
                    wasFlying = flying;
                    age = p->activeTime;
                }
            }
        }
    }
    void Watch(RaceCar& car) { launched[&car] = {Ref<RaceCar>(car), 0}; }
    int Launched(RaceCar& car) { return launched[&car].second; }

    static std::string PoolsReport(RaceCar& car) {
        std::string out;
        auto& containers = Gun(car).Settings().containers;
        for (Node* n : {containers.shootContainer.Get(), containers.carImpactContainer.Get(),
                        containers.terrainImpactContainer.Get()})
            if (auto* pool = n ? n->Get<ItemsPool>() : nullptr)
                out += n->name + " " + std::to_string(pool->Available()) + "/" + std::to_string(pool->poolSize) + " ";
        return out;
    }

    std::map<RaceCar*, std::pair<Ref<RaceCar>, int>> launched;
    std::map<RaceElementProjectile*, std::pair<bool, float>> seen;
    TweenSystem tweens;
    AudioSystem audio;
    RaceGame& race = stage->CreateRoot("Race").Add<RaceGame>();
};

} // namespace gf::test

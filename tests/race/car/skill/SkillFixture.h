#pragma once
// Eleanor wearing any shipped skill, in a race of her own with rivals on the grid around her.

#include "../CarFixture.h"

#include "race/car/skill/RaceCarSkill.h"
#include "race/car/skill/RaceCarSkillController.h"
#include "session/flow/RaceGame.h"

#include <string>

namespace gf::test {

class SkillTest : public CarTest {
protected:
    /// A race director for the cars to find each other through.
    RaceGame& Race(int cars = 6) {
        Node& n = stage->CreateRoot("Race");
        auto& race = n.Add<RaceGame>();
        race.Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Offline, cars);
        race.raceStarted = true;
        return race;
    }
    /// Eleanor at `level` wearing `skill` (a template under skills/, or "" for none) at x, released.
    RaceCar& SkillCar(const std::string& skill, RaceCar::Types type = RaceCar::Types::Main, float x = 0, int level = 1,
                      float y = 1.8f) {
        auto root = Content::Get().Instantiate("GameObjects/Cars/Eleanor");
        root->SetPosition(Vec3(x, y, 0));
        auto& car = *root->Get<RaceCar>();
        // Her own skill stays in the template, switched off.
        if (Node* own = car.configurations.skill.Get()) own->SetActive(false);
        car.configurations.skill = nullptr;
        if (!skill.empty()) {
            auto mounted = Content::Get().Instantiate("skills/" + skill);
            mounted->SetParent(car.Car());
            car.configurations.skill = mounted.get();
        }
        stage->AddRoot(root);
        // Each car on a layer of its own, as the race puts them.
        std::string layer = "Car" + std::to_string(nextIndex);
        RaceGame::AddDescendantsWithLayer(*car.Car(), layer);
        for (auto& wheel : car.configurations.wheels.objects) RaceGame::AddDescendantsWithLayer(*wheel, layer);
        car.Setup(type, Driver(level), nextIndex);
        if (auto* race = RaceGame::race.Get(); race && nextIndex < int(race->raceCars.size()))
            race->raceCars[std::size_t(nextIndex)] = root.get();
        ++nextIndex;
        car.ActiveCar();
        return car;
    }
    RaceCarSkillController& Gauge(RaceCar& car) { return *car.skillScript; }
    RaceCarStatusSkill& Status(RaceCar& car) { return car.ProgressStatusSkill(); }
    /// Fills the gauge and fires.
    void Fire(RaceCar& car) {
        car.SkillStartSkill();
        car.SkillAddValue(1);
        ASSERT_TRUE(Status(car).actived);
        car.SkillAtive();
    }
    /// The momentum of the body and its wheels.
    Vec2 Momentum(RaceCar& car) {
        Vec2 p = Body(car).Velocity() * Body(car).Mass();
        for (auto& wheel : car.configurations.wheels.objects)
            if (auto* b = wheel->Get<Rigidbody>()) p += b->Velocity() * b->Mass();
        return p;
    }
    int nextIndex = 0;
};

} // namespace gf::test

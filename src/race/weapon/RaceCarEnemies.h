#pragma once
// Every other car of the race, with its distance and angle from this car's aim, refreshed each physics step.
// Auto-aim, bots, skills and the race flow read it.

#include "engine/scene/Behaviour.h"
#include "race/control/ControllerActions.h"

#include <vector>

namespace gf {

class RaceCar;

struct RaceCarEnemiesData {
    Ref<RaceCar> raceCarScript;
    /// The other car's body.
    Ref<Node> transform;
    /// Degrees in [-180, 180): from the x axis, or from the car's own facing for the Slider and Fixed controls.
    float angle = 0;
    /// World units; 1000 once the other car has left.
    float distance = 0;
};

class RaceCarEnemies final : public Behaviour {
public:
    static constexpr float GONE_DISTANCE = 1000;

    Ref<RaceCar> raceCarScript;
    std::vector<RaceCarEnemiesData> carsData;
    Ref<Node> carTransform;
    Ref<Node> fireTransform;
    ControllerShootTypes shootType = ControllerShootTypes::Analogic;

    /// At race start: one entry per other car of the race, in list order.
    void Setup();
    const std::vector<RaceCarEnemiesData>& GetData() const { return carsData; }

protected:
    void Awake() override;
    void FixedUpdate() override;
};

} // namespace gf

#include "race/car/RaceCar.h"

#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/RaceCarAirDensity.h"
#include "race/car/RaceCarMotor.h"
#include "race/car/RaceCarPosition.h"
#include "race/car/RaceCarProgress.h"
#include "race/car/RaceCarRespawController.h"
#include "race/car/RaceCarRotate.h"
#include "race/car/RaceCarTerrain.h"
#include "race/car/RaceCarTriggers.h"

namespace gf {

GF_BEHAVIOUR(RaceCar);

namespace {

void SetBodyType(Node* node, BodyType bodyType) {
    if (!node) return;
    if (auto* body = node->Get<Rigidbody>()) body->SetBodyType(bodyType);
}

} // namespace

Rigidbody* RaceCar::CarBody() const {
    Node* car = Car();
    return car ? car->Get<Rigidbody>() : nullptr;
}

void RaceCar::Setup(Types carType, std::shared_ptr<PlayerData> carPlayer, int carIndex) {
    type = carType;
    player = std::move(carPlayer);
    index = carIndex;
    // A race car holds still on the grid until it is released; showcase cars keep their authored bodies.
    if (type == Types::Main || type == Types::LocalBot || type == Types::Enemy) {
        SetBodyType(Car(), BodyType::Kinematic);
        for (auto& wheel : configurations.wheels.objects) SetBodyType(wheel.Get(), BodyType::Kinematic);
    }
    InitializeComponents();
}

void RaceCar::InitializeComponents() {
    Node& root = node();
    Node& body = *configurations.car;
    bool menu = IsMenu();
    // Cars whose rules run on this machine; the others are copies moved by the network.
    bool simulated = type == Types::Menu || type == Types::Main || type == Types::LocalBot;

    positionScript = &body.Add<RaceCarPosition>();
    if (!menu) respawScript = &root.Add<RaceCarRespawController>();
    terrainScript = &root.Add<RaceCarTerrain>();
    if (!menu) {
        progressScript = &root.Add<RaceCarProgress>();
        statisticsScript = &root.Add<RaceCarStatisticsController>();
    }
    if (!menu) airDensityScript = &body.Add<RaceCarAirDensity>();
    if (simulated) {
        rotateScript = &body.Add<RaceCarRotateActive>();
        motorScript = &body.Add<RaceCarMotorActive>();
    } else {
        rotateScript = &body.Add<RaceCarRotateSimulated>();
        motorScript = &body.Add<RaceCarMotorSimulated>();
    }
}

void RaceCar::ChangeType(Types carType, std::shared_ptr<PlayerData> carPlayer) {
    type = carType;
    player = std::move(carPlayer);
}

void RaceCar::ActiveCar() {
    // The copy of another machine's car is moved by the network and stays kinematic; its wheels still roll.
    if (type != Types::Enemy) SetBodyType(Car(), BodyType::Dynamic);
    for (auto& wheel : configurations.wheels.objects) SetBodyType(wheel.Get(), BodyType::Dynamic);
}

} // namespace gf

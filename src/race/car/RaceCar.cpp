#include "race/car/RaceCar.h"

#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "race/car/look/RaceCarAnimation.h"
#include "race/car/look/RaceCarEffectsTerrain.h"
#include "race/car/look/RaceCarItems.h"
#include "race/car/look/RaceCarShadow.h"
#include "race/car/look/RaceCarSounds.h"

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
    // In the order of assembly: each component's lines stand in their place.
    Node& body = *configurations.car;
    animationScript = body.Add<RaceCarAnimation>();
    shadowScript = node().Add<RaceCarShadow>();
    itemsScript = body.Add<RaceCarItems>();
    if (IsRace()) {
        effectsTerrainScript = body.Add<RaceCarEffectsTerrain>();
        effectsMotorDamagedScript = body.Add<RaceCarEffectsMotorDamaged>();
    }
    if (IsMenu()) return;
    // The weapon's own sounds join once cars carry weapons.
    if (configurations.sounds) soundsScript = configurations.sounds->Get<RaceCarSounds>();
    if (soundsScript) soundsScript->Setup(*this, {});
}

void RaceCar::ChangeType(Types carType, std::shared_ptr<PlayerData> carPlayer) {
    type = carType;
    player = std::move(carPlayer);
    if (itemsScript) itemsScript->ResetItems();
}

void RaceCar::ActiveCar() {
    // The copy of another machine's car is moved by the network and stays kinematic; its wheels still roll.
    if (type != Types::Enemy) SetBodyType(Car(), BodyType::Dynamic);
    for (auto& wheel : configurations.wheels.objects) SetBodyType(wheel.Get(), BodyType::Dynamic);
}

} // namespace gf

/*
 * Turns an authored car template into a working car by adding the components its kind needs and
 * keeping a reference to each. Setup comes first: it records kind, participant and slot, freezes
 * race cars and assembles the parts; ActiveCar later hands the car over to physics. Assembly is
 * steered by the kind, mostly through whether the car is a menu showcase, is simulated here or is
 * armed. References to parts that a kind lacks stay empty, so code that uses them has to allow for
 * that.
 */
#include "race/car/RaceCar.h"

#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelJoint.h"
#include "race/car/RaceCarAirDensity.h"
#include "race/car/RaceCarBurn.h"
#include "race/car/RaceCarDamage.h"
#include "race/car/RaceCarDestroy.h"
#include "race/car/RaceCarHack.h"
#include "race/car/RaceCarMotor.h"
#include "race/car/RaceCarPosition.h"
#include "race/car/RaceCarProgress.h"
#include "race/car/RaceCarRespawController.h"
#include "race/car/RaceCarRotate.h"
#include "race/car/RaceCarShield.h"
#include "race/car/RaceCarTerrain.h"
#include "race/car/RaceCarTriggers.h"
#include "race/car/look/RaceCarAnimation.h"
#include "race/car/look/RaceCarEffectsTerrain.h"
#include "race/car/look/RaceCarItems.h"
#include "race/car/look/RaceCarShadow.h"
#include "race/car/look/RaceCarSounds.h"
#include "race/car/skill/RaceCarSkillController.h"
#include "race/control/RaceCarBot.h"
#include "race/control/RaceCarBotController.h"
#include "race/control/RaceCarInterfaceController.h"
#include "race/weapon/RaceCarAmmunition.h"
#include "race/weapon/RaceCarEnemies.h"
#include "race/weapon/RaceCarWeapon.h"
#include "race/weapon/RaceCarWeaponMananger.h"
#include "session/flow/RaceGame.h"
#include "session/players/BotUtilities.h"
#include "session/players/PlayerController.h"

namespace gf {

GF_BEHAVIOUR(RaceCar);

namespace {

// A missing node, or one without a Rigidbody, is passed over, so callers need not check wheel
// slots first.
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
    // These fields are stored before InitializeComponents runs, because it chooses by kind and the
    // components it creates may read them. Without a player, labelLevel keeps its earlier value, 0
    // by default.
    type = carType;
    player = std::move(carPlayer);
    index = carIndex;
    if (player)
        labelLevel =
            type == Types::LocalBot ? BotUtilities::GetLabelLevel(*player) : PlayerController::GetLevelLabel(*player);
    // A race car holds still on the grid until it is released; showcase cars keep their authored bodies.
    if (type == Types::Main || type == Types::LocalBot || type == Types::Enemy) {
        SetBodyType(Car(), BodyType::Kinematic);
        for (auto& wheel : configurations.wheels.objects) SetBodyType(wheel.Get(), BodyType::Kinematic);
    }
    InitializeComponents();
}

bool RaceCar::RaceWaitingToStart() {
    auto* race = RaceGame::race.Get();
    // With no race at all the answer is false, so a garage car does not count as waiting on the
    // grid.
    return race && !race->raceStarted;
}

void RaceCar::InitializeComponents() {
    // In the order of assembly: each component's lines stand in their place.
    Node& root = node();
    // The template must name its body object, since many of the parts below are added to it.
    Node& body = *configurations.car;
    bool menu = IsMenu();
    // Cars whose rules run on this machine; the others are copies moved by the network.
    bool simulated = type == Types::Menu || type == Types::Main || type == Types::LocalBot;
    // The two flags are not the same: a Menu car is simulated but not armed, a Tutorial car is
    // armed but not simulated, and an Enemy is neither.
    bool armed = type == Types::Tutorial || type == Types::Main || type == Types::LocalBot;

    if (armed) enemiesScript = &root.Add<RaceCarEnemies>();
    // Menu, Tutorial and Enemy cars get no controller, and controllerScript stays empty for them.
    if (type == Types::Main)
        controllerScript = &root.Add<RaceCarInterfaceController>();
    else if (type == Types::LocalBot)
        controllerScript = &root.Add<RaceCarBotController>();
    positionScript = &body.Add<RaceCarPosition>();
    animationScript = body.Add<RaceCarAnimation>();
    // The manager on the root builds the weapon. Without an anchor or a manager weaponScript stays
    // empty, which the sound set-up below allows for.
    if (Node* anchor = configurations.weapon.Get())
        if (auto* manager = root.Get<RaceCarWeaponMananger>()) weaponScript = manager->Initialize(*anchor, !menu);
    if (!menu) respawScript = &root.Add<RaceCarRespawController>();
    terrainScript = &root.Add<RaceCarTerrain>();
    shadowScript = root.Add<RaceCarShadow>();
    if (!menu) {
        progressScript = &root.Add<RaceCarProgress>();
        statisticsScript = &root.Add<RaceCarStatisticsController>();
        destroyScript = &root.Add<RaceCarDestroy>();
        hackScript = &root.Add<RaceCarHack>();
        burnScript = &root.Add<RaceCarBurn>();
    }
    itemsScript = body.Add<RaceCarItems>();
    // A copy takes its shield value from its owner's reports, so it gets a variant of its own;
    // callers reach either one through the same shieldScript.
    if (type == Types::Enemy)
        shieldScript = &body.Add<RaceCarShieldEnemy>();
    else if (!menu)
        shieldScript = &body.Add<RaceCarShieldLocal>();
    if (armed) ammunitionScript = &body.Add<RaceCarAmmunition>();
    if (!menu) {
        effectsTerrainScript = body.Add<RaceCarEffectsTerrain>();
        effectsMotorDamagedScript = body.Add<RaceCarEffectsMotorDamaged>();
        skillScript = &body.Add<RaceCarSkillController>();
        damageScript = &body.Add<RaceCarDamage>();
        airDensityScript = &body.Add<RaceCarAirDensity>();
    }
    if (type == Types::LocalBot) botScript = &body.Add<RaceCarBot>();
    // Both pairs are stored in the same base references, so callers of the facade need not know
    // which variant a car carries.
    if (simulated) {
        rotateScript = &body.Add<RaceCarRotateActive>();
        motorScript = &body.Add<RaceCarMotorActive>();
    } else {
        rotateScript = &body.Add<RaceCarRotateSimulated>();
        motorScript = &body.Add<RaceCarMotorSimulated>();
    }
    // A Menu car is complete here, with position, animation, terrain, shadow, items, rotation and
    // motor, plus a weapon if the template provides one.
    if (menu) return;
    // This has to follow the weapon's creation, because the weapon's sounds are passed in; a car
    // without a weapon passes an empty record.
    if (configurations.sounds) soundsScript = configurations.sounds->Get<RaceCarSounds>();
    if (soundsScript)
        soundsScript->Setup(*this, weaponScript ? weaponScript->WeaponSounds() : RaceCarSettingsWeaponSounds{});
    // A copy gets no triggers. The other race kinds get each trigger whose sensor object the
    // template names.
    if (type != Types::Enemy) {
        if (Node* sensor = configurations.triggers.body.Get()) triggerBodyScript = &sensor->Add<RaceCarTriggerBody>();
        if (Node* roof = configurations.triggers.suicide.Get())
            triggerSuicideScript = &roof->Add<RaceCarTriggerSuicide>();
    }
}

// Slot, label level, body types and components stay as they were: a car set up as LocalBot and
// changed to Enemy keeps its active motor, while IsLocal already answers false.
void RaceCar::ChangeType(Types carType, std::shared_ptr<PlayerData> carPlayer) {
    type = carType;
    player = std::move(carPlayer);
    if (itemsScript) itemsScript->ResetItems();
}

// Call this after Setup. The order inside matters, as the springs can be sized properly only once
// the bodies are dynamic. Writing back each joint's own frequency and damping looks idle, but it
// makes the joint work out its spring again.
void RaceCar::ActiveCar() {
    // The copy of another machine's car is moved by the network and stays kinematic; its wheels still roll.
    if (type != Types::Enemy) SetBodyType(Car(), BodyType::Dynamic);
    for (auto& wheel : configurations.wheels.objects) SetBodyType(wheel.Get(), BodyType::Dynamic);
    // A spring joined while the car was held kinematic was sized for bodies without mass, which is no spring.
    if (Node* car = Car())
        for (auto* joint : car->GetAllInChildren<WheelJoint>(true))
            joint->SetSuspension(joint->frequency, joint->dampingRatio);
}

} // namespace gf

/*
 * Drives a bot's car through the same kind of commands a player gives. Update decides rotation and
 * skill each frame, while FixedUpdate aims and fires the weapon. The two brains, one for rotation
 * and one for aiming, are built on the first activation that finds the car's body, and the second
 * only for a car with a weapon. A skill fired in Update leaves a flag that holds back the shot of
 * the next weapon step.
 */
#include "race/control/RaceCarBotController.h"

#include "core/util/ItemsPool.h"
#include "engine/content/Registry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementProjectile.h"
#include "race/weapon/RaceCarEnemies.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGame.h"
#include "session/players/BotUtilities.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceCarBotController);

namespace {

constexpr float radToDeg = 57.29578f;
const float cos45 = std::cos(45 / radToDeg);

/// Degrees in (-180, 180].
float Signed(float degrees) {
    // 270 becomes -90 and 180 stays. Only one turn is taken off, so the input must lie above -180
    // and at most at 540.
    return degrees > 180 ? degrees - 360 : degrees;
}

} // namespace

// Estimates the slope from two distances, taking the first along a 45 degree diagonal, whose two
// legs are equal. With 10 straight down, a diagonal of 14.14 gives legs of 10 and a slope of 0;
// one of 7.07 gives legs of 5, a rise of 5 over 5, and so 45 degrees.
float RaceCarBotControllerRotate::TerrainAngle(float distanceFrontBottom, float distanceBottom) {
    float ahead = distanceFrontBottom * cos45;
    return std::atan((distanceBottom - ahead) / ahead) * radToDeg;
}

float RaceCarBotControllerRotate::FrontBottomVelocity() const {
    Vec2 velocity = body->Velocity();
    float angle = std::atan2(velocity.y, velocity.x) * radToDeg;
    // The share of the velocity that points 45 degrees down and ahead: level flight at 10 gives
    // 7.07, and a climb steeper than 45 degrees gives a negative value.
    return glm::length(velocity) * std::cos((angle + 45) / radToDeg);
}

bool RaceCarBotControllerRotate::CanRotate(float distanceFrontBottom) const {
    Vec2 velocity = body->Velocity();
    // A fast climb is taken as room enough, without asking how far the ground is.
    if (velocity.y >= 5) return true;
    if (velocity.x < 1) return false;
    float gravity = PhysicsSystem::Current() ? PhysicsSystem::Current()->Gravity().y : -9.81f;
    // Time to fall along the diagonal; NaN (never) when the car moves away from the ground ahead.
    float t = std::sqrt((distanceFrontBottom / FrontBottomVelocity()) * -2 / (cos45 * gravity));
    // At 360 degrees a second this is 0.5 s. With no spin it is infinite, so the test below fails
    // and Stabilize decides.
    float halfTurn = 180 / std::abs(body->AngularVelocity());
    // A NaN time compares false and refuses the turn. A larger stopMultiplier demands more time in
    // hand, which makes the bot more careful.
    return t > stopMultiplier * TIME_TO_STOP + halfTurn;
}

ControllerRotateAction RaceCarBotControllerRotate::Stabilize(float terrainAngle) const {
    float a = Signed(carTransform->Rotation());
    float spin = body->AngularVelocity();
    // The tilt is tested first, so a car tilted past 100 degrees gets Right whatever its spin.
    if (std::abs(a) > 100 || spin > 150) return ControllerRotateAction::Right;
    if (spin < -150) return ControllerRotateAction::Left;
    // On a slope of 10 degrees the switch lies at 50: a car at 60 gets Right, one at 30 gets Left.
    return a > terrainAngle + 40 ? ControllerRotateAction::Right : ControllerRotateAction::Left;
}

ControllerRotateAction RaceCarBotControllerRotate::GetRotate(Vec2 hitFrontBottom, Vec2 hitBottom) const {
    Vec2 at = carTransform->Position();
    float distanceFrontBottom = glm::length(at - hitFrontBottom);
    float distanceBottom = glm::length(at - hitBottom);
    // Flipping comes first; lining up with the ground starts only when there is no time left for
    // another turn.
    if (CanRotate(distanceFrontBottom)) return ControllerRotateAction::Right;
    return Stabilize(TerrainAngle(distanceFrontBottom, distanceBottom));
}

// The bot's skill level follows the main car's trophies, not the bot's own. The result is -1 when
// there is no race, no main car with a player's car, or a story race.
int RaceCarBotController::SkillTrophies() {
    auto* race = RaceGame::race.Get();
    if (!race) return -1;
    // A story race takes its chapter from the story mode, which is not part of a stand-alone race.
    if (race->GameMode == MatchmakingGameMode::RaceStory) return -1;
    if (auto* main = RaceGame::mainRaceCar.Get())
        if (auto* car = main->Get<RaceCar>(); car && car->player && car->player->car) return car->player->car->trophies;
    return -1;
}

float RaceCarBotController::RotateStopMultiplier(int trophies) {
    return BotUtilities::RotateStopMultiplier(trophies);
}

void RaceCarBotController::ActiveController(bool value) {
    // If the car has no body yet, nothing is built and the next activation tries again.
    if (value && (!rotate || !weapon)) {
        auto* car = raceCarScript.Get();
        if (car && car->Car() && car->CarBody()) {
            int trophies = SkillTrophies();
            carTransform = car->Car();
            rotate = std::make_unique<RaceCarBotControllerRotate>();
            rotate->carTransform = carTransform;
            rotate->body = car->CarBody();
            rotate->stopMultiplier = RotateStopMultiplier(trophies);
            if (car->weaponScript) {
                weapon = std::make_unique<RaceCarBotControllerWeapon>();
                weapon->Setup(trophies, car->WeaponSettings(), GetMaxWeaponSettings(), car->EnemiesData());
            }
        }
    }
    if (!value) {
        Rotate();
        Weapon();
    }
    RaceCarController::ActiveController(value);
}

void RaceCarBotController::Update() {
    if (!active) return;
    Rotate();
    Skill();
}

void RaceCarBotController::Skill() {
    auto* car = raceCarScript.Get();
    // This is the readiness check that the skill gauge leaves to its caller.
    if (!active || !car || car->DestroyIsDestroyed() || !car->ProgressStatusSkill().actived) return;
    if (!car->SkillBotCheck()) return;
    car->SkillAtive();
    isSkillActived = true;
}

void RaceCarBotController::FixedUpdate() {
    // Switched off (hacked, finished) it still steers the barrels, back to rest.
    Weapon();
}

void RaceCarBotController::Weapon() {
    auto* car = raceCarScript.Get();
    if (!car || !weapon) return;
    GameControllerShootCurrent command;
    if (!active) {
        // Rest means angle 0 and no fire; the command still goes to the car below.
        command = weapon->EmptyController();
    } else {
        command = weapon->GetController(car->WeaponIsReady());
        if (isSkillActived) {
            isSkillActived = false;
            // Changes only the local copy. The brain's own flag stays, because GetController reads
            // it in the next step to alternate single shots.
            command.shootActive = false;
        }
        ShootController(command, false);
    }
    car->WeaponSetRotate(command);
}

RaceCarBotControllerWeaponSettings RaceCarBotController::GetMaxWeaponSettings() const {
    // Without a weapon the default reach is returned; without a projectile the default distance is
    // still capped below.
    RaceCarBotControllerWeaponSettings reach;
    auto* car = raceCarScript.Get();
    if (!car || !car->weaponScript) return reach;
    Node* shoot = car->WeaponSettings().containers.shootContainer.Get();
    auto* pool = shoot ? shoot->Get<ItemsPool>() : nullptr;
    // The pool's copies stand for its template: they are made once and never change their tuning.
    auto* projectile = pool ? shoot->GetInChildren<RaceElementProjectile>(true) : nullptr;
    if (projectile) {
        // Flight time times speed: 2 s at 25 gives 50, which the cap below cuts to 30.
        reach.maxDistance = projectile->duration * projectile->speed;
        // Heavier projectiles are aimed higher, by 4 degrees per unit of gravity scale: 0.5 gives
        // 2 degrees.
        if (Node* body = projectile->body.Get())
            if (auto* rigidbody = body->Get<Rigidbody>()) reach.gravityAngle = rigidbody->gravityScale * 4;
    }
    reach.maxDistance = std::min(reach.maxDistance, 30.0f);
    return reach;
}

// --- The aiming brain ---

float RaceCarBotControllerWeapon::WeaponRotationVelocity(int trophies) {
    return BotUtilities::WeaponRotationVelocity(trophies);
}

void RaceCarBotControllerWeapon::Setup(int trophies, const RaceCarSettingsWeapon& settings,
                                       RaceCarBotControllerWeaponSettings reach,
                                       const std::vector<RaceCarEnemiesData>& enemies) {
    controller.shootType = settings.controller;
    // Only the address is kept, so the car's list must outlive this object; in return, later
    // changes to the list are seen without another Setup.
    enemiesData = &enemies;
    engineType = settings.engineType;
    angleUp = settings.upAngle + ANGLE_PLUS;
    angleDown = settings.downAngle + ANGLE_PLUS;
    maxDistance = reach.maxDistance + DISTANCE_PLUS;
    gravityAngle = reach.gravityAngle;
    rotationVelocity = WeaponRotationVelocity(trophies);
}

const GameControllerShootCurrent& RaceCarBotControllerWeapon::EmptyController() {
    controller.shootActive = false;
    controller.shootAngle = 0;
    // Resetting the lock lets the next target be followed at once.
    lockDate = 0;
    lockAngle = false;
    return controller;
}

const RaceCarEnemiesData* RaceCarBotControllerWeapon::SelectCar() const {
    if (!enemiesData) return nullptr;
    const RaceCarEnemiesData* best = nullptr;
    for (auto& enemy : *enemiesData) {
        if (!enemy.raceCarScript || enemy.distance > maxDistance) continue;
        // Up and down have separate limits: with 60 and 20, an enemy at 45 degrees is inside and
        // one at -45 is not.
        bool inside = (enemy.angle > 0 && enemy.angle <= angleUp) || (enemy.angle < 0 && -enemy.angle <= angleDown);
        if (!inside) continue;
        // Nearest wins; at equal distance the earlier entry stays.
        if (!best || enemy.distance < best->distance) best = &enemy;
    }
    return best;
}

const GameControllerShootCurrent& RaceCarBotControllerWeapon::GetController(bool canShoot) {
    const RaceCarEnemiesData* target = SelectCar();
    if (!target) return EmptyController();
    UpdateAngle(*target);
    bool singleShot =
        engineType == RaceCarWeaponEngineTypes::Flash || engineType == RaceCarWeaponEngineTypes::Precision;
    // A single-shot weapon that stays ready gets the flag on, off, on in turn, and while it is not
    // ready the flag stays on. Other engines keep firing as long as there is a target.
    controller.shootActive = !(singleShot && canShoot && controller.shootActive);
    return controller;
}

// Raises the aim to make up for the projectile's drop. Up means a larger angle ahead but a smaller
// one behind: with 2 degrees, 20 becomes 22 and 170 becomes 168, while -179 passes the seam and
// becomes 179.
float RaceCarBotControllerWeapon::GetAngle(float angle) const {
    if (std::abs(angle) > 90) {
        float a = angle - gravityAngle;
        return a < -180 ? a + 360 : a;
    }
    return angle + gravityAngle;
}

// Alternates between following the target and holding the angle still, each for its own time, so a
// car that moves during a hold is no longer aimed at exactly.
void RaceCarBotControllerWeapon::UpdateAngle(const RaceCarEnemiesData& selectedCar) {
    float step = Time::FixedDeltaTime();
    lockDate += step;
    if (!lockAngle) {
        // Each step covers a share of what is left: a step of 0.02 at velocity 5 is a tenth, so
        // from 0 towards 40 the angle goes to 4, then 7.6.
        controller.shootAngle = Lerp(controller.shootAngle, GetAngle(selectedCar.angle), step * rotationVelocity);
        if (lockDate > LOCKED_TIME) {
            lockDate = 0;
            lockAngle = true;
        }
    } else if (lockDate > UNLOCKED_TIME) {
        lockDate = 0;
        lockAngle = false;
    }
}

void RaceCarBotController::Rotate() {
    auto* car = raceCarScript.Get();
    if (!car || !rotate || !rotate->body || !carTransform) return;
    // None is also sent to the car when the bot is inactive, immortal or on the ground, so that an
    // earlier turn command does not linger.
    auto action = ControllerRotateAction::None;
    bool immortal = car->ProgressStatusShield().status == RaceCarStatusShieldStatus::Immortal;
    if (active && !immortal && !car->TerrainIsInGround()) {
        Vec2 at = carTransform->Position();
        Vec2 hitFrontBottom{0, 0}, hitBottom{0, 0};
        // Every road the car rides: on a two-road stretch the one it comes down on may be the high road,
        // and a bot that saw only the low road below it would turn on and land the high one on its roof.
        LayerMask mask = car->TerrainGetLayerMask();
        if (auto* physics = PhysicsSystem::Current(); physics && mask != 0) {
            if (auto hit = physics->Raycast(at, vectorFrontBottom, 100, mask)) hitFrontBottom = hit->point;
            if (auto hit = physics->Raycast(at, vectorBottom, 100, mask)) hitBottom = hit->point;
        }
        action = rotate->GetRotate(hitFrontBottom, hitBottom);
    }
    car->RotateSetController(action);
}

} // namespace gf

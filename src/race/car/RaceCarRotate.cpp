/*
 * Turns a car in the air, steadies it on the ground and pays out landed flips. Each physics step
 * the active version picks an action from ground contact and the driver's input, applies it to the
 * body, and then either feeds the new angle to the flip counter or closes the air phase. Counting
 * runs only in rotate mode, which starts with the first steered turn in the air or with a reset,
 * so a jump without steering earns nothing. The base keeps the timed boost and the turn status.
 */
#include "race/car/RaceCarRotate.h"

#include "core/services/VibrationManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/util/RaceCarUtilities.h"
#include "session/camera/RaceGameCamera.h"
#include "session/hud/GameInterface.h"
#include "session/hud/announcer/GameInterfaceActionText.h"

#include <cmath>

namespace gf {

// --- Base ---

void RaceCarRotate::Awake() {
    raceCarScript = node().Parent() ? node().Parent()->Get<RaceCar>() : nullptr;
    body = node().Get<Rigidbody>();
    // Seeded with the present angle, so the first step does not report a turn from zero.
    lastAngle = body ? body->Rotation() : node().Rotation();
}

void RaceCarRotate::SetMultiplier(float maxSpeed, float acceleration, float seconds) {
    maxSpeedMultiplier = maxSpeed;
    accelerationMultiplier = acceleration;
    dateTurbo = seconds;
}

void RaceCarRotate::BoostStep(float step) {
    // The multipliers outlast the countdown by one step: the step that brings the time to 0 keeps
    // them and the next one resets them.
    if (dateTurbo > 0) {
        dateTurbo -= step;
    } else {
        maxSpeedMultiplier = 1;
        accelerationMultiplier = 1;
    }
}

void RaceCarRotate::UpdateStatus(bool grounded) {
    float z = body->Rotation();
    if (grounded) {
        status = Status::None;
    } else {
        float d = z - lastAngle;
        // Takes the short way round: from 350 to 10 degrees the difference is -340, which becomes
        // 20, a turn back. Changes of up to 1 degree a step count as no turn.
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        status = d > 1 ? Status::TurnBack : d < -1 ? Status::TurnFront : Status::None;
    }
    // Kept up on the ground as well, or the first step in the air would be compared with the angle
    // of the last take-off.
    lastAngle = z;
}

void RaceCarRotate::FixedUpdate() {
    if (!body) return;
    BoostStep(Time::DeltaTime());
    UpdateStatus(raceCarScript->TerrainIsInGround());
}

// --- Flip counter ---

void RaceCarRotateFlip::AddRotation(float z) {
    if (!started) {
        started = true;
        angle = 0;
        lastAngle = z;
    }
    // Moves the old angle across the 0/360 seam: 350 to 10 makes it -10 and adds 20. The limit of
    // 320 recognises a crossing only below 40 degrees a step.
    if (z - lastAngle < -320) lastAngle -= 360;
    if (z - lastAngle > 320) lastAngle += 360;
    angle += z - lastAngle;
    lastAngle = z;
}

int RaceCarRotateFlip::FlipsOf(float angle) {
    // The angle is a signed sum, so turns in opposite directions cancel out before the size is
    // taken. The first flip needs ANGLE_FIRST_FLIP, each further one 360 more: 359 past the first
    // is still 1 flip, 360 past it is 2.
    float a = std::abs(angle);
    if (a < ANGLE_FIRST_FLIP) return 0;
    return int(std::floor((a - ANGLE_FIRST_FLIP) / 360)) + 1;
}

int RaceCarRotateFlip::Flips() const {
    return FlipsOf(angle);
}

void RaceCarRotateFlip::Clear() {
    angle = 0;
    started = false;
}

// --- Active ---

void RaceCarRotateActive::Awake() {
    RaceCarRotate::Awake();
    flipScript = std::make_unique<RaceCarRotateFlip>();
    flipScript->raceCarScript = raceCarScript;
    flipScript->car = &node();
    auto& settings = raceCarScript->settings.rotate;
    const auto& car = *raceCarScript->player->car;
    brake = float(settings.brake);
    stabilizeForce = float(settings.stabilizeForce) * 10;
    acceleration = RaceCarUtilities::CalculateLevelMaxValue(car.level.rotate, settings.acceleration, 0) * 10;
    maxSpeed = RaceCarUtilities::CalculateLevelMaxValue(car.level.rotate, settings.speed, car.attributes.rotate);
    // Comes last, as it needs the body from the base and the flip counter created above.
    ResetRotate();
}

void RaceCarRotateActive::FixedUpdate() {
    if (!body) return;
    float step = Time::DeltaTime();
    // Torques and spins set below move nothing before the next step, so the answer holds for the whole update.
    bool grounded = raceCarScript->TerrainIsInGround();
    if (grounded)
        action = Action::None;
    else if (controller == ControllerRotateAction::Left)
        action = Action::TurnLeft;
    else if (controller == ControllerRotateAction::Right)
        action = Action::TurnRight;
    else
        action = Action::Decelerate;
    BoostStep(step);
    switch (action) {
    case Action::None:
        // Kills the spin once, on landing from rotate mode; later grounded steps leave it to
        // physics and Stabilize.
        if (rotateMode) {
            rotateMode = false;
            body->SetAngularVelocity(0);
        }
        Stabilize(step);
        break;
    case Action::Decelerate:
        BrakeSpin(step);
        break;
    case Action::TurnLeft:
        Turn(1, step);
        break;
    case Action::TurnRight:
        Turn(-1, step);
        break;
    }
    UpdateStatus(grounded);
    if (rotateMode)
        flipScript->AddRotation(body->Rotation());
    else
        CloseAirPhase();
}

void RaceCarRotateActive::EnterRotateMode() {
    if (rotateMode) return;
    rotateMode = true;
    // Taking control stops the current spin.
    if (body->Type() != BodyType::Static) body->SetAngularVelocity(0);
}

void RaceCarRotateActive::Turn(float sign, float step) {
    EnterRotateMode();
    // Limits only the speed in the wanted direction, so a car spinning at -200 can still be turned
    // the positive way under any positive limit.
    if (body->AngularVelocity() * sign < maxSpeedMultiplier * float(maxSpeed))
        body->AddTorque(step * accelerationMultiplier * sign * float(acceleration));
}

void RaceCarRotateActive::BrakeSpin(float step) {
    float w = body->AngularVelocity();
    if (w == 0) return;
    float braked = w - w * brake * step;
    // A sign change means the brake overshot, so the spin ends at 0 instead of reversing. With a
    // brake of 4 and a step of 0.02, a spin of 100 drops to 92.
    body->SetAngularVelocity((braked > 0) != (w > 0) ? 0 : braked);
}

void RaceCarRotateActive::Stabilize(float step) {
    float z = body->Rotation();
    float torque = 0;
    if (raceCarScript->MotorStatus() == RaceCarMotorStatus::Brake) {
        // Lifts a nose-down car standing on its front wheel.
        if (z > 270 && z < 360 && raceCarScript->TerrainIsOnlyFrontWheelInGround())
            torque = ((360 - z) / 90) * 4 * stabilizeForce * step;
    } else if (z > 0 && z < 135 && raceCarScript->TerrainIsOnlyBackWheelInGround()) {
        // Brings a wheelie down.
        torque = (z / 90) * -2 * stabilizeForce * step;
    }
    if (torque != 0) body->AddTorque(torque);
}

void RaceCarRotateActive::CloseAirPhase() {
    // Runs in every step outside rotate mode, mostly with 0 flips; the Clear at the end keeps a
    // landing from being paid twice.
    int n = flipScript->Flips();
    if (flipScript->angle != 0 && n >= 1 && raceCarScript->IsLocal()) {
        // Added first, because the objective below reports the car's new total.
        raceCarScript->StatisticsAddFlip(n);
        raceCarScript->SkillFlipBonus(n);
        raceCarScript->MotorSetTurbo(n);
        if (raceCarScript->IsMain()) {
            RaceGameCameraShake::Shake(RaceGameCameraShake::TURBO_SHAKE);
            if (GameInterfaceActionText::data) GameInterfaceActionText::data->Flip(n);
            VibrationManager::VibrateFlips(n);
            GameInterface::UpdateObjective(StoryObjective::Task::Flips,
                                           float(raceCarScript->ProgressStatistics().flips));
        }
    }
    flipScript->Clear();
}

void RaceCarRotateActive::ResetRotate() {
    dateTurbo = 0;
    // Switched off first, since EnterRotateMode does nothing when the mode is already on and the
    // old spin would survive the reset.
    rotateMode = false;
    // A car reset in the air (a respawn) counts its rotation until it lands.
    EnterRotateMode();
    flipScript->Clear();
}

// --- Simulated ---

void RaceCarRotateSimulated::Awake() {
    RaceCarRotate::Awake();
    ResetRotate();
}

// --- Facade ---

void RaceCar::RotateSetController(ControllerRotateAction action) {
    rotateScript->SetController(action);
}
void RaceCar::RotateSetMultiplier(float maxSpeed, float acceleration, float seconds) {
    rotateScript->SetMultiplier(maxSpeed, acceleration, seconds);
}
bool RaceCar::RotateIsTurbo() {
    return rotateScript->IsTurbo();
}
int RaceCar::RotateGetTotalFlips() {
    return rotateScript->GetTotalFlips();
}
void RaceCar::RotateReset() {
    if (auto* rotate = rotateScript.Get()) rotate->ResetRotate();
}
RaceCarRotateStatus RaceCar::RotateStatus() {
    auto* rotate = rotateScript.Get();
    return rotate ? rotate->RotateStatus() : RaceCarRotateStatus::None;
}

} // namespace gf

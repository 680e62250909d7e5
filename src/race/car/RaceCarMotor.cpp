/*
 * Turns turbo, dash, brake and terrain into wheel speed. The base class keeps the turbo and dash
 * clocks; the active motor picks one status each physics step, moves currentSpeed towards that
 * status's target and writes it to the wheel joints. The simulated motor drives nothing: it works
 * out a status from the same clocks and measures speed from how far its node moved. The car's
 * facade at the end forwards to whichever motor the car has.
 */
#include "race/car/RaceCarMotor.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelJoint.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "race/util/RaceCarUtilities.h"

#include <algorithm>
#include <cmath>

namespace gf {

namespace {

constexpr float motorTorque = 10000;
// Units a second squared below which a car at run speed counts as having caught up with its wheels.
constexpr float settledGain = 1;

} // namespace

// --- Combo formulas ---

float RaceCarMotorUtilities::CalculateTurboComboMultiplier(int n, float k) {
    // The nth flip adds k / (n - 1), so each is worth less than the one before: k 0.1 and n 3 give
    // 1 + 0.1 + 0.05 = 1.15. With n at 0 or 1 the result is 1.
    float multiplier = 1;
    for (int i = 1; i < n; ++i) multiplier += k / float(i);
    return multiplier;
}

float RaceCarMotorUtilities::CalculateTurboComboDuration(int c, int f, float D, float k) {
    // Walks the whole combo but sums only the f new flips, as the first c were paid for earlier.
    // With D 2, k 0.4, c 1 and f 2, the flips are worth 2, 1.6 and 1.4, and the result is 3.
    float duration = D, sum = 0;
    for (int i = 1; i <= c + f; ++i) {
        if (i > c) sum += duration;
        duration -= k / float(i);
    }
    return sum;
}

// --- Base ---

void RaceCarMotor::Awake() {
    raceCarScript = node().Parent() ? node().Parent()->Get<RaceCar>() : nullptr;
}

void RaceCarMotor::ResetMotor() {
    dateTurbo = 0;
    dateDash = 0;
}

void RaceCarMotor::RestartMotor() {
    ResetMotor();
}

void RaceCarMotor::SetDash(Vec2, float, float timeSeconds, DashPart) {
    // The base only times the dash; the push itself is in RaceCarMotorActive.
    dateDash = timeSeconds;
}

void RaceCarMotor::SetTurboAndMultiplier(float, float duration) {
    RaceCarMotor::SetTurbo(duration);
}

void RaceCarMotor::SetTurbo(int) {
    raceCarScript->ItemsSetTurboFlips(1);
}

bool RaceCarMotor::IsTurbo() const {
    // A finished car reports no turbo even while the clock still runs, so this can differ from the
    // status, which looks at the clock alone.
    return dateTurbo > 0 && !raceCarScript->StatisticsIsFinished();
}

bool RaceCarMotor::IsDash() const {
    return dateDash > 0 && !raceCarScript->StatisticsIsFinished();
}

void RaceCarMotor::SetTurbo(float duration) {
    // Replaces the time left, where the active motor's flips overload adds to it. A flip total of
    // 0 or 1 is shown as 2; a higher one stays.
    dateTurbo = duration;
    if (currentFlipTotal <= 1) currentFlipTotal = 2;
    raceCarScript->ItemsSetTurboFlips(currentFlipTotal);
}

// --- Active ---

void RaceCarMotorActive::Awake() {
    // Must come first: it finds raceCarScript, from which all the settings below are read.
    RaceCarMotor::Awake();
    for (auto* joint : node().GetAllInChildren<WheelJoint>(true)) wheelJoints.push_back(joint);
    body = node().Get<Rigidbody>();
    auto& settings = raceCarScript->settings;
    const auto& car = *raceCarScript->player->car;
    // Brake, acceleration and speeds are held at ten times their settings; SetRunValues and the
    // turbo pad scale theirs the same way.
    brake = settings.motor.brake * 10;
    // A value set before Awake is kept, and so is runMaxSpeed below.
    if (acceleration == 0)
        acceleration = RaceCarUtilities::CalculateLevelMaxValue(car.level.motor, settings.motor.acceleration, 0) * 10;
    turboDuration = RaceCarUtilities::CalculateLevelMaxValue(car.level.turbo, settings.turbo.duration);
    if (runMaxSpeed == 0)
        runMaxSpeed =
            RaceCarUtilities::CalculateLevelMaxValue(car.level.motor, settings.motor.speed, car.attributes.motor) * 10;
    turboMaxSpeed =
        runMaxSpeed +
        RaceCarUtilities::CalculateLevelMaxValue(car.level.turbo, settings.turbo.speed, car.attributes.turbo) * 10;
    speedCoefficient = settings.turbo.speedCoefficient;
    durationCoefficient = settings.turbo.durationCoefficient;
    ResetMotor();
}

float RaceCarMotorActive::GetVelocity() const {
    return body ? glm::length(body->Velocity()) : 0;
}

// The order of the tests is the priority: waiting for the start, in the air, braking, dash, turbo,
// run. The clocks run down whichever is chosen, so a turbo goes on being spent in the air or
// behind a dash.
void RaceCarMotorActive::FixedUpdate() {
    float step = Time::DeltaTime();
    if (RaceCar::RaceWaitingToStart()) {
        status = Status::Brake;
        BrakingStep(step);
    } else if (!raceCarScript->TerrainIsInGround()) {
        status = Status::None;
        // The wheels spin free, but currentSpeed is left alone, so the drive picks up from it on
        // landing.
        MotorStep(false);
    } else if (braking) {
        status = Status::Brake;
        BrakingStep(step);
    } else if (dateDash > 0) {
        status = Status::Dash;
        // A dash has no wheel speed of its own: its push came from SetDash, and the wheels keep to
        // run speed.
        RunStep(step);
    } else if (dateTurbo > 0) {
        status = Status::Turbo;
        VelocityStep(multiplierTurboMaxSpeed * float(turboMaxSpeed) * turboComboMultiplier, step);
    } else {
        status = Status::Run;
        RunStep(step);
    }
    if (dateTurbo > 0) dateTurbo -= step;
    if (dateDash > 0) dateDash -= step;
    // The combo lives as long as the turbo. Flips made before the clock reaches 0 build on the
    // earlier ones; after that they start from nothing.
    if (dateTurbo <= 0) {
        multiplierTurboMaxSpeed = 1;
        currentFlipTotal = 0;
        turboComboMultiplier = 1;
        turboComboTimes = 0;
    }
}

void RaceCarMotorActive::BrakingStep(float step) {
    // Brakes by driving the wheels at a falling speed, with the motor still gripping. The floor of
    // 0 keeps them from turning backwards.
    currentSpeed = std::max(currentSpeed - step * float(brake), 0.0f);
    MotorStep(true);
}

void RaceCarMotorActive::RunStep(float step) {
    // Calibrated once, at run speed. A car held against a wall, or just let go of one, reaches run speed with
    // its wheels spinning: measured then it would crawl for good, so wait until it moves and has caught up
    // with its wheels.
    float v = GetVelocity();
    // Losing speed counts as settled too; with a step of 0.02 a gain of up to 0.02 passes.
    bool settled = v - lastVelocity <= settledGain * step;
    lastVelocity = v;
    // The exact comparison works because VelocityStep clamps currentSpeed onto its target. Under a
    // speed multiplier below 1 the target is lower, so no calibration happens then.
    if (!reachedVelocitylimit && currentSpeed == float(runMaxSpeed) && runMaxSpeed > 0 && !IsStopped() && settled) {
        reachedVelocitylimit = true;
        // Car speed for each unit of wheel speed: a car doing 20 with runMaxSpeed at 1000 gives
        // 0.02. VelocityStep uses it to tell rolling from driving, and GetMotorPctCapacity to
        // scale its result.
        maxVelocityMotor = v / float(runMaxSpeed);
    }
    VelocityStep(float(runMaxSpeed), step);
}

bool RaceCarMotorActive::Downhill() const {
    float z = raceCarScript->PositionGetTerrainRotation();
    // Degrees from 0 to 360, so this is a slope steeper than 20 degrees: 330 counts, 350 is too
    // gentle.
    return z > 270 && z < 340;
}

void RaceCarMotorActive::VelocityStep(float target, float step) {
    float dv = step * float(acceleration);
    // Compares with the previous step's target, so it must run before maxSpeed is overwritten.
    // When a turbo target of 1500 falls back to 1000 with the wheels gripping, MotorStep is made
    // to let go for a moment instead of braking the car at once.
    if (maxSpeed > multiplierMaxSpeed * target && isMotorOn) {
        wasTurbo = true;
        activeTries = 0;
    }
    maxSpeed = multiplierMaxSpeed * target;
    // After the finish and in the menu the speed simply moves to the target from either side, with
    // the motor wanted throughout and no rolling.
    if (raceCarScript->StatisticsIsFinished() || raceCarScript->IsMenu()) {
        if (currentSpeed < maxSpeed)
            currentSpeed = std::min(currentSpeed + dv, maxSpeed);
        else
            currentSpeed = std::max(currentSpeed - dv, maxSpeed);
        isMotorActive = true;
    } else {
        if (currentSpeed > maxSpeed) {
            // May land just under the target: 1005 with a target of 1000 and dv 10 becomes 995.
            // The next step's clamp then brings it to exactly 1000.
            currentSpeed -= dv;
            isMotorActive = false;
        } else {
            currentSpeed = std::min(currentSpeed + dv, maxSpeed);
        }
        // Lets the car roll when it goes faster than its wheels would drive it, and drives again once it
        // falls behind.
        if (currentSpeed > 0) {
            float v = GetVelocity();
            float r = maxVelocityMotor;
            if (isMotorActive) {
                // VELOCITY_SPEED on both sides makes a dead band, so the motor does not flicker on
                // and off. With r 0.02 and currentSpeed 1000 the wheels would drive the car at 20:
                // it rolls once above 20 plus the margin and is driven again below 20 minus it.
                // Downhill it already rolls above 18. A car standing or moving backwards is driven
                // whatever the ratio.
                if ((v - float(VELOCITY_SPEED)) / currentSpeed > r || (Downhill() && v / currentSpeed > 0.9f * r))
                    isMotorActive = false;
            } else if (body->Velocity().x <= 0 || (v + float(VELOCITY_SPEED)) / currentSpeed < r) {
                isMotorActive = true;
            }
        }
    }
    // Under a real slowdown the car may not roll past its wheels: the motor stays wanted and holds
    // it to the lower speed.
    if (multiplierMaxSpeed < 0.95f) {
        isMotorActive = true;
        MotorStep(true);
    } else {
        MotorStep(isMotorActive);
    }
}

void RaceCarMotorActive::MotorStep(bool wanted) {
    bool grounded = raceCarScript->TerrainIsInGround();
    // Downhill, and after the target dropped, the wheels wait for two grounded steps before they grip.
    bool engage = wanted && grounded && (activeTries >= ACTIVE_TRIES_DOWNHILL || (!Downhill() && !wasTurbo));
    // Remembered for the next VelocityStep, which treats a drop in the target specially only if
    // the wheels were gripping.
    isMotorOn = engage;
    for (auto& joint : wheelJoints) {
        if (!joint) continue;
        // Negative turns the wheels forwards. The speed is written even with the motor off, so it
        // is current when the wheels grip again.
        joint->SetMotorSpeed(-currentSpeed);
        joint->SetMaxMotorTorque(motorTorque);
        joint->SetUseMotor(engage);
    }
    if (wanted && grounded) {
        // Counted after the joints are written, so a step never counts towards its own grip. A
        // single step in the air or without the motor wanted clears both the count and the wait
        // after a turbo.
        ++activeTries;
    } else {
        activeTries = 0;
        wasTurbo = false;
    }
}

void RaceCarMotorActive::SetTurbo(int flips) {
    if (flips <= 0) return;
    // The countdown can end slightly below 0, and that remainder would be taken off the new turbo.
    if (dateTurbo < 0) dateTurbo = 0;
    int c = turboComboTimes;
    int n = c + flips;
    turboComboTimes = n;
    // The multiplier is recomputed from the whole combo, while the duration adds only the new
    // flips to the time left.
    turboComboMultiplier = RaceCarMotorUtilities::CalculateTurboComboMultiplier(n, speedCoefficient);
    dateTurbo += RaceCarMotorUtilities::CalculateTurboComboDuration(c, flips, turboDuration, durationCoefficient);
    // The new full mark, against which GetTurboPctDuration measures what is left.
    dateTurboMaxCurrent = dateTurbo;
    // Keeps the largest single jump of this turbo, not the sum: 2 flips followed by 1 stay at 2.
    currentFlipTotal = std::max(currentFlipTotal, flips);
    if (auto* sync = raceCarScript->Sync()) sync->Game().CarTurbo(dateTurbo);
    if (raceCarScript->IsMain()) {
        raceCarScript->SoundsTurboStart(flips);
        raceCarScript->ItemsSetTurboFlips(currentFlipTotal);
    } else {
        raceCarScript->ItemsSetTurboFlips(1);
    }
}

void RaceCarMotorActive::SetTurboAndMultiplier(float padSpeed, float duration) {
    RaceCarMotor::SetTurbo(duration);
    if (auto* sync = raceCarScript->Sync()) sync->Game().CarTurbo(dateTurbo);
    // The pad's speed is the turbo target exactly, whatever combo is running.
    multiplierTurboMaxSpeed = padSpeed * 10 / (turboComboMultiplier * float(turboMaxSpeed));
}

void RaceCarMotorActive::SetDash(Vec2 direction, float force, float timeSeconds, DashPart part) {
    dateDash = timeSeconds;
    Rigidbody* pushed = body.Get();
    if (part == DashPart::FirstWheel) {
        auto& wheels = raceCarScript->configurations.wheels.objects;
        pushed = !wheels.empty() && wheels[0] ? wheels[0]->Get<Rigidbody>() : nullptr;
    }
    if (!pushed || !body) return;
    // The direction is relative to the car, so it is turned by the body's angle: (1, 0) on a body
    // at 90 degrees pushes along (0, 1). The body's angle serves for the front wheel too, since
    // the wheel's own changes as it spins.
    float radians = glm::radians(body->Rotation());
    Vec2 d{direction.x * std::cos(radians) - direction.y * std::sin(radians),
           direction.x * std::sin(radians) + direction.y * std::cos(radians)};
    pushed->AddForce(d * (force * 100));
}

void RaceCarMotorActive::SetRunValues(int newMaxSpeed, int newAcceleration) {
    acceleration = newAcceleration * 10;
    runMaxSpeed = newMaxSpeed * 10;
    // Ends a running turbo or dash, so the new run speed is the target from the next step.
    dateTurbo = 0;
    dateDash = 0;
}

void RaceCarMotorActive::ResetMotor() {
    // Zeroing the turbo clock also ends the combo, which the next FixedUpdate clears. The body's
    // velocity and the calibration in maxVelocityMotor are kept.
    RaceCarMotor::ResetMotor();
    isMotorActive = false;
    currentSpeed = 0;
    multiplierMaxSpeed = 1;
    multiplierTurboMaxSpeed = 1;
}

void RaceCarMotorActive::RestartMotor() {
    ResetMotor();
    // What a restart adds to a reset: the body itself is stopped.
    if (body) body->SetVelocity({0, 0});
    currentSpeed = 0;
}

float RaceCarMotorActive::GetMotorPctCapacity() const {
    if (runMaxSpeed <= 0) return 0;
    // Run speed reads as 0.8, leaving room above it for turbo. With runMaxSpeed 1000 and a ratio
    // of 0.02, a speed of 20 gives 0.8 and 25 gives 1. Until calibration the wheel speed stands
    // in, capped at 0.8.
    if (reachedVelocitylimit) return body->Velocity().x / float(runMaxSpeed) * 0.8f / maxVelocityMotor;
    if (currentSpeed == 0) return 0;
    if (currentSpeed > float(runMaxSpeed)) return 0.8f;
    return currentSpeed * 0.8f / float(runMaxSpeed);
}

float RaceCarMotorActive::GetTurboPctDuration() const {
    if (IsTurbo() && dateTurboMaxCurrent != 0) return dateTurbo / dateTurboMaxCurrent;
    return 0;
}

// --- Simulated ---

void RaceCarMotorSimulated::Awake() {
    RaceCarMotor::Awake();
    // Filled from the start, because Update drops the oldest sample before adding one and divides
    // by the size.
    velocities.assign(totalVelocities, 0.0f);
    // Without this the first sample would measure a jump from wherever lastPosition began.
    lastPosition = node().Position();
    ResetMotor();
}

void RaceCarMotorSimulated::FixedUpdate() {
    if (RaceCar::RaceWaitingToStart())
        status = Status::Brake;
    else if (raceCarScript->TerrainIsInGround())
        status = dateDash > 0 ? Status::Dash : dateTurbo > 0 ? Status::Turbo : Status::Run;
    else
        status = Status::None;
    float step = Time::DeltaTime();
    if (dateTurbo > 0) dateTurbo -= step;
    if (dateDash > 0) dateDash -= step;
}

void RaceCarMotorSimulated::Update() {
    Vec3 position = node().Position();
    float frame = Time::DeltaTime();
    float sample = glm::length(position - lastPosition) / frame;
    lastPosition = position;
    // A frame of zero length divides by 0 and gives infinity, or NaN if the node did not move. One
    // such sample would spoil the average for as long as it stayed in the window.
    if (std::isnan(sample) || std::isinf(sample)) return;
    // Oldest out, newest in: the length stays the same and the mean smooths uneven movement.
    velocities.erase(velocities.begin());
    velocities.push_back(sample);
    float sum = 0;
    for (float v : velocities) sum += v;
    velocity = sum / float(velocities.size());
}

// --- Facade ---

void RaceCar::MotorBraking(bool active) {
    motorScript->Braking(active);
}
void RaceCar::MotorSetTurbo(int flips) {
    motorScript->SetTurbo(flips);
}
void RaceCar::MotorSetTurbo(float duration) {
    // Names the base version on purpose of effect: it sets the clock and the flips shown, and
    // sends nothing through Sync.
    motorScript->RaceCarMotor::SetTurbo(duration);
}
void RaceCar::MotorSetTurboAndMultiplier(float maxSpeed, float duration) {
    motorScript->SetTurboAndMultiplier(maxSpeed, duration);
}
void RaceCar::MotorSetDash(Vec2 direction, float force, float timeSeconds, RaceCarMotorDashPart part) {
    motorScript->SetDash(direction, force, timeSeconds, part);
}
float RaceCar::MotorSpeed() {
    return motorScript->GetSpeed();
}
void RaceCar::MotorSetMaxSpeedMultiplier(float multiplier) {
    motorScript->SetMaxSpeedMultiplier(multiplier);
}
void RaceCar::MotorSetRunValues(int maxSpeed, int acceleration) {
    motorScript->SetRunValues(maxSpeed, acceleration);
}
RaceCarMotorStatus RaceCar::MotorStatus() {
    return motorScript->MotorStatus();
}
bool RaceCar::MotorIsTurbo() {
    return motorScript->IsTurbo();
}
bool RaceCar::MotorIsDash() {
    return motorScript->IsDash();
}
bool RaceCar::MotorIsStopped() {
    return motorScript->IsStopped();
}
int RaceCar::MotorCurrentFlipTotal() {
    return motorScript->currentFlipTotal;
}
int RaceCar::MotorTurboCombo() {
    return motorScript->turboComboTimes;
}
float RaceCar::MotorGetMotorPctCapacity() {
    return motorScript->GetMotorPctCapacity();
}
float RaceCar::MotorGetTurboPctDuration() {
    return motorScript->GetTurboPctDuration();
}
void RaceCar::MotorReset() {
    // A car without a motor is accepted here, in MotorRestartMotor and in MotorGetVelocity, which
    // then gives 0; the other calls need one.
    if (auto* motor = motorScript.Get()) motor->ResetMotor();
}
void RaceCar::MotorRestartMotor() {
    if (auto* motor = motorScript.Get()) motor->RestartMotor();
}
float RaceCar::MotorGetVelocity() {
    auto* motor = motorScript.Get();
    return motor ? motor->GetVelocity() : 0;
}

} // namespace gf

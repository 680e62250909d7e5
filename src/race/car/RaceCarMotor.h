#pragma once
// The motor drives a car forward through the motors of its wheel joints: it accelerates by itself, and the
// driver only brakes. Turbo comes from landed flips, pads, the network and the finish; flips landed while a
// turbo runs form a combo that raises its speed and extends its time with diminishing returns.
//
// Units: authored speeds, accelerations and brakes are multiplied by 10 and are then wheel-motor degrees a
// second (and a second squared); the body's own speed is in world units a second.

#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarMotorTypes.h"

#include <vector>

namespace gf {

class RaceCar;
class Rigidbody;
class WheelJoint;

class RaceCarMotor : public Behaviour {
public:
    using Status = RaceCarMotorStatus;
    using DashPart = RaceCarMotorDashPart;

    Ref<RaceCar> raceCarScript;
    Status status = Status::None;
    /// Seconds of turbo and of dash left; they count down.
    float dateTurbo = 0;
    float dateDash = 0;
    /// The largest flip count behind the running turbo.
    int currentFlipTotal = 0;
    /// Flips collected by the running turbo combo.
    int turboComboTimes = 0;

    /// The body's speed, units a second.
    virtual float GetVelocity() const = 0;
    virtual void ResetMotor();
    virtual void RestartMotor();
    virtual void SetDash(Vec2 direction, float force, float timeSeconds, DashPart part);
    virtual void SetTurboAndMultiplier(float maxSpeed, float duration);
    /// Turbo from `flips` landed flips.
    virtual void SetTurbo(int flips);
    /// The wheel motors' target speed.
    virtual float GetSpeed() const { return 0; }
    virtual void Braking(bool active) {}
    virtual void SetRunValues(int maxSpeed, int acceleration) {}
    virtual void SetMaxSpeedMultiplier(float multiplier) {}
    /// The speedometer's fraction: 0.8 at run speed.
    virtual float GetMotorPctCapacity() const { return 0; }
    /// The turbo gauge's fraction left.
    virtual float GetTurboPctDuration() const { return 0; }

    Status MotorStatus() const { return status; }
    bool IsTurbo() const;
    bool IsDash() const;
    bool IsStopped() const { return GetVelocity() < 1; }
    int GetCurrentFlipTotal() const { return currentFlipTotal; }
    int GetTurboCombo() const { return turboComboTimes; }
    /// A turbo of `duration` seconds that replaces the running one (pads, network, finish).
    void SetTurbo(float duration);

protected:
    void Awake() override;
};

/// The motor of a car simulated on this machine.
class RaceCarMotorActive final : public RaceCarMotor {
public:
    /// Speed margin of the motor's on/off rule, units a second.
    static constexpr double VELOCITY_SPEED = 0.6;
    static constexpr int ACTIVE_TRIES_DOWNHILL = 2;

    std::vector<Ref<WheelJoint>> wheelJoints;
    Ref<Rigidbody> body;
    int brake = 0;
    int acceleration = 0;
    int runMaxSpeed = 0;
    int turboMaxSpeed = 0;
    /// Seconds of the first flip's turbo.
    float turboDuration = 0;
    /// The turbo time when a flip last extended it.
    float dateTurboMaxCurrent = 0;
    float multiplierTurboMaxSpeed = 1;
    float multiplierMaxSpeed = 1;
    /// The wheel motors' target, ramped by the acceleration.
    float currentSpeed = 0;
    bool isMotorOn = false;
    /// Body speed per motor speed, measured once when the car first reaches run speed.
    float maxVelocityMotor = 1;
    /// Consecutive grounded steps with the motor wanted.
    int activeTries = 0;
    bool wasTurbo = false;
    /// The current target after the multiplier.
    float maxSpeed = 0;
    bool braking = false;
    bool isMotorActive = false;
    bool reachedVelocitylimit = false;
    float turboComboMultiplier = 1;
    float speedCoefficient = 0;
    float durationCoefficient = 0;

    float GetVelocity() const override;
    void ResetMotor() override;
    void RestartMotor() override;
    void SetDash(Vec2 direction, float force, float timeSeconds, DashPart part) override;
    void SetTurboAndMultiplier(float maxSpeed, float duration) override;
    void SetTurbo(int flips) override;
    using RaceCarMotor::SetTurbo;
    float GetSpeed() const override { return currentSpeed; }
    void Braking(bool active) override { braking = active; }
    void SetRunValues(int maxSpeed, int acceleration) override;
    void SetMaxSpeedMultiplier(float multiplier) override { multiplierMaxSpeed = multiplier; }
    float GetMotorPctCapacity() const override;
    float GetTurboPctDuration() const override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void BrakingStep(float step);
    void RunStep(float step);
    void VelocityStep(float target, float step);
    void MotorStep(bool wanted);
    bool Downhill() const;

    /// The body's speed at the last run step.
    float lastVelocity = 0;
};

/// The motor of a copy moved by the network: it drives nothing, keeps the state for the interface and
/// estimates the speed from the copy's movement.
class RaceCarMotorSimulated final : public RaceCarMotor {
public:
    Vec3 lastPosition{0, 0, 0};
    float velocity = 0;
    std::vector<float> velocities;
    int totalVelocities = 8;

    float GetVelocity() const override { return velocity; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
};

class RaceCarMotorUtilities {
public:
    /// 1 + k/1 + k/2 + ... + k/(n - 1); 1 for n of 1 or less.
    static float CalculateTurboComboMultiplier(int n, float k);
    /// The summed turbo time of flips c + 1 to c + f of a combo, where the first flip gives D and each next
    /// one k / i less than the one before.
    static float CalculateTurboComboDuration(int c, int f, float D, float k);
};

} // namespace gf

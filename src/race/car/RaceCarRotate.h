#pragma once
// Air rotation and flips. In the air the driver turns the car with two controls and, without input, the spin
// is braked; on the ground the car is steadied against wheelies and nose-dives. Rotation gathered in one
// air phase after the driver took control is counted in flips at landing: 240 degrees is the first flip,
// every further 360 one more. Flips become turbo, statistics and skill charge.

#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarRotateTypes.h"

#include <memory>

namespace gf {

class RaceCar;
class Rigidbody;

class RaceCarRotate : public Behaviour {
public:
    using Status = RaceCarRotateStatus;
    using Action = RaceCarRotateAction;

    Ref<RaceCar> raceCarScript;
    Ref<Rigidbody> body;
    Status status = Status::None;
    /// The body's angle at the previous step, degrees.
    float lastAngle = 0;
    /// A rotation boost (the flip skill) and its seconds left.
    float maxSpeedMultiplier = 1;
    float accelerationMultiplier = 1;
    float dateTurbo = 0;

    virtual void ResetRotate() { dateTurbo = 0; }
    virtual void SetController(ControllerRotateAction action) {}
    /// Flips of the running air phase.
    virtual int GetTotalFlips() const { return 0; }

    void SetMultiplier(float maxSpeed, float acceleration, float seconds);
    bool IsTurbo() const { return dateTurbo > 0; }
    Status RotateStatus() const { return status; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    /// Counts the boost down, or ends it.
    void BoostStep(float step);
    /// `grounded`: whether the car stands on a road this step (asked once per step: it probes every wheel).
    void UpdateStatus(bool grounded);
};

/// Counts the signed rotation of one air phase, across the 0/360 wrap.
class RaceCarRotateFlip {
public:
    static constexpr float ANGLE_FIRST_FLIP = 240;

    Ref<RaceCar> raceCarScript;
    Ref<Node> car;
    float angle = 0;
    bool started = false;
    float lastAngle = 0;

    /// Adds this step's rotation of the body.
    void AddRotation(float z);
    /// 0 below 240 degrees, then one more every 360.
    int Flips() const;
    static int FlipsOf(float angle);
    void Clear();
};

/// The rotation of a car simulated on this machine.
class RaceCarRotateActive final : public RaceCarRotate {
public:
    std::unique_ptr<RaceCarRotateFlip> flipScript;
    /// Share of the spin lost per second without input.
    float brake = 0;
    float stabilizeForce = 0;
    /// Torque per second of turning, and the top spin in degrees a second.
    int acceleration = 0;
    int maxSpeed = 0;
    Action action = Action::None;
    ControllerRotateAction controller = ControllerRotateAction::None;
    /// The driver took control of the spin in this air phase: only then are flips counted.
    bool rotateMode = false;

    void ResetRotate() override;
    void SetController(ControllerRotateAction newAction) override { controller = newAction; }
    int GetTotalFlips() const override { return flipScript ? flipScript->Flips() : 0; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Turn(float sign, float step);
    void BrakeSpin(float step);
    void Stabilize(float step);
    void EnterRotateMode();
    /// Awards the flips of the air phase that ends.
    void CloseAirPhase();
};

/// The rotation of a copy moved by the network: it only reports which way the copy turns.
class RaceCarRotateSimulated final : public RaceCarRotate {
protected:
    void Awake() override;
};

} // namespace gf

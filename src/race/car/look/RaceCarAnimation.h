#pragma once
// Turns the car's motor, rotation, shield and skill states into triggers and flags on the body, pole and
// wheel animators, and switches the turbo and rotation effects when those states change. Each trigger and
// flag is sent once per change, never every frame.

#include "engine/anim/Animator.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

class RaceCar;

class RaceCarAnimation final : public Behaviour {
public:
    static constexpr const char* STOP = "Stop";
    static constexpr const char* RUN = "Run";
    static constexpr const char* TURBO = "Turbo";
    static constexpr const char* BRAKE = "Brake";
    static constexpr const char* PREFIRE = "PreFire";
    static constexpr const char* SHOOT = "Shoot";
    static constexpr const char* TURN_BACK = "TurnBack";
    static constexpr const char* TURN_FRONT = "TurnFront";
    static constexpr const char* TURN_OFF = "TurnOff";
    static constexpr const char* WHEELS_NORMAL = "Normal";
    static constexpr const char* WHEELS_TURBO = "Turbo";
    static constexpr const char* SKILL = "Skill";
    static constexpr const char* SKILL_READY = "SkillReady";
    static constexpr const char* HACK = "Hack";
    static constexpr const char* IMMORTAL = "Immortality";
    static constexpr const char* LIGHTS_ON = "LightsOn";
    static constexpr const char* HIT = "Hit";

    Ref<Animator> body;
    Ref<Animator> pole;
    std::vector<Ref<Animator>> wheels;
    Ref<Animator> weapon;

    void ActiveSkill(bool active);
    void SetHack(bool active);
    void ActiveLights(bool active);
    bool IsLightsOn() const { return isLightsOn; }
    void ActiveHit();

    /// The last motor and rotation triggers sent.
    const std::string& MotorStats() const { return motorStats; }
    const std::string& RotateStats() const { return rotateStats; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateMotor();
    void UpdateRotation();
    void UpdateWeapon();
    void UpdateImmortal();
    void UpdateSkillReady();
    void SetMotorTrigger(Animator* animator, const std::string& name);
    void SetBodyBool(const char* name, bool value);

    // Neither is a state of its kind, so the first updates send both triggers.
    std::string motorStats = TURN_OFF;
    std::string rotateStats = STOP;
    bool prefireStatus = false, shootStatus = false;
    bool isSkill = false, isImmortal = false, isTurbo = false, isLightsOn = false;
    Ref<RaceCar> raceCarScript;
};

} // namespace gf

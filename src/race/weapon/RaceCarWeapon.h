#pragma once
// The weapon on a car: its shot damage, its fire points and one of three firing engines. The driver calls
// SetShot(true) when a shot request starts and SetShot(false) when it ends; the engine decides when shots
// leave. What a shot puts into the world is the race elements' business.
//
//   Continuous  hold to fire, after a wind-up of `delayToStart`
//   Flash       one shot per press; a press made while cooling down is lost
//   Precision   aim while held, fire once on release

#include "core/data/records/PlayerData.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "race/elements/RaceElementTypes.h"
#include "race/weapon/RaceCarWeaponSettings.h"

#include <memory>
#include <vector>

namespace gf {

class RaceCar;
class RaceCarWeaponAutoAim;
class RaceCarWeaponRotate;
class RaceElementEmission;

class RaceCarWeapon : public Behaviour {
public:
    static constexpr const char* NO_BULLETS_TAG = "NoBullets";

    RaceElementTypes type = RaceElementTypes::Object;
    RaceCarSettingsWeapon settings;
    std::unique_ptr<RaceCarWeaponRotate> rotateScript;
    Ref<RaceCar> raceCarScript;
    std::vector<Ref<RaceElementEmission>> emissions;
    RaceCarWeaponStatus status = RaceCarWeaponStatus::None;
    /// Damage of one shot.
    int damage = 0;
    /// The next fire point when firing in turn.
    int startFireIndex = 0;
    bool animationActive = false;
    /// The shoot control has been released since the last accepted press.
    bool controllerOut = false;
    Ref<RaceCarWeaponAutoAim> autoAimScript;

    RaceCarWeapon();
    ~RaceCarWeapon() override;

    virtual void DisableShoot();
    virtual void SetShot(bool active);
    /// The empty-gun hint: the sound and the HUD's "NoBullets" tween, for the player's car only.
    virtual void NoBullets();
    virtual void UpdateEngine() = 0;
    virtual void ShootElement() = 0;
    virtual bool CanShoot() = 0;
    virtual bool IsReady() = 0;

    /// The aim of this physics step, from the player's controls or a bot.
    void SetRotate(const GameControllerShootCurrent& shootAction);
    void ControllerOut(bool value) { controllerOut = value; }
    RaceCarWeaponStatus Status() const { return status; }
    const std::vector<RaceCarConfigurationsWeaponFire>& Fires() const { return settings.fires; }
    const RaceCarSettingsWeaponSounds& WeaponSounds() const { return settings.sounds; }
    const RaceCarSettingsWeapon& Settings() const { return settings; }

    /// The shot damage of a participant's car: its damage level and points on the weapon's curve, lowered for
    /// bots in competitive (x 0.8) and story (x 0.6) races.
    static int ShotDamage(const RaceCarSettingsWeapon& settings, const PlayerDataCar& car, bool localBot);

protected:
    void Start() override;
    void Update() override;

    /// One shot: every fire point at once, or the next in turn; one shot's ammunition is used either way.
    void Shoot();
    void ShootFire(const RaceCarConfigurationsWeaponFire& fire);
    /// The muzzle flashes on or off; only a change reaches them.
    void SetAnimation(bool active);
    bool CarDestroyed() const;
};

class RaceCarWeaponContinuous final : public RaceCarWeapon {
public:
    float timeToStartShoot = 0;
    float shootDate = 0;

    void DisableShoot() override;
    void SetShot(bool active) override;
    void UpdateEngine() override;
    void ShootElement() override { Shoot(); }
    bool CanShoot() override { return true; }
    bool IsReady() override { return timeToStartShoot > settings.delayToStart; }
};

class RaceCarWeaponFlash final : public RaceCarWeapon {
public:
    float shootDate = 0;
    bool shooted = false;

    void DisableShoot() override;
    void SetShot(bool active) override;
    void NoBullets() override;
    void UpdateEngine() override;
    void ShootElement() override { Shoot(); }
    bool CanShoot() override { return true; }
    bool IsReady() override { return shootDate <= 0; }
};

class RaceCarWeaponPrecision final : public RaceCarWeapon {
public:
    float shootDate = 0;

    void DisableShoot() override;
    void SetShot(bool active) override;
    void UpdateEngine() override;
    void ShootElement() override { Shoot(); }
    bool CanShoot() override { return IsReady(); }
    bool IsReady() override { return shootDate <= 0; }
};

/// On the weapon template's root: holds the authored record and adds the engine it names.
class RaceCarWeaponBase final : public Behaviour {
public:
    RaceCarSettingsWeapon settings;
    FIELDS(settings)

protected:
    void Awake() override;
};

} // namespace gf

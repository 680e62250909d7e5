#pragma once
// The hub on a car template's root. It knows the car's kind, the participant it stands for and its grid
// slot, holds the model's authored records, and adds to the car exactly the components its kind needs.
// Everything else, inside the car and outside it, talks to a car through the one-line facade below, named
// after the component and the action. Each component defines its part of the facade at the end of its own
// .cpp file.
//
// Object layout of a car template: the root carries RaceCar (tag "CarRoot"); the body `configurations.car`
// is a direct child with the rigid body and the wheel joints (tag "CarBody"); the two trigger objects sit
// two levels below the root.

#include "core/data/records/PlayerData.h"
#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarConfigurations.h"
#include "race/car/RaceCarMotorTypes.h"
#include "race/car/RaceCarRotateTypes.h"
#include "race/car/RaceCarSettings.h"
#include "race/car/RaceCarStatistics.h"
#include "race/car/RaceCarTerrainEffect.h"
#include "race/weapon/RaceCarWeaponSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class Animator;
class Collider;
class RaceCarAirDensity;
class RaceCarAmmunition;
class RaceCarAnimation;
class RaceCarBot;
class RaceCarBurn;
class RaceCarController;
class RaceCarDamage;
class RaceCarDestroy;
class RaceCarEffectsMotorDamaged;
class RaceCarEffectsTerrain;
class RaceCarHack;
class RaceCarEnemies;
struct RaceCarEnemiesData;
class RaceCarItems;
class RaceCarMotor;
class RaceCarPosition;
class RaceCarProgress;
class RaceCarRespawController;
class RaceCarRotate;
class RaceCarShadow;
class RaceCarShield;
class RaceCarSkillController;
class RaceCarSounds;
class RaceCarStatisticsController;
class RaceCarSync;
class RaceCarTerrain;
class RaceCarTriggerBody;
class RaceCarTriggerSuicide;
class RaceCarWeapon;
class Rigidbody;

class RaceCar final : public Behaviour {
public:
    /// Menu: the garage showcase. Tutorial: defined, made by nothing. Main: the player's car on this machine.
    /// LocalBot: a bot simulated here. Enemy: the copy of a car that another machine simulates.
    enum class Types { Menu = 0, Tutorial = 1, Main = 2, LocalBot = 3, Enemy = 4 };
    using WeaponStatus = RaceCarWeaponStatus;

    RaceCarSettings settings;
    RaceCarConfigurations configurations;
    Types type = Types::Menu;
    std::shared_ptr<PlayerData> player;
    /// The grid slot, also the car's index in the race's list and in network messages.
    int index = 0;
    /// The level shown on the car's labels.
    int labelLevel = 0;
    FIELDS(settings, configurations)

    // One per component; empty when the kind does not get it.
    Ref<RaceCarItems> itemsScript;
    Ref<RaceCarAnimation> animationScript;
    Ref<RaceCarEffectsTerrain> effectsTerrainScript;
    Ref<RaceCarEffectsMotorDamaged> effectsMotorDamagedScript;
    Ref<RaceCarController> controllerScript;
    Ref<RaceCarPosition> positionScript;
    Ref<RaceCarRespawController> respawScript;
    Ref<RaceCarTerrain> terrainScript;
    Ref<RaceCarProgress> progressScript;
    Ref<RaceCarStatisticsController> statisticsScript;
    Ref<RaceCarShield> shieldScript;
    Ref<RaceCarSkillController> skillScript;
    Ref<RaceCarDestroy> destroyScript;
    Ref<RaceCarDamage> damageScript;
    Ref<RaceCarAmmunition> ammunitionScript;
    Ref<RaceCarWeapon> weaponScript;
    Ref<RaceCarMotor> motorScript;
    Ref<RaceCarRotate> rotateScript;
    Ref<RaceCarTriggerBody> triggerBodyScript;
    Ref<RaceCarTriggerSuicide> triggerSuicideScript;
    Ref<RaceCarEnemies> enemiesScript;
    Ref<RaceCarHack> hackScript;
    Ref<RaceCarBurn> burnScript;
    Ref<RaceCarSounds> soundsScript;
    Ref<RaceCarShadow> shadowScript;
    Ref<RaceCarAirDensity> airDensityScript;
    Ref<RaceCarBot> botScript;
    /// Set on the cars of an online race, made through the room.
    Ref<RaceCarSync> syncScript;

    // --- Set-up and kind ---
    /// The only entry that makes a car usable: stores kind, participant and slot, holds race cars still
    /// (kinematic) until ActiveCar, and adds the kind's components.
    void Setup(Types carType, std::shared_ptr<PlayerData> carPlayer, int carIndex);
    /// A new kind and participant, and the car re-dressed; adds or removes no component.
    void ChangeType(Types carType, std::shared_ptr<PlayerData> carPlayer);
    /// Releases the car for driving: body and wheels dynamic (a copy's body stays kinematic).
    void ActiveCar();

    bool IsLocal() const { return type != Types::Enemy; }
    bool IsRace() const { return type != Types::Menu; }
    bool IsMain() const { return type == Types::Main; }
    bool IsLocalBot() const { return type == Types::LocalBot; }
    bool IsMenu() const { return type == Types::Menu; }
    bool IsMainOrMenu() const { return IsMain() || IsMenu(); }
    bool IsActiveCar() const { return IsMenu() || IsMain() || IsLocalBot(); }
    bool IsMenuScene() const { return IsMenu() || type == Types::Tutorial; }
    /// The car's network part in an online race, once it is set up; null otherwise.
    RaceCarSync* Sync() const;

    int Index() const { return index; }
    int LabelLevel() const { return labelLevel; }
    const std::shared_ptr<PlayerData>& Player() const { return player; }
    /// The body object.
    Node* Car() const { return configurations.car.Get(); }
    const RaceCarSettings& Settings() const { return settings; }
    /// The rigid body of the body object; null when it has none.
    Rigidbody* CarBody() const;
    /// A race exists and has not started yet: cars hold on the grid and ignore the track's race points.
    static bool RaceWaitingToStart();

    // --- Facade. Methods marked "null-tolerant" answer as stated on kinds without the component; the
    // others are only called on kinds that have it. ---

    // controller
    /// Null-tolerant: nothing.
    void ControllerActive(bool active);
    // bot
    /// Null-tolerant: nothing.
    void BotStartRace();
    // items
    void ItemsReset();
    void ItemsChangeSkin(const std::string& itemType);
    void ItemsShowEffects(const std::string& itemType);
    void ItemsSetTurboEffects(bool active);
    void ItemsSetTurboFlips(int flips);
    void ItemsSetRotateEffects(bool active);
    void ItemsActiveExplosionEffects();
    // animation
    void AnimationSetWheels(std::vector<Ref<Animator>> wheels);
    void AnimationSetWeapon(Ref<Animator> weapon);
    void AnimationActiveSkill(bool active);
    void AnimationActiveHack(bool active);
    void AnimationActiveLights(bool active);
    bool AnimationIsLightsOn();
    void AnimationActiveHit();
    // progress
    RaceCarStatistics& ProgressStatistics();
    RaceCarStatusShield& ProgressStatusShield();
    RaceCarStatusAmmunition& ProgressStatusAmmunition();
    RaceCarStatusSkill& ProgressStatusSkill();
    RaceCarRespaw& ProgressRespaw();
    // statistics
    void StatisticsAddFlip(int value);
    void StatisticsAddKill(int value);
    void StatisticsAddDamage(int value);
    void StatisticsAddDeaths(int value);
    void StatisticsStart();
    void StatisticsFinishOnTrigger();
    /// `raceTime` in seconds.
    void StatisticsFinishRace(double raceTime);
    void StatisticsFinishDisconnect();
    void StatisticsFinishInterruption();
    /// Null-tolerant: false.
    bool StatisticsIsFinished();
    // position
    void PositionTeleportCar();
    Vec2 PositionGetTerrainPosition();
    /// Degrees about z.
    float PositionGetTerrainRotation();
    /// Height of the rays' origin over the terrain; infinite while the rays find none.
    float PositionGetTerrainDistance();
    // respawn point
    void RespawOnTrigger(Collider& collider);
    void RespawSavePosition(const Node& transform, std::vector<bool> collisions, bool back);
    // terrain
    bool TerrainIsInByIndex(int terrainIndex);
    void TerrainSwitchLayer(Collider& collider);
    void TerrainSetValues(std::vector<bool> collisions, bool isBack);
    /// The mask of the lowest road the car belongs to; -1 when none.
    int TerrainGetMainLayerMask();
    /// The masks of every road the car belongs to together; 0 when none.
    LayerMask TerrainGetLayerMask();
    bool TerrainIsInGround();
    const std::vector<bool>& TerrainIsWheelsInGround();
    bool TerrainIsOnlyBackWheelInGround();
    bool TerrainIsOnlyFrontWheelInGround();
    bool TerrainIsAllWheelsInGround();
    // shield. `carShootingScript` is the car that caused a hit, or none (terrain, burning without a known
    // attacker, track objects).
    void ShieldHitCar(int value, RaceCar* carShootingScript);
    /// A copy's shield as its owner reports it: only ever down, and not while destroyed.
    void ShieldSetCurrentShield(float value);
    void ShieldResetCurrent();
    void ShieldRevival();
    /// `value` of each hit ignored for `seconds`.
    void ShieldSetDefense(float value, float seconds);
    /// Resistance above 0.99: burning and hacking are refused.
    bool ShieldIsWithResistance();
    /// FloorToInt(max x pct) points.
    int ShieldGetPercentage(float pct);
    // damage
    void DamageHitCar(RaceCar* carShootingScript, int damage);
    void DamageDestroyCarIfNeed(RaceCar* carShootingScript);
    /// `value` of the shield's maximum every `timeSeconds`; 0 and 0 end it.
    void DamageSetTerrainDamage(float value, float timeSeconds);
    // destruction
    void DestroyKillCar(RaceCar* carShootingScript);
    void DestroySuicide();
    bool DestroyIsDestroyed();
    void DestroySetRespawOff();
    bool DestroyIsRespawOff();
    void DestroyRespaw();
    // hack, burn
    void HackActive(float timeSeconds);
    void HackDisable();
    bool HackIsHacked();
    void BurnActivate(RaceCar* agressorRaceCar);
    void BurnDisable();
    bool BurnIsBurning();
    // motor
    void MotorBraking(bool active);
    void MotorSetTurbo(int flips);
    void MotorSetTurbo(float duration);
    void MotorSetTurboAndMultiplier(float maxSpeed, float duration);
    void MotorSetDash(Vec2 direction, float force, float timeSeconds, RaceCarMotorDashPart part);
    float MotorSpeed();
    void MotorSetMaxSpeedMultiplier(float multiplier);
    void MotorSetRunValues(int maxSpeed, int acceleration);
    RaceCarMotorStatus MotorStatus();
    bool MotorIsTurbo();
    bool MotorIsDash();
    bool MotorIsStopped();
    int MotorCurrentFlipTotal();
    int MotorTurboCombo();
    float MotorGetMotorPctCapacity();
    float MotorGetTurboPctDuration();
    /// Null-tolerant: nothing.
    void MotorReset();
    /// Null-tolerant: nothing.
    void MotorRestartMotor();
    /// Null-tolerant: 0.
    float MotorGetVelocity();
    // rotation
    void RotateSetController(ControllerRotateAction action);
    void RotateSetMultiplier(float maxSpeed, float acceleration, float seconds);
    bool RotateIsTurbo();
    int RotateGetTotalFlips();
    /// Null-tolerant: nothing.
    void RotateReset();
    /// Null-tolerant: None.
    RaceCarRotateStatus RotateStatus();
    // skill; all null-tolerant: nothing, and false
    /// Fires the skill; the caller checks that it is ready.
    void SkillAtive();
    bool SkillBotCheck();
    void SkillFlipBonus(int flips);
    /// Damage points of a hit this car dealt.
    void SkillDamageBonus(int damage);
    void SkillAddValue(float value);
    /// The weapons trigger: the gauge may charge from now on.
    void SkillStartSkill();
    void SkillDisableSkill();
    // weapon
    void WeaponSetShot(bool active);
    /// Null-tolerant: false.
    bool WeaponCanShoot();
    /// Null-tolerant: false.
    bool WeaponIsReady();
    void WeaponNoBullets();
    void WeaponControllerOut(bool value);
    /// Null-tolerant: nothing.
    void WeaponSetRotate(const GameControllerShootCurrent& shootAction);
    /// Null-tolerant: None.
    RaceCarWeaponStatus WeaponGetStatus();
    const std::vector<RaceCarConfigurationsWeaponFire>& WeaponFires();
    const RaceCarSettingsWeapon& WeaponSettings();
    /// The garage changed the weapon: the manager builds the new one.
    void WeaponUpdate();
    // ammunition; each null-tolerant: nothing
    void AmmunitionShoot();
    void AmmunitionRevival();
    void AmmunitionStartWeapon();
    // enemies
    /// Null-tolerant: nothing.
    void EnemiesSetup();
    /// Null-tolerant: empty.
    const std::vector<RaceCarEnemiesData>& EnemiesData();
    // car triggers
    /// Null-tolerant: nothing.
    void TriggerBodyResetLast();
    // sounds
    void SoundsShoot(bool reset);
    void SoundsShootStop();
    void SoundsSkillActive();
    void SoundsTurboStart(int flips);
    /// Only the player's car; nothing for other kinds.
    void SoundsPrefire();
    void SoundsPrefireOff();
    void SoundsNoBullets();
    void SoundsSkillReady();
    // terrain effects
    void EffectsTerrainAddPrefabs(const std::vector<RaceGameConfigurationsCarTerrainEffect>& effects);
    void EffectsTerrainRemove();
    void EffectsActiveEffect(const std::string& tag);
    void EffectsSetFixedEffect(const std::string& tag, Vec2 position);
    void EffectsUnsetFixedEffect(const std::string& tag);
    // air density
    void AirDensityReset();
    void AirDensitySet(float gravity, float minVelocity, float forceX);

protected:
    /// Adds the kind's components in a fixed order: a component's creation runs as it is added, so a later
    /// one may read what an earlier one set up.
    void InitializeComponents();
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceCar::Types, Menu, Tutorial, Main, LocalBot, Enemy);

#pragma once
// A bot that this machine simulates. Every frame it decides how to tilt the car in the air: it keeps
// flipping forward while there is time for another half turn before it lands, and otherwise lines the car
// up with the ground ahead so that it lands on its wheels. Weaker bots stop turning earlier.

#include "engine/base/Math.h"
#include "race/control/ControllerActions.h"
#include "race/control/RaceCarController.h"

#include "race/weapon/RaceCarWeaponSettings.h"

#include <memory>
#include <optional>
#include <vector>

namespace gf {

class Rigidbody;

/// The air-rotation brain: two rays to the road below and ahead, read against the body's motion.
class RaceCarBotControllerRotate {
public:
    /// Seconds of the turn a bot keeps in hand before landing, times its stop multiplier.
    static constexpr float TIME_TO_STOP = 0.08f;

    Ref<Rigidbody> body;
    Ref<Node> carTransform;
    /// 1 for the strongest bots up to 1.6 for the weakest: how early they stop turning.
    float stopMultiplier = 1;

    /// Hit points of the ray ahead and below and of the ray straight down; (0, 0) for a ray that found nothing.
    ControllerRotateAction GetRotate(Vec2 hitFrontBottom, Vec2 hitBottom) const;
    /// Degrees the ground ahead rises, from the two rays' lengths.
    static float TerrainAngle(float distanceFrontBottom, float distanceBottom);
    /// Whether there is time for another half turn before the car reaches the ground ahead.
    bool CanRotate(float distanceFrontBottom) const;
    /// The tilt that brings the car level with the ground ahead.
    ControllerRotateAction Stabilize(float terrainAngle) const;
    /// The body's speed along the diagonal ahead and below.
    float FrontBottomVelocity() const;
};

/// How far the bot's weapon reaches and how much its shots drop.
struct RaceCarBotControllerWeaponSettings {
    float maxDistance = 30;
    /// Degrees the aim is raised to make up for the shots' gravity.
    float gravityAngle = 0;
};

struct RaceCarEnemiesData;

/// The aiming brain: the nearest enemy within reach and the aim limits, tracked with a reaction time (half a
/// second of following, half a second holding still). A hold-to-fire weapon keeps its trigger down while it
/// has a target; the others press and release on alternate steps while ready.
class RaceCarBotControllerWeapon {
public:
    static constexpr float DISTANCE_PLUS = 10;
    static constexpr float ANGLE_PLUS = 10;
    static constexpr float LOCKED_TIME = 0.5f;
    static constexpr float UNLOCKED_TIME = 0.5f;

    GameControllerShootCurrent controller;
    /// The car's enemies list, refreshed in place by the enemies component.
    const std::vector<RaceCarEnemiesData>* enemiesData = nullptr;
    RaceCarWeaponEngineTypes engineType = RaceCarWeaponEngineTypes::Continuous;
    float angleUp = 0, angleDown = 0;
    float maxDistance = 0;
    float gravityAngle = 0;
    /// Degrees of aim a second the bot turns by, as a share: 6 for the strongest.
    float rotationVelocity = 6;
    bool lockAngle = false;
    float lockDate = 0;

    void Setup(int trophies, const RaceCarSettingsWeapon& settings, RaceCarBotControllerWeaponSettings reach,
               const std::vector<RaceCarEnemiesData>& enemies);
    const GameControllerShootCurrent& GetController(bool canShoot);
    const GameControllerShootCurrent& EmptyController();
    /// The target of this step; null when none is in reach.
    const RaceCarEnemiesData* SelectCar() const;
    void UpdateAngle(const RaceCarEnemiesData& selectedCar);
    /// The aim for a target's angle, raised (or, behind the car, lowered) by the gravity allowance.
    float GetAngle(float angle) const;

    /// 6 without a strength; else 2 for the weakest up to 6.
    static float WeaponRotationVelocity(int trophies);
};

class RaceCarBotController final : public RaceCarController {
public:
    static constexpr float BOT_MAX_DISTANCE = 30;

    std::unique_ptr<RaceCarBotControllerRotate> rotate;
    std::unique_ptr<RaceCarBotControllerWeapon> weapon;
    Ref<Node> carTransform;
    Vec2 vectorBottom{0, -1};
    /// Ahead and down, not normalised.
    Vec2 vectorFrontBottom{1, -1};

    /// Builds the brains the first time; switched off, it makes one last decision with the car as it stands.
    void ActiveController(bool value) override;
    /// The air-rotation decision of this frame, handed to the car.
    void Rotate();
    /// The aim and trigger of this physics step.
    void Weapon();
    /// The reach of the car's weapon, from its projectile; 30 units and no drop for a beam.
    RaceCarBotControllerWeaponSettings GetMaxWeaponSettings() const;

    /// The strength of the bots of this race, in trophies; -1 when the race gives none.
    static int SkillTrophies();
    /// How early a bot of this strength stops turning: 1 for the strongest, up to 1.6 for the weakest.
    static float RotateStopMultiplier(int trophies);

    /// Set when the bot has just used its skill; the next weapon step lets go of the trigger once.
    bool isSkillActived = false;

protected:
    void Update() override;
    void FixedUpdate() override;
};

} // namespace gf

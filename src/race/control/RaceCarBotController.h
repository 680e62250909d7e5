#pragma once
// A bot that this machine simulates. Every frame it decides how to tilt the car in the air: it keeps
// flipping forward while there is time for another half turn before it lands, and otherwise lines the car
// up with the ground ahead so that it lands on its wheels. Weaker bots stop turning earlier.

#include "engine/base/Math.h"
#include "race/control/ControllerActions.h"
#include "race/control/RaceCarController.h"

#include <memory>
#include <optional>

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

class RaceCarBotController final : public RaceCarController {
public:
    static constexpr float BOT_MAX_DISTANCE = 30;

    std::unique_ptr<RaceCarBotControllerRotate> rotate;
    Ref<Node> carTransform;
    Vec2 vectorBottom{0, -1};
    /// Ahead and down, not normalised.
    Vec2 vectorFrontBottom{1, -1};
    /// Set when the bot has just fired its skill; the next weapon step lets go of the trigger once.
    bool isSkillActived = false;

    /// Builds the brains the first time; switched off, it makes one last decision with the car as it stands.
    void ActiveController(bool value) override;
    /// The air-rotation decision of this frame, handed to the car.
    void Rotate();
    /// Fires the skill when it is charged and the skill's own test says it is worth it now.
    void Skill();

    /// The strength of the bots of this race, in trophies; -1 when the race gives none.
    static int SkillTrophies();
    /// How early a bot of this strength stops turning: 1 for the strongest, up to 1.6 for the weakest.
    static float RotateStopMultiplier(int trophies);

protected:
    void Update() override;
};

} // namespace gf

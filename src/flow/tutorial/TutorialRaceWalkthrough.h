#pragma once
// The lessons of the tutorial race, one handler per lesson step of the director: each tests its condition,
// does the step's work when it holds and returns the step to go on with (its own while it waits).

#include "flow/tutorial/TutorialRaceController.h"

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

class RaceCar;
class RaceElementObject;
class TutorialRaceCamera;
class TutorialRaceCars;
class TutorialRaceTerrain;

/// The pointing hands, each shown or hidden by switching it on or off.
struct InterfaceHands {
    Ref<Node> rotateHand, shootHand, skillHand, breakHand, barrierHand;
    FIELDS(rotateHand, shootHand, skillHand, breakHand, barrierHand)
};

class TutorialRaceWalkthrough final : public Behaviour {
public:
    using Steps = TutorialRaceController::Steps;
    static constexpr const char* BUTTON_HIGHLIGHT_TAG = "ButtonHighlight";

    InterfaceHands hands;
    std::string rotateShadowCarPrefab;
    std::string barrierSignPrefab, barrierPrefab, endLinePrefab;
    float barrierSignStartDistanceFromPlayer = 100;
    float barrierStartDistanceFromSign = 100;
    float endLineStartDistanceFromPlayer = 150;
    std::string barrierRespaw;
    Ref<Node> barrierAlertPrefab;
    int rotateMaxTries = 5;
    /// Height of the body over the road, in units, below which the car is not stopped for a flip lesson.
    float firstRotateStopHeight = 3, secondRotateStopHeight = 8;
    float secondsToRetry = 1;
    float skillVelocity = 0.6f;
    FIELDS(hands, rotateShadowCarPrefab, barrierSignPrefab, barrierPrefab, endLinePrefab,
           barrierSignStartDistanceFromPlayer, barrierStartDistanceFromSign, endLineStartDistanceFromPlayer,
           barrierRespaw, barrierAlertPrefab, rotateMaxTries, firstRotateStopHeight, secondRotateStopHeight,
           secondsToRetry, skillVelocity)

    Ref<Node> rotateShadowCarIndicator;
    Vec3 rotateShadowCarStartPosition{0, 0, 0};
    bool isRotateFirstPoint = true;
    int rotateTries = 0;
    bool hasWalkthroughPausedGame = false;
    /// The time scale the lesson holds while `hasWalkthroughPausedGame`: 0 for a stop, else its slow motion.
    float heldTimeScale = 0;
    /// A flip lesson tried again after a miss: its hint comes back at its stop.
    bool isRotateRetry = false;
    /// Once a flip lesson lets go of the rotate button, the car is turned toward the road's angle for the rest
    /// of its flight: the lesson took the button from the player's finger, so it lands the car for them. The
    /// wanted spin is the angle still to turn times `landingSteadyRate`, at most `landingSteadyMaxSpin`
    /// degrees a second, reached at `landingSteadyGrip` per second.
    float landingSteadyRate = 5, landingSteadyMaxSpin = 400, landingSteadyGrip = 12;
    /// The skill lesson has asked for the skill: it does so once the skill can fire.
    bool hasAskedForSkill = false;
    float timeToRetry = 0;
    Ref<Node> barrierObject, barrierSignObject, endLineObject, barrierRespawObject;
    Ref<RaceElementObject> barrierRaceElementObject;
    bool hasPassBarrierSign = false, hasPassBarrierAlert = false;
    int killsNumber = 0;

    bool HasWalkthroughPausedGame() const { return hasWalkthroughPausedGame; }
    int GetKillsNumber() const { return killsNumber; }

    // Flip lessons.
    Steps RotateWaitWalkthrough(RaceCar& main, Node& mainObject, TutorialRaceTerrain& terrain);
    Steps RotateWalkthrough(RaceCar& main);
    Steps RotateWalkthroughLooping(RaceCar& main);
    Steps RotateWalkthroughComplete(RaceCar& main, TutorialRaceTerrain& terrain);
    // The gun.
    Steps WeaponWalkthroughWaiting(TutorialRaceCars& cars);
    Steps WeaponFirstEnemyWalkthrough(TutorialRaceCars& cars);
    Steps WeaponSecondEnemyWalkthrough(TutorialRaceCars& cars);
    Steps WeaponThirdEnemyWalkthrough(TutorialRaceCars& cars, TutorialRaceCamera& camera);
    // The skill.
    Steps SkillWaiting(TutorialRaceCars& cars);
    Steps SkillWalkthrough(TutorialRaceCars& cars, TutorialRaceCamera& camera);
    // The barrier.
    Steps BarrierWaiting(TutorialRaceCars& cars);
    Steps BarrierShootWalkthrough(TutorialRaceCars& cars);
    // The finish line.
    Steps EndTutorial(TutorialRaceCars& cars, TutorialRaceCamera& camera);
    // The boss.
    Steps BossShows(TutorialRaceCars& cars);
    Steps BossShoot();
    Steps BossEnd(TutorialRaceCars& cars);
    Steps PlayerDestroyed(TutorialRaceCars& cars);
    Steps ZodezovEnd();

    /// On the ground past the flip lessons' last ramp with a lesson still open: puts the car back before the
    /// ramps at its speed and gives the paused help back; whether it did.
    bool SendBackForAnotherTry(RaceCar& main);
    void CreateRotatingCarShadow(RaceCar& main, Node& mainObject);
    void ActivateRotateShadowCar(bool isActive, Vec3 position);
    void Retry();
    void CreateRespawn(RaceCar& car);
    void CreateBarrierSign(RaceCar& car);
    void CreateBarrier();
    void CreateEndLine(RaceCar& car);
    Task<> ShowDialogueMessageAfterTime(std::vector<std::string> message, float time, bool keepDialogueOpen);
    Task<> HideDialogueMessageAfterTime(float time);
    Task<> ShowHandAndActivateWeaponControlAfterTime(Ref<Node> hand, float handTime, float controlTime);
    Task<> WaitAndDestroyEndLine(float time);

    // Authored events.
    void PauseWalkthrough(float timeScale);
    void UnpauseWalkthrough();

    /// Whether the guide is silent: no dialogue has been started since the box last closed.
    static bool DialogueFinished();

private:
    /// The flips of this try are lost (a wreck, or down short of them past the ramps): the lesson waits
    /// again for the car's next jump past its point, with its stop and its help.
    Steps TryFlipsAgain();
    /// Turns a car in the air, with no rotation held, toward the angle of the road under it.
    void SteadyForLanding(RaceCar& main);
    void Pause();
    void Resume();
    void SlowMotion();
    static void Hand(const Ref<Node>& hand, bool show);
    RaceCar* MainCar(TutorialRaceCars& cars) const;
};

} // namespace gf

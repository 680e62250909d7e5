#include "flow/tutorial/TutorialRaceWalkthrough.h"

#include "core/audio/SoundtrackManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/tutorial/TutorialControls.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialRaceCamera.h"
#include "flow/tutorial/TutorialRaceCars.h"
#include "flow/tutorial/TutorialRaceTerrain.h"
#include "flow/tutorial/TutorialRaceTexts.h"
#include "flow/tutorial/TutorialRaceTimer.h"
#include "flow/tutorial/TutorialUtilities.h"
#include "race/car/RaceCar.h"
#include "race/elements/RaceElementObject.h"
#include "race/util/GameTime.h"
#include "race/util/LayerUtilities.h"
#include "session/flow/RaceGameEndingSoundsEffects.h"
#include "session/flow/RaceGameStatistics.h"
#include "session/hud/controls/GameInterfaceController.h"
#include "session/hud/controls/GameInterfaceControllerSkill.h"

#include "engine/anim/Animator.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace gf {

GF_BEHAVIOUR(TutorialRaceWalkthrough);
GF_OPERATION(TutorialRaceWalkthrough, UnpauseWalkthrough);

using Steps = TutorialRaceWalkthrough::Steps;

namespace {

Vec3 BodyPosition(RaceCar& car) {
    Node* body = car.Car();
    return body ? body->Position() : Vec3(0, 0, 0);
}

/// The body's angle folded into 0..360.
float BodyAngle(RaceCar& car) {
    Node* body = car.Car();
    float z = body ? std::fmod(body->Rotation(), 360.0f) : 0;
    return z < 0 ? z + 360 : z;
}

/// What the player holds, as the lesson sees it: nothing while a pop-up takes the input.
ControllerRotateAction RotateHeld() {
    auto* controls = GameInterfaceController::data.Get();
    if (!controls || TutorialRaceController::InputTakenByPopUp()) return ControllerRotateAction::None;
    return controls->rotateAction;
}

using Lines = TutorialRaceTexts::Lines;

/// A line set of the race's lines, by its field; none without them.
Lines LinesOf(Lines TutorialRaceTexts::*set) {
    auto* texts = TutorialRaceTexts::data.Get();
    return texts ? texts->*set : Lines{};
}

void Say(Lines TutorialRaceTexts::*set, bool pause, bool autoHide, bool black, bool keepOpen) {
    Lines lines = LinesOf(set);
    if (auto* dialog = TutorialDialog::Instance.Get(); dialog && !lines.empty())
        dialog->ShowDialog(std::move(lines), pause, autoHide, black, keepOpen);
}

void HideLine() {
    if (auto* texts = TutorialRaceTexts::data.Get()) texts->HideDialog();
}

/// Takes the lesson's hint away, but not a talk that has stopped the race: the praise of a landed flip.
void HideHint() {
    auto* dialog = TutorialDialog::Instance.Get();
    if (!dialog || dialog->isDiologueFinish || !dialog->pause) HideLine();
}

TutorialControls* Gate() {
    return TutorialControls::data.Get();
}

Node* Make(const std::string& prefab, Vec3 at, Node* parent) {
    if (prefab.empty()) return nullptr;
    auto made = Content::Get().Instantiate(prefab);
    made->localPosition = at;
    made->localRotation = 0;
    Scene* scene = parent ? parent->GetScene() : nullptr;
    if (!scene) return nullptr;
    Node& node = scene->AddRoot(std::move(made));
    if (parent) node.SetParent(parent, true);
    return &node;
}

/// Where the low road lies under x, or `fallback` where there is none: the sign and the barrier stand on it,
/// however the ground rises or falls between the car and them.
float RoadY(float x, float fallback) {
    auto* physics = PhysicsSystem::Current();
    const auto& masks = LayerUtilities::Get().GetTerrainMasks();
    if (!physics || masks.empty()) return fallback;
    auto hit = physics->Raycast(Vec2(x, fallback + 60), {0, -1}, 200, masks.front());
    return hit ? hit->point.y : fallback;
}

/// The angle of the road under `at`, degrees, 0 on the level; `fallback` where there is no road below.
float RoadAngleUnder(Vec2 at, float fallback) {
    auto* physics = PhysicsSystem::Current();
    if (!physics) return fallback;
    std::optional<RaycastHit> nearest;
    for (auto mask : LayerUtilities::Get().GetTerrainMasks())
        if (auto hit = physics->Raycast(at, {0, -1}, 200, mask); hit && (!nearest || hit->distance < nearest->distance))
            nearest = hit;
    if (!nearest) return fallback;
    return std::atan2(-nearest->normal.x, nearest->normal.y) * 180.0f / 3.14159265f;
}

} // namespace

bool TutorialRaceWalkthrough::DialogueFinished() {
    // Without a speech box in the scene nothing is being said.
    auto* dialog = TutorialDialog::Instance.Get();
    return !dialog || dialog->isDiologueFinish;
}

Task<> TutorialRaceWalkthrough::ShowDialogueMessageAfterTime(std::vector<std::string> message, float time,
                                                             bool keepDialogueOpen) {
    co_await Seconds(time);
    if (auto* dialog = TutorialDialog::Instance.Get(); dialog && !message.empty())
        dialog->ShowDialog(std::move(message), false, false, false, keepDialogueOpen);
}

Task<> TutorialRaceWalkthrough::HideDialogueMessageAfterTime(float time) {
    co_await Seconds(time);
    HideLine();
}

void TutorialRaceWalkthrough::Pause() {
    PauseWalkthrough(0);
}

// Under a pop-up the race stands still whatever the lesson wants: closing it gives the lesson its pace back.
void TutorialRaceWalkthrough::Resume() {
    if (!TutorialRaceController::PopUpOpen()) GameTime::UnpauseGame(0);
    hasWalkthroughPausedGame = false;
}

void TutorialRaceWalkthrough::SlowMotion() {
    PauseWalkthrough(0.3f);
}

void TutorialRaceWalkthrough::PauseWalkthrough(float scale) {
    if (!TutorialRaceController::PopUpOpen()) GameTime::PauseGame(scale, 0);
    hasWalkthroughPausedGame = true;
    heldTimeScale = scale;
}

void TutorialRaceWalkthrough::UnpauseWalkthrough() {
    Resume();
}

void TutorialRaceWalkthrough::Hand(const Ref<Node>& hand, bool show) {
    TutorialUtilities::OpenHand(hand, show);
}

RaceCar* TutorialRaceWalkthrough::MainCar(TutorialRaceCars& cars) const {
    return cars.MainCar.Get();
}

// --- Flip lessons ---

bool TutorialRaceWalkthrough::SendBackForAnotherTry(RaceCar& main) {
    auto* director = TutorialRaceController::data.Get();
    auto* terrain = director ? director->tutorialRaceTerrain.Get() : nullptr;
    Node* retry = terrain ? terrain->FlipsRetryPoint(BodyPosition(main), isRotateFirstPoint) : nullptr;
    if (!retry || Time::TimeScale() == 0 || main.DestroyIsDestroyed() || !main.TerrainIsInGround()) return false;
    // The road ahead is flat: back before the ramps, at speed, as a wreck would come back but whole.
    main.RespawSavePosition(*retry, {true, false}, false);
    main.PositionTeleportCar();
    rotateTries = 0;
    isRotateRetry = true;
    return true;
}

Steps TutorialRaceWalkthrough::RotateWaitWalkthrough(RaceCar& main, Node& mainObject, TutorialRaceTerrain& terrain) {
    if (SendBackForAnotherTry(main)) return Steps::RotateWaiting;
    Vec3 at = BodyPosition(main);
    bool passed =
        isRotateFirstPoint ? terrain.HasPassthroughFirstRotatePoint(at) : terrain.HasPassthroughSecondRotatePoint(at);
    if (!passed || main.TerrainIsInGround() || main.DestroyIsDestroyed()) return Steps::RotateWaiting;
    // A hop off a bump past the point is no jump: stopped in it, no hold of the button could land the flips.
    float height = main.PositionGetTerrainDistance();
    if (height < (isRotateFirstPoint ? firstRotateStopHeight : secondRotateStopHeight)) return Steps::RotateWaiting;
    Pause();
    if (isRotateFirstPoint) {
        if (auto* gate = Gate()) gate->ShowRotateControls();
        AnimatorUtilities::AnimateElement(BUTTON_HIGHLIGHT_TAG, true);
    }
    Hand(hands.rotateHand, true);
    if (isRotateFirstPoint && rotateShadowCarIndicator)
        ActivateRotateShadowCar(true, BodyPosition(main));
    else if (isRotateFirstPoint)
        CreateRotatingCarShadow(main, mainObject);
    // Another try: the hint that said what to do has gone with the last one.
    if (isRotateRetry && DialogueFinished())
        Say(isRotateFirstPoint ? &TutorialRaceTexts::firstRotateStart : &TutorialRaceTexts::secondRotateStart, false,
            false, false, false);
    isRotateRetry = false;
    return Steps::RotateTutorial;
}

Steps TutorialRaceWalkthrough::TryFlipsAgain() {
    if (auto* controls = GameInterfaceController::data.Get()) controls->NoneRotateBtn();
    if (hasWalkthroughPausedGame) Resume();
    Hand(hands.rotateHand, false);
    if (isRotateFirstPoint) ActivateRotateShadowCar(false, Vec3(0, 0, 0));
    rotateTries = 0;
    isRotateRetry = true;
    return Steps::RotateWaiting;
}

Steps TutorialRaceWalkthrough::RotateWalkthrough(RaceCar& main) {
    if (main.DestroyIsDestroyed()) return TryFlipsAgain();
    if (Time::TimeScale() != 0 || RotateHeld() == ControllerRotateAction::None) return Steps::RotateTutorial;
    Resume();
    Hand(hands.rotateHand, false);
    if (isRotateFirstPoint) ActivateRotateShadowCar(false, Vec3(0, 0, 0));
    rotateShadowCarStartPosition = BodyPosition(main);
    return Steps::RotateLooping;
}

Steps TutorialRaceWalkthrough::RotateWalkthroughLooping(RaceCar& main) {
    // A wreck's flips are no flips: the respawned car's fall would count its own.
    if (main.DestroyIsDestroyed()) return TryFlipsAgain();
    // Came down short of the flips with no ramp left: another run at them.
    if (SendBackForAnotherTry(main)) return TryFlipsAgain();
    bool underPopUp = TutorialRaceController::InputTakenByPopUp();
    // Under a pop-up nothing the player holds counts: the lesson waits for the stop it brings.
    if (underPopUp && Time::TimeScale() != 0) return Steps::RotateLooping;
    int n = main.RotateGetTotalFlips();
    float z = BodyAngle(main);
    bool enough = isRotateFirstPoint ? n >= 1 : n >= 2;
    if (enough && (z > 310 || z < 60) && Time::TimeScale() != 0) {
        Resume();
        Hand(hands.rotateHand, false);
        if (isRotateFirstPoint) AnimatorUtilities::AnimateElement(BUTTON_HIGHLIGHT_TAG, false);
        return Steps::RotateComplete;
    }
    auto* controls = GameInterfaceController::data.Get();
    if (Time::TimeScale() == 0) {
        if (controls) controls->NoneRotateBtn();
        if (isRotateFirstPoint) ActivateRotateShadowCar(true, rotateShadowCarStartPosition);
        // The stop may be the help's or the log-in's: the lesson takes it over, since only a press at a stop
        // goes on from here, and shows again what to press.
        hasWalkthroughPausedGame = true;
        heldTimeScale = 0;
        Hand(hands.rotateHand, true);
        return Steps::RotateTutorial;
    }
    if (RotateHeld() != ControllerRotateAction::None) return Steps::RotateLooping;
    // Let go too early: the game stops and shows the hand again, a few times; then the tutorial turns the car.
    if (rotateTries < rotateMaxTries) {
        rotateTries += 1;
        Pause();
        Hand(hands.rotateHand, true);
    }
    if (controls) controls->RotateRightBtn();
    return Steps::RotateLooping;
}

void TutorialRaceWalkthrough::SteadyForLanding(RaceCar& main) {
    Rigidbody* body = main.CarBody();
    if (!body || Time::TimeScale() == 0 || main.DestroyIsDestroyed() || main.TerrainIsInGround()) return;
    // A key still held is the player flying the car: their landing is theirs.
    if (RotateHeld() != ControllerRotateAction::None) return;
    Vec2 at = body->Position();
    float z = body->Rotation();
    float left = std::remainder(RoadAngleUnder(at, 0) - z, 360.0f);
    float wanted = std::clamp(left * landingSteadyRate, -landingSteadyMaxSpin, landingSteadyMaxSpin);
    float w = body->AngularVelocity();
    body->SetAngularVelocity(w + (wanted - w) * std::min(1.0f, Time::DeltaTime() * landingSteadyGrip));
}

Steps TutorialRaceWalkthrough::RotateWalkthroughComplete(RaceCar& main, [[maybe_unused]] TutorialRaceTerrain& terrain) {
    if (auto* controls = GameInterfaceController::data.Get()) controls->NoneRotateBtn();
    HideHint();
    // The flips count once the car is down on its wheels: spun on into a wreck, they were not landed.
    if (main.DestroyIsDestroyed()) return TryFlipsAgain();
    SteadyForLanding(main);
    // Which lesson ended is the lesson's own, not where the car is: a single flip that took until a big
    // launch still leaves the double flip to learn, from the next jump on.
    if (!isRotateFirstPoint) {
        if (main.MotorStatus() == RaceCarMotorStatus::Run && TutorialUtilities::BothWheelsDown(main)) {
            ActivateRotateShadowCar(false, Vec3(0, 0, 0));
            return Steps::RotateFinal;
        }
        return Steps::RotateComplete;
    }
    if (!TutorialUtilities::BothWheelsDown(main)) return Steps::RotateComplete;
    isRotateFirstPoint = false;
    rotateTries = 0;
    return Steps::RotateWaiting;
}

void TutorialRaceWalkthrough::CreateRotatingCarShadow(RaceCar& main, Node& mainObject) {
    if (rotateShadowCarIndicator) return;
    Node* ghost = Make(rotateShadowCarPrefab, BodyPosition(main), mainObject.Parent());
    if (!ghost) return;
    rotateShadowCarIndicator = ghost;
    if (!ghost->Children().empty())
        if (auto* animator = ghost->Children().front()->Get<Animator>()) animator->SetBool("On", true);
}

void TutorialRaceWalkthrough::ActivateRotateShadowCar(bool isActive, Vec3 position) {
    Node* ghost = rotateShadowCarIndicator.Get();
    if (!ghost) return;
    ghost->SetActive(isActive);
    ghost->SetPosition(position);
    if (isActive && !ghost->Children().empty())
        if (auto* animator = ghost->Children().front()->Get<Animator>()) animator->SetBool("On", true);
}

// --- The gun ---

Steps TutorialRaceWalkthrough::WeaponWalkthroughWaiting(TutorialRaceCars& cars) {
    if (!cars.IsEnemyInPosition(0)) return Steps::WeaponWaiting;
    Pause();
    Say(&TutorialRaceTexts::weaponStart, false, false, true, false);
    Hand(hands.shootHand, true);
    if (auto* gate = Gate()) {
        gate->DisableRotateControls();
        gate->ShowShootControls(true);
    }
    return Steps::WeaponFirstEnemyTutorial;
}

void TutorialRaceWalkthrough::Retry() {
    timeToRetry += Time::DeltaTime();
    if (timeToRetry > secondsToRetry) {
        timeToRetry = 0;
        Hand(hands.shootHand, true);
    }
}

Steps TutorialRaceWalkthrough::WeaponFirstEnemyWalkthrough(TutorialRaceCars& cars) {
    auto* controls = GameInterfaceController::data.Get();
    bool shooting = controls && controls->shootAction == ControllerShootAction::Active &&
                    !TutorialRaceController::InputTakenByPopUp();
    if (Time::TimeScale() == 0 && shooting) {
        Resume();
        Hand(hands.shootHand, false);
    } else if (Time::TimeScale() != 0 && shooting) {
        Hand(hands.shootHand, false);
    } else if (Time::TimeScale() != 0) {
        Retry();
    }
    if (!cars.IsEnemyDestroyed(0)) return Steps::WeaponFirstEnemyTutorial;
    killsNumber += 1;
    StartTask(ShowDialogueMessageAfterTime(LinesOf(&TutorialRaceTexts::weaponFirstKill), 2, true));
    cars.ActivateEnemyCar(1, 40, true, 0.5f, 1);
    Hand(hands.shootHand, false);
    if (auto* timer = TutorialRaceTimer::data.Get()) timer->SetPosition(3);
    return Steps::WeaponSecondEnemyTutorial;
}

Steps TutorialRaceWalkthrough::WeaponSecondEnemyWalkthrough(TutorialRaceCars& cars) {
    if (!cars.IsEnemyDestroyed(1)) return Steps::WeaponSecondEnemyTutorial;
    killsNumber += 1;
    cars.ActivateEnemyCar(2, 40, true, 0.5f, 1);
    if (auto* timer = TutorialRaceTimer::data.Get()) timer->SetPosition(2);
    return Steps::WeaponThirdEnemyTutorial;
}

Steps TutorialRaceWalkthrough::WeaponThirdEnemyWalkthrough(TutorialRaceCars& cars, TutorialRaceCamera& camera) {
    if (!cars.IsEnemyDestroyed(2)) return Steps::WeaponThirdEnemyTutorial;
    killsNumber += 1;
    StartTask(ShowDialogueMessageAfterTime(LinesOf(&TutorialRaceTexts::weaponThirdKill), 1, true));
    StartTask(HideDialogueMessageAfterTime(3));
    cars.ActivateEnemyCar(0, 80, false, 0.02f, 1);
    camera.SetCameraFocus(-0.1f);
    if (RaceCar* main = MainCar(cars))
        if (auto* skill = GameInterfaceControllerSkill::data.Get()) skill->Setup(main->ProgressStatusSkill());
    if (auto* gate = Gate()) gate->DisableWeaponControls();
    StartTask(ShowDialogueMessageAfterTime(LinesOf(&TutorialRaceTexts::skillStart), 5, false));
    return Steps::FirstPlace;
}

// --- The skill ---

Steps TutorialRaceWalkthrough::SkillWaiting(TutorialRaceCars& cars) {
    if (!cars.IsEnemyInPosition(0)) return Steps::SkillWaiting;
    // The line and the hand that ask for the skill wait until it can fire (the lesson's next step).
    Pause();
    hasAskedForSkill = false;
    if (auto* gate = Gate()) gate->ShowSkillControls();
    if (RaceCar* main = MainCar(cars)) main->SkillStartSkill();
    return Steps::SkillTutorial;
}

Steps TutorialRaceWalkthrough::SkillWalkthrough(TutorialRaceCars& cars, TutorialRaceCamera& camera) {
    RaceCar* main = MainCar(cars);
    if (!main) return Steps::SkillTutorial;
    if (cars.IsEnemyDestroyed(0)) {
        HideLine();
        Resume();
        killsNumber += 1;
        if (auto* gate = Gate()) gate->DisableSkillControls();
        CreateRespawn(*main);
        CreateBarrierSign(*main);
        CreateBarrier();
        camera.SetCameraFocus(0.4f);
        return Steps::BarrierWaiting;
    }
    auto* controls = GameInterfaceController::data.Get();
    if (!main->ProgressStatusSkill().actived) {
        // Charges in real time, so the button fills even while the game stands still.
        main->SkillAddValue(Time::UnscaledDeltaTime() * skillVelocity);
        if (!main->ProgressStatusSkill().actived) return Steps::SkillTutorial;
    }
    if (!hasAskedForSkill) {
        hasAskedForSkill = true;
        Say(&TutorialRaceTexts::skillShoot, false, false, true, true);
        Hand(hands.skillHand, true);
    } else if (Time::TimeScale() == 0 && controls && controls->skillAction == ControllerSkillAction::Active &&
               !TutorialRaceController::InputTakenByPopUp()) {
        // The press that resumes the race is the one that fires, though no step runs before time moves again.
        controls->KeepSkillUntilStep();
        Resume();
        Hand(hands.skillHand, false);
        main->SkillDisableSkill();
        SlowMotion();
    }
    return Steps::SkillTutorial;
}

// --- The barrier ---

void TutorialRaceWalkthrough::CreateRespawn(RaceCar& car) {
    if (barrierRespaw.empty() || !car.Car()) return;
    auto made = Content::Get().Instantiate(barrierRespaw);
    made->localPosition = BodyPosition(car);
    barrierRespawObject = &node().GetScene()->AddRoot(std::move(made));
}

void TutorialRaceWalkthrough::CreateBarrierSign(RaceCar& car) {
    Vec3 at = BodyPosition(car);
    float x = at.x + barrierSignStartDistanceFromPlayer;
    barrierSignObject = Make(barrierSignPrefab, Vec3(x, RoadY(x, at.y + 2), at.z), car.node().Parent());
}

void TutorialRaceWalkthrough::CreateBarrier() {
    Node* sign = barrierSignObject.Get();
    if (!sign) return;
    Vec3 at = sign->Position();
    float x = at.x + barrierStartDistanceFromSign;
    Node* barrier = Make(barrierPrefab, Vec3(x, RoadY(x, at.y + 1), at.z), sign->Parent());
    barrierObject = barrier;
    barrierRaceElementObject = barrier ? barrier->GetInChildren<RaceElementObject>(true) : nullptr;
    // Whatever touches it loses its whole shield.
    if (auto* element = barrierRaceElementObject.Get()) {
        element->UpdateShieldPropsValue(0.3f);
        element->damagePercentage = 1;
    }
}

Steps TutorialRaceWalkthrough::BarrierWaiting(TutorialRaceCars& cars) {
    RaceCar* main = MainCar(cars);
    if (!main || main->DestroyIsDestroyed()) return Steps::BarrierWaiting;
    if (!hasPassBarrierSign) {
        Node* sign = barrierSignObject.Get();
        if (sign && BodyPosition(*main).x > sign->Position().x) {
            // Back from a crash into it: a new barrier stands where the old one blew up.
            Say(&TutorialRaceTexts::barrierSign, true, true, true, false);
            hasPassBarrierSign = true;
            if (!barrierRaceElementObject) CreateBarrier();
        }
        return Steps::BarrierWaiting;
    }
    if (!hasPassBarrierAlert) {
        if (AnimatorUtilities::IsPlayingAnimateElementByObject(barrierAlertPrefab)) {
            Say(&TutorialRaceTexts::barrierAlert, true, true, true, false);
            hasPassBarrierAlert = true;
        }
        return Steps::BarrierWaiting;
    }
    if (!DialogueFinished()) return Steps::BarrierWaiting;
    SlowMotion();
    StartTask(ShowDialogueMessageAfterTime(LinesOf(&TutorialRaceTexts::barrierShoot), 0.1f, false));
    StartTask(ShowHandAndActivateWeaponControlAfterTime(hands.barrierHand, 0.2f, 0.1f));
    hasPassBarrierSign = false;
    hasPassBarrierAlert = false;
    return Steps::BarrierShootTutorial;
}

Task<> TutorialRaceWalkthrough::ShowHandAndActivateWeaponControlAfterTime(Ref<Node> hand, float handTime,
                                                                          float controlTime) {
    co_await Seconds(controlTime);
    if (auto* gate = Gate()) gate->ShowShootControls(false);
    co_await Seconds(handTime);
    Hand(hand, true);
}

Steps TutorialRaceWalkthrough::BarrierShootWalkthrough(TutorialRaceCars& cars) {
    auto* barrier = barrierRaceElementObject.Get();
    if (barrier && !barrier->IsDestroying()) return Steps::BarrierShootTutorial;
    HideLine();
    Resume();
    RaceCar* main = MainCar(cars);
    Hand(hands.barrierHand, false);
    if (auto* gate = Gate()) gate->DisableWeaponControls();
    if (main && main->DestroyIsDestroyed()) {
        barrierRaceElementObject = nullptr;
        // Back before the sign whatever respawn points it passed: in front of the barrier it would meet it
        // again with no alert and no line.
        if (Node* respawn = barrierRespawObject.Get()) main->RespawSavePosition(*respawn, {true, false}, false);
        Say(&TutorialRaceTexts::barrierDeath, true, true, true, false);
        return Steps::BarrierWaiting;
    }
    StartTask(ShowDialogueMessageAfterTime(LinesOf(&TutorialRaceTexts::finishLine), 0.5f, false));
    StartTask(HideDialogueMessageAfterTime(4));
    return Steps::EndLine;
}

// --- The finish line ---

void TutorialRaceWalkthrough::CreateEndLine(RaceCar& car) {
    Vec3 at = BodyPosition(car);
    Node* line = Make(endLinePrefab, Vec3(at.x + endLineStartDistanceFromPlayer, at.y, at.z), car.node().Parent());
    endLineObject = line;
    if (!line) return;
    std::vector<Ref<RaceGameObjectFinishAnimation>> celebration;
    for (auto* part : line->GetAllInChildren<RaceGameObjectFinishAnimation>(true)) celebration.push_back(part);
    if (auto* effects = RaceGameEndingSoundsEffects::data.Get()) effects->Setup(std::move(celebration));
}

Steps TutorialRaceWalkthrough::EndTutorial(TutorialRaceCars& cars, TutorialRaceCamera& camera) {
    RaceCar* main = MainCar(cars);
    if (!main) return Steps::EndLine;
    if (!endLineObject) CreateEndLine(*main);
    Node* line = endLineObject.Get();
    if (!line || BodyPosition(*main).x <= line->Position().x) return Steps::EndLine;
    if (auto* music = SoundtrackManager::soundtrack.Get()) music->StopMusic();
    if (auto* effects = RaceGameEndingSoundsEffects::data.Get()) {
        RaceGameStatisticsCar record;
        record.player = std::make_shared<PlayerData>();
        record.finished = true;
        record.index = 0;
        record.position = 1;
        effects->Play(record);
    }
    camera.SetFollowSmoothness(0);
    camera.FinishRaceCamera();
    auto* group = main->node().Get<SortingGroup>();
    if (!group) group = &main->node().Add<SortingGroup>();
    group->sortingLayer = SortingLayer::Named("Interface");
    group->sortingOrder = 20;
    StartTask(WaitAndDestroyEndLine(4));
    return Steps::EndBackground;
}

Task<> TutorialRaceWalkthrough::WaitAndDestroyEndLine(float time) {
    co_await Seconds(time);
    if (Node* line = endLineObject.Get()) Destroy(*line);
}

// --- The boss ---

Steps TutorialRaceWalkthrough::BossShows(TutorialRaceCars& cars) {
    if (!cars.IsEnemyInPosition(3)) return Steps::BossShows;
    Say(&TutorialRaceTexts::bossStart, false, true, false, false);
    return Steps::BossShoot;
}

Steps TutorialRaceWalkthrough::BossShoot() {
    if (!DialogueFinished()) return Steps::BossShoot;
    Say(&TutorialRaceTexts::bossShoot, false, true, false, false);
    return Steps::BossEnd;
}

Steps TutorialRaceWalkthrough::BossEnd(TutorialRaceCars& cars) {
    if (!DialogueFinished()) return Steps::BossEnd;
    if (RaceCar* main = MainCar(cars)) {
        main->ShieldSetCurrentShield(0.5f);
        main->DestroySetRespawOff();
    }
    cars.ActivateBossSkill();
    return Steps::PlayerDestroyed;
}

Steps TutorialRaceWalkthrough::PlayerDestroyed(TutorialRaceCars& cars) {
    if (!cars.IsBossOffScreen()) return Steps::PlayerDestroyed;
    if (auto* dialog = TutorialDialog::Instance.Get()) dialog->ChangeAvatar(TutorialDialog::AvatarType::Zodezov);
    Say(&TutorialRaceTexts::playerDestroyed, true, true, true, false);
    return Steps::ZodezovEnd;
}

Steps TutorialRaceWalkthrough::ZodezovEnd() {
    return DialogueFinished() ? Steps::TutorialFinished : Steps::ZodezovEnd;
}

} // namespace gf

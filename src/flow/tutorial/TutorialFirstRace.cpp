/*
 * Gives hints during the first story stage and acts on local bots that reach certain track
 * triggers. Update polls the race start and the lock sign every frame and, when both hold in the
 * first stage, leaves the rest to CheckShootLockWeapon. Start has to set isFirstRace before that
 * hint can appear. The bot triggers ask the static CurrentStoryStage themselves, so they do not
 * depend on a TutorialFirstRace object.
 */
#include "flow/tutorial/TutorialFirstRace.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/tutorial/TutorialDialog.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceController.h"

namespace gf {

GF_BEHAVIOUR(TutorialFirstRace);
GF_BEHAVIOUR(TerrainTriggerActionTutorialZeroFlip);
GF_BEHAVIOUR(TerrainTriggerActionTutorialDestroy);
GF_BEHAVIOUR(TerrainTriggerActionTutorialSlowDown);

namespace {

// Pauses the game under the dark veil and closes after the player's tap; without a dialog in the
// scene nothing happens.
void PausedHint(const char* key) {
    if (auto* dialog = TutorialDialog::Instance.Get()) dialog->ShowDialog({key}, true, true, true, false);
}

} // namespace

// Gives null as soon as one link is absent, and callers take null as "not a story stage". The mode
// is tested before the cast, which then still guards against another mode object.
const StorySceneData* TutorialFirstRace::CurrentStoryStage() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    if (!matchmaking || !matchmaking->CurrentGameMode || !RaceGame::race.Get()) return nullptr;
    if (matchmaking->GameMode != MatchmakingGameMode::RaceStory) return nullptr;
    auto* story = dynamic_cast<PhotonGameModeRaceStory*>(matchmaking->CurrentGameMode);
    return story ? story->SceneData() : nullptr;
}

void TutorialFirstRace::Awake() {
    data = this;
}

void TutorialFirstRace::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void TutorialFirstRace::Start() {
    auto* zeroFlip = node().GetInChildren<TerrainTriggerActionTutorialZeroFlip>(true);
    zeroFlipObj = zeroFlip ? &zeroFlip->node() : nullptr;
    isFirstRace = false;
    hasShowLockWeaponMessage = false;
    // A null stage counts as not the first, so outside a story race the trigger object is switched
    // off below.
    isFirstRace = IsFirstStoryStage(CurrentStoryStage());
    if (Node* n = zeroFlipObj.Get()) n->SetActive(isFirstRace);
}

void TutorialFirstRace::Update() {
    auto* race = RaceGame::race.Get();
    isRaceStarted = race && race->raceStarted;
    Node* lock = lockIndicator.Get();
    isWeaponLocked = lock && lock->ActiveSelf();
    if (isRaceStarted && isWeaponLocked && isFirstRace && !hasShowLockWeaponMessage) CheckShootLockWeapon();
}

void TutorialFirstRace::CheckShootLockWeapon() {
    auto* controls = GameInterfaceController::data.Get();
    controllerShootAction = controls ? controls->GetShootAction() : ControllerShootAction::None;
    // Returning here leaves hasShowLockWeaponMessage false, so Update tries again on the next
    // frame until fire is pressed while locked.
    if (controllerShootAction != ControllerShootAction::Active || !TutorialDialog::Instance) return;
    PausedHint("firstrace-shootlockweapon");
    hasShowLockWeaponMessage = true;
}

void TerrainTriggerActionTutorialZeroFlip::Action() {
    auto* car = raceCarScript.Get();
    // The stage is not tested here, because TutorialFirstRace::Start switches the trigger's object
    // off outside stage 1-1.
    if (!car || car->ProgressStatistics().flips != 0) return;
    PausedHint("firstrace-zeroflip");
}

void TerrainTriggerActionTutorialDestroy::Action() {
    auto* car = raceCarScript.Get();
    if (!car || !car->IsLocalBot()) return;
    if (!TutorialFirstRace::IsFirstStoryStage(TutorialFirstRace::CurrentStoryStage())) return;
    car->DestroySuicide();
}

void TerrainTriggerActionTutorialSlowDown::Action() {
    auto* car = raceCarScript.Get();
    if (!car || !car->IsLocalBot()) return;
    auto* stage = TutorialFirstRace::CurrentStoryStage();
    // Any story stage can set slowDownCollider, so this trigger is not tied to stage 1-1 as the
    // destroying one is.
    if (!stage || !stage->slowDownCollider) return;
    car->MotorSetRunValues(RUN_SPEED, ACCELERATION);
}

} // namespace gf

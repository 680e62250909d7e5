/*
 * Runs the tutorial race as a state machine: each Update hands the current step to RunStep, which
 * either acts itself or asks a lesson for the step to be in next. Start builds the cars and checks
 * the track, then a chain of tasks plays the presentation and countdown before the steps take
 * over. From there the race goes through the driving, weapon, skill and barrier lessons, the end
 * screens and the boss. The skip, login and guide pop-ups can pause it at nearly any point, and
 * they share ResumeAfterAlerts to give back the pace that a lesson or talk had set.
 */
#include "flow/tutorial/TutorialRaceController.h"

#include "core/audio/SoundtrackManager.h"
#include "core/data/DataController.h"
#include "core/services/SingularManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/forms/PresentationLogin.h"
#include "flow/startup/Gearfang.h"
#include "flow/tutorial/TutorialControls.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialGuide.h"
#include "flow/tutorial/TutorialRaceCamera.h"
#include "flow/tutorial/TutorialRaceCars.h"
#include "flow/tutorial/TutorialRaceTerrain.h"
#include "flow/tutorial/TutorialRaceTexts.h"
#include "flow/tutorial/TutorialRaceTimer.h"
#include "flow/tutorial/TutorialRaceWalkthrough.h"
#include "flow/tutorial/TutorialUtilities.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSettings.h"
#include "race/track/RaceGameTrack.h"
#include "race/track/TerrainInfinite.h"
#include "race/util/GameTime.h"
#include "race/util/LayerUtilities.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/camera/RaceGameCamera.h"
#include "session/end/stats/GameInterfaceEndGameStatsTrack.h"
#include "session/end/story/GameInterfaceEndGameMenuStoryTime.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameStatistics.h"
#include "session/hud/controls/GameInterfaceController.h"
#include "session/hud/intro/GameInterfaceMapPresentation.h"
#include "session/hud/intro/GameInterfaceStartRace.h"

#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/scene/ClassOrder.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(TutorialRaceController);
// After the endless road has laid its main chunk, whose track and lesson points the set-up takes.
GF_CLASS_ORDER(TutorialRaceController, 100);
GF_OPERATION(TutorialRaceController, SkipPopUp);
GF_OPERATION(TutorialRaceController, SkipPopUpBack);
GF_OPERATION(TutorialRaceController, Skip);
GF_OPERATION(TutorialRaceController, Login);
GF_OPERATION(TutorialRaceController, OpenGuideButton);
GF_OPERATION(TutorialRaceController, CloseGuide);
GF_OPERATION(TutorialRaceController, ContinueClick);

using Steps = TutorialRaceController::Steps;

// The static pointer is set here, before Start, because the pop-up checks reach the controller
// through it.
void TutorialRaceController::Awake() {
    data = this;
    LayerUtilities::Create();
    if (auto* tweens = TweenSystem::Current()) tweens->Reserve(5120);
}

void TutorialRaceController::OnDestroy() {
    // Cleared only while it still points here, so a controller that has since taken its place is
    // not wiped out.
    if (data == this) data = nullptr;
}

void TutorialRaceController::Start() {
    Scene* scene = node().GetScene();
    // The soundtrack is added here only when there is no Gearfang, that is, when the scene runs
    // without the start-up flow.
    if (!Gearfang::Instance && !soundTrackPrefab.empty()) scene->AddRoot(Content::Get().Instantiate(soundTrackPrefab));
    if (!GameTime::Instance) node().Add<GameTime>();

    // Update returns at once until this is set, so no step can run before the cars' script exists.
    tutorialRaceCarsScript = &node().Add<TutorialRaceCars>();
    // The track and the lesson points both come from the main chunk, inactive children included.
    // With no chunk they stay null and the check below stops the set-up.
    if (Node* chunk = terrainInfiniteScript ? terrainInfiniteScript->MainChunkTerrain.Get() : nullptr) {
        mainTrackScript = chunk->GetInChildren<RaceGameTrack>(true);
        tutorialRaceTerrain = chunk->GetInChildren<TutorialRaceTerrain>(true);
    }
    tutorialRaceWalkthroughScript = node().Get<TutorialRaceWalkthrough>();
    tutorialRaceCameraScript = node().Get<TutorialRaceCamera>();
    if (Camera* camera = Camera::Main())
        gameInterfaceEndGameStatsTrack = camera->node().GetInChildren<GameInterfaceEndGameStatsTrack>(true);
    // The panel under the main camera wins, and the one assigned to this behaviour is the
    // fallback.
    if (!gameInterfaceEndGameStatsTrack) gameInterfaceEndGameStatsTrack = gameInterfaceEndGameStatsTrackScript;
    if (auto* label = stageNameTextMesh.Get()) label->SetText("Gearfang");
    // Checked before the first car is made, because the steps later use all four without testing
    // them again.
    if (!mainTrackScript || !tutorialRaceTerrain || !tutorialRaceWalkthroughScript || !tutorialRaceCameraScript)
        throw NullReferenceError("the tutorial race needs its track, lesson points, lessons and camera");

    // Only x and y come from the start spot, and z is held at 0. A track without a spot starts the
    // cars at the origin.
    Vec3 start(0, 0, 0);
    if (Node* spot = mainTrackScript->spotStart.Get()) start = Vec3(spot->Position().x, spot->Position().y, 0);
    auto& cars = *tutorialRaceCarsScript;
    cars.AddMainCar(mainPlayerData, terrainEffect, start);
    // The same records are used twice. With four of them, three become grid cars here and all four
    // become enemies below, so the last record appears only as enemy 3, the boss.
    cars.AddGridBotsCars(bots, terrainEffect, start);
    cars.AddEnemyBotsCars(bots, terrainEffect, Vec3(0, 10, 0));
    mainRaceCarScript = cars.MainCar;
    // The race's own weapon and skill widgets belong to the player's car, as in any race.
    if (RaceCar* main = mainRaceCarScript.Get()) {
        // Shared race code finds the player's car through this static. It is set before the weapon
        // widget is initialized and before the presentation begins.
        RaceGame::mainRaceCar = &main->node();
        if (auto* controls = GameInterfaceController::data.Get(); controls && main->weaponScript)
            controls->Initialization(main->WeaponSettings().controller);
    }
    tutorialRaceCameraScript->InitializeCameras(cars, *mainTrackScript);
    StartTask(StartCarsPresentation());
}

// Plays the opening while RunStep idles in CarPresentation. Without a race camera the cinematic is
// not waited for, and the card is removed straight away.
Task<> TutorialRaceController::StartCarsPresentation() {
    // The scene may be torn down during a wait, so this reference is tested after each one before
    // a member is touched.
    Ref<TutorialRaceController> self = this;
    if (auto* card = GameInterfaceMapPresentation::data.Get())
        card->StartMapPresentation("track-" + mainTrackScript->trackName);
    Ref<RaceGameCamera> camera = RaceGameCamera::data;
    if (camera && mainRaceCarScript) camera->SetModeCarsPresentation(&mainRaceCarScript->node());
    // Started without waiting for it, so the cars roll in while the camera is still on its
    // cinematic.
    StartTask(tutorialRaceCarsScript->ActivateGridCars());
    if (auto* music = SoundtrackManager::soundtrack.Get())
        music->PlayMusic(nullptr, SoundtrackManager::MusicType::RaceNormal);
    if (camera) co_await camera->WaitForCinematic();
    if (!self) co_return;
    if (camera) camera->SetModeFollowing();
    if (auto* card = GameInterfaceMapPresentation::data.Get()) co_await card->RemoveMapPresentation();
    if (!self) co_return;
    // This moves the race out of CarPresentation. Until it runs, Update neither advances a step
    // nor counts flips.
    step = Steps::Counter;
}

// Runs beside the StartRace step: this task plays the countdown and then brings up the tutorial's
// buttons and timer, while RunStep releases the cars on its own clock.
Task<> TutorialRaceController::CounterStep() {
    Ref<TutorialRaceController> self = this;
    // Changed before the first wait. If the step stayed at Counter, the next Update would start a
    // second countdown.
    step = Steps::StartRace;
    Ref<GameInterfaceStartRace> counter = GameInterfaceStartRace::data;
    if (counter) {
        StartTask(counter->StartFlagGirlAnimation(mainTrackScript->flagGirlAnimator));
        co_await counter->StartCounterAnimation();
    }
    if (!self) co_return;
    AnimatorUtilities::AnimateElement(TUTORIAL_BACK_TAG, true);
    ShowHelpButton(true);
    if (auto* timer = TutorialRaceTimer::data.Get()) timer->ShowElements();
    GameTime::UpdateGameTimeScale(timeScale);
}

// Called once from RunStep, since moving to RotateWaiting takes the race out of the step that
// calls it.
void TutorialRaceController::StartRace() {
    tutorialRaceCarsScript->StartGridCars();
    tutorialRaceCarsScript->StartEnemyCars();
    if (auto* counter = GameInterfaceStartRace::data.Get()) counter->RemoveCounter();
    step = Steps::RotateWaiting;
    if (auto* texts = TutorialRaceTexts::data.Get())
        texts->InitializeComponents(mainRaceCarScript.Get(), tutorialRaceTerrain.Get());
}

Task<> TutorialRaceController::WaitAndUpdatePlayerRacePosition(float time) {
    co_await Seconds(time);
    playerRacePosition = 1;
    if (auto* timer = TutorialRaceTimer::data.Get()) timer->SetPosition(1);
    AnimatorUtilities::AnimateElement(CHANGE_PLACE_TAG, true);
}

void TutorialRaceController::Update() {
    if (!tutorialRaceCarsScript) return;
    RunStep();
    if (step != Steps::CarPresentation) CountPlayerFlips();
}

// Runs exactly one case per frame. A lesson that is not finished returns the step it is in, so
// assigning its result simply keeps the race there until its conditions are met.
void TutorialRaceController::RunStep() {
    RaceCar* main = mainRaceCarScript.Get();
    auto& cars = *tutorialRaceCarsScript;
    auto& lessons = *tutorialRaceWalkthroughScript;
    auto& camera = *tutorialRaceCameraScript;
    // Called only by the steps that want the zoom to follow the car. From the first weapon lesson
    // until EndBackground no case here calls it.
    auto zoom = [&] {
        if (main) camera.UpdateCameraZoom(*main);
    };
    switch (step) {
    case Steps::CarPresentation:
        break;
    case Steps::Counter:
        zoom();
        StartTask(CounterStep());
        break;
    case Steps::StartRace:
        zoom();
        // The race starts on its own clock, whether the countdown's animation has ended or not.
        if (counterTime > COUNTER_TIME)
            StartRace();
        else
            counterTime += Time::DeltaTime();
        break;
    case Steps::RotateWaiting:
        UpdatePlaceLabel();
        zoom();
        step = RotateWaitStep();
        break;
    case Steps::RotateTutorial:
        zoom();
        step = RotateTutorialStep();
        break;
    case Steps::RotateLooping:
        zoom();
        step = RotateTutorialLoopingStep();
        break;
    case Steps::RotateComplete:
        zoom();
        step = RotateTutorialCompleteStep();
        break;
    case Steps::RotateFinal:
        zoom();
        RotateFinalStep();
        break;
    case Steps::WeaponWaiting:
        zoom();
        step = lessons.WeaponWalkthroughWaiting(cars);
        break;
    case Steps::WeaponFirstEnemyTutorial:
        step = lessons.WeaponFirstEnemyWalkthrough(cars);
        break;
    case Steps::WeaponSecondEnemyTutorial:
        step = lessons.WeaponSecondEnemyWalkthrough(cars);
        break;
    case Steps::WeaponThirdEnemyTutorial:
        step = lessons.WeaponThirdEnemyWalkthrough(cars, camera);
        break;
    case Steps::FirstPlace:
        // The step moves on in the same frame as the task starts, so the delayed change to first
        // place is launched once and the skill lesson does not wait for it.
        if (TutorialRaceWalkthrough::DialogueFinished()) {
            StartTask(WaitAndUpdatePlayerRacePosition(1));
            step = Steps::SkillWaiting;
        }
        break;
    case Steps::SkillWaiting:
        step = lessons.SkillWaiting(cars);
        break;
    case Steps::SkillTutorial:
        step = lessons.SkillWalkthrough(cars, camera);
        break;
    case Steps::BarrierWaiting: {
        Steps next = lessons.BarrierWaiting(cars);
        // The barrier is shot at once its warnings are read; there is no step between.
        step = next == Steps::BarrierTutorial ? Steps::BarrierShootTutorial : next;
        break;
    }
    case Steps::BarrierTutorial:
        break;
    case Steps::BarrierShootTutorial:
        step = lessons.BarrierShootWalkthrough(cars);
        break;
    case Steps::EndLine:
        EndLineTutorialStep();
        break;
    case Steps::EndBackground:
        zoom();
        // Called every frame until it reports that the car has stopped. The end screens then
        // follow one another, each waiting for the animation before it.
        if (cars.BrakeMainCar()) ShowNext(GAME_END_BACKGROUND_TAG, Steps::Outcome);
        break;
    case Steps::Outcome:
        if (AnimatorUtilities::DOTweenAnimationIsComplete(GAME_END_BACKGROUND_TAG))
            ShowNext(END_GAME_VICTORY_TAG, Steps::StageInformation);
        break;
    case Steps::StageInformation:
        if (AnimatorUtilities::DOTweenAnimationIsComplete(END_GAME_VICTORY_TAG))
            ShowNext(END_GAME_RACE_INFORMATION_TAG, Steps::StageStats);
        break;
    case Steps::StageStats:
        StageStatsStep();
        break;
    case Steps::StageTime:
        // A missing panel counts as completed, here and in StageReward, so a scene without these
        // screens still reaches the reward and its continue button.
        if (auto* stats = gameInterfaceEndGameStatsTrackScript.Get(); !stats || stats->IsCompleted()) {
            if (auto* time = gameInterfaceEndGameMenuStoryTimeScript.Get()) StartTask(time->Show(tutorialRaceTime));
            step = Steps::StageReward;
        }
        break;
    case Steps::StageReward:
        if (auto* time = gameInterfaceEndGameMenuStoryTimeScript.Get(); !time || time->IsCompleted()) {
            AnimatorUtilities::AnimateElement(END_GAME_REWARD_TITLE_TAG, true);
            AnimatorUtilities::AnimateElement(END_GAME_REWARD_CONTINUE_TAG, true);
            step = Steps::EndGameWating;
        }
        break;
    case Steps::EndGameWating:
        break;
    case Steps::CloseEndGame:
        CloseEndGameStep();
        break;
    case Steps::BossStart:
        BossStartStep();
        break;
    case Steps::BossShows:
        step = lessons.BossShows(cars);
        break;
    case Steps::BossShoot:
        step = lessons.BossShoot();
        break;
    case Steps::BossEnd:
        step = lessons.BossEnd(cars);
        break;
    case Steps::PlayerDestroyed:
        step = lessons.PlayerDestroyed(cars);
        break;
    case Steps::ZodezovEnd:
        step = lessons.ZodezovEnd();
        // True for one frame only, as the TutorialFinished case does nothing afterwards.
        // Completion is therefore stored once, and it is stored even when there is no Gearfang to
        // move on to the next scene.
        if (step == Steps::TutorialFinished) {
            if (auto* store = DataController::data.Get()) store->CompleteRaceTutorial();
            if (Gearfang::Instance) CompleteTutorial();
        }
        break;
    case Steps::TutorialFinished:
        break;
    }
}

void TutorialRaceController::ShowNext(const char* tag, Steps next) {
    AnimatorUtilities::AnimateElement(tag, true);
    step = next;
}

// Returning the current step when the player's car is gone leaves the lesson where it was. The
// three methods below do the same.
Steps TutorialRaceController::RotateWaitStep() {
    RaceCar* main = mainRaceCarScript.Get();
    if (!main) return step;
    return tutorialRaceWalkthroughScript->RotateWaitWalkthrough(*main, main->node(), *tutorialRaceTerrain);
}

Steps TutorialRaceController::RotateTutorialStep() {
    RaceCar* main = mainRaceCarScript.Get();
    return main ? tutorialRaceWalkthroughScript->RotateWalkthrough(*main) : step;
}

Steps TutorialRaceController::RotateTutorialLoopingStep() {
    RaceCar* main = mainRaceCarScript.Get();
    return main ? tutorialRaceWalkthroughScript->RotateWalkthroughLooping(*main) : step;
}

Steps TutorialRaceController::RotateTutorialCompleteStep() {
    RaceCar* main = mainRaceCarScript.Get();
    return main ? tutorialRaceWalkthroughScript->RotateWalkthroughComplete(*main, *tutorialRaceTerrain) : step;
}

// Counts the place upwards as grid cars pull ahead; it never lowers it. From place 1 with three
// cars ahead, indices 0, 1 and 2 each add one and the label ends at 4. On the next frame the loop
// starts at index 3 and has nothing left to compare.
void TutorialRaceController::UpdatePlaceLabel() {
    RaceCar* main = mainRaceCarScript.Get();
    if (!main || !main->Car()) return;
    float x = main->Car()->Position().x;
    auto& cars = *tutorialRaceCarsScript;
    for (int i = playerRacePosition - 1; i < cars.TotalCars(); ++i) {
        Node* grid = cars.GridCarBody(i);
        // A grid car that has removed itself has no body and is passed over, keeping the place
        // already counted.
        if (!grid) continue;
        if (x < grid->Position().x) {
            playerRacePosition += 1;
            if (auto* timer = TutorialRaceTimer::data.Get()) timer->SetPosition(playerRacePosition);
        }
    }
}

// Holds the race in RotateFinal until the car runs, has both wheels down and satisfies the weapon
// point check, so the weapon lesson does not open in mid-air or on a wreck. Enemy 0 is then
// activated in front at distance 30 with a shield of 0.5.
void TutorialRaceController::RotateFinalStep() {
    RaceCar* main = mainRaceCarScript.Get();
    if (!main || !main->Car()) return;
    if (main->MotorStatus() != RaceCarMotorStatus::Run || !TutorialUtilities::BothWheelsDown(*main) ||
        !tutorialRaceTerrain->HasPassthroughWeaponPoint(main->Car()->Position()))
        return;
    tutorialRaceCarsScript->ActivateEnemyCar(0, 30, true, 0.5f, 1);
    tutorialRaceCameraScript->SetCameraFocus(0.3f);
    step = Steps::WeaponWaiting;
}

// Counts changes in the car's flip reading, not the reading itself. Starting from 0, the readings
// 1, 1, 2, 0 add 1, 0, 1 and 0, which gives 2 in total.
void TutorialRaceController::CountPlayerFlips() {
    RaceCar* main = mainRaceCarScript.Get();
    if (!main) return;
    int n = main->RotateGetTotalFlips();
    if (n != 0 && n != previousNumberFlips) {
        totalFlips += 1;
        previousNumberFlips = n;
    } else if (n == 0 && previousNumberFlips != 0) {
        // Without this reset, a jump with one flip followed by another with one flip would show
        // the same reading of 1 and the second would not count.
        previousNumberFlips = 0;
    }
    // A jump that ends in a wreck counts no flips.
    if (step == Steps::RotateFinal && main->DestroyIsDestroyed() && lastFrameNumberFlips != 0) {
        totalFlips -= lastFrameNumberFlips;
        lastFrameNumberFlips = 0;
    }
    lastFrameNumberFlips = n;
}

void TutorialRaceController::EndLineTutorialStep() {
    step = tutorialRaceWalkthroughScript->EndTutorial(*tutorialRaceCarsScript, *tutorialRaceCameraScript);
    // The lesson keeps returning other steps until the finish is done, so the clean-up below runs
    // only in the frame that moves on to EndBackground.
    if (step != Steps::EndBackground) return;
    if (auto* timer = TutorialRaceTimer::data.Get()) {
        // Read before the timer is stopped and removed, then kept, because the statistics and time
        // panels need it several steps later.
        tutorialRaceTime = timer->GetRaceTime();
        timer->StopTimer();
        timer->RemoveElements();
    }
    AnimatorUtilities::AnimateElement(TUTORIAL_BACK_TAG, false);
    ShowHelpButton(false);
    if (auto* gate = TutorialControls::data.Get()) gate->HideAllControls();
}

// Builds the player's result row by hand, as there is no race director to supply one. Time, flips,
// kills and deaths come from the race just run, while damage is a fixed 800 and the position is
// always 1.
void TutorialRaceController::StageStatsStep() {
    if (!AnimatorUtilities::DOTweenAnimationIsComplete(END_GAME_RACE_INFORMATION_TAG)) return;
    RaceGameStatisticsCar row;
    row.statistics.status = RaceCarStatisticsStatus::Finished;
    row.statistics.raceTime = tutorialRaceTime;
    row.statistics.flips = totalFlips;
    row.statistics.damage = 800;
    row.statistics.kills = tutorialRaceWalkthroughScript->killsNumber;
    row.statistics.deaths = tutorialRaceCarsScript->mainDeaths;
    row.finished = true;
    row.player = mainPlayerData;
    row.index = 0;
    row.position = 1;
    if (auto* stats = gameInterfaceEndGameStatsTrackScript.Get()) stats->Setup(row);
    step = Steps::StageTime;
}

// Runs for one frame after the continue button: it takes down the end screens, changes the music
// and hands over to the boss.
void TutorialRaceController::CloseEndGameStep() {
    if (auto* stats = gameInterfaceEndGameStatsTrack.Get()) stats->HideStats();
    for (const char* tag : {END_GAME_STATS_TIME_TAG, END_GAME_VICTORY_TAG, END_GAME_RACE_INFORMATION_TAG,
                            GAME_END_BACKGROUND_TAG, END_GAME_REWARD_TITLE_TAG, END_GAME_REWARD_CONTINUE_TAG})
        AnimatorUtilities::AnimateElement(tag, false);
    if (auto* music = SoundtrackManager::soundtrack.Get())
        music->PlayMusic(&bossMusic, SoundtrackManager::MusicType::RaceNormal);
    step = Steps::BossStart;
}

void TutorialRaceController::BossStartStep() {
    // The driver stays off since the finish: the car rolls on under its motor alone.
    if (RaceCar* main = mainRaceCarScript.Get()) {
        main->MotorBraking(false);
        // A slow roll: at full speed the car would outrun the boss's missile.
        main->MotorSetMaxSpeedMultiplier(0.5f);
    }
    // Index 3 is the fourth enemy, which exists only if at least four bot records were given. It
    // starts behind the player at distance 40 with a full shield of 1.
    tutorialRaceCarsScript->ActivateEnemyCar(3, 40, false, 1, 1);
    // The finish shot holds the player's car close: it also leans back to the boss coming up behind.
    if (auto& cars = tutorialRaceCarsScript->enemyCars; cars.size() > 3)
        if (RaceCar* boss = cars[3].raceCarScript.Get(); boss && boss->Car())
            tutorialRaceCameraScript->FrameAlso(*boss->Car(), 0.5f, 3);
    if (auto* dialog = TutorialDialog::Instance.Get()) dialog->ChangeAvatar(TutorialDialog::AvatarType::Predator);
    tutorialRaceCameraScript->SetFollowSmoothness(0.12f);
    step = Steps::BossShows;
}

void TutorialRaceController::CompleteTutorial() {
    SingularManager::TutorialFinished();
    FinishRutorial("TUTORIAL");
}

// Shared exit for finishing and skipping. Time is released first because a skip arrives while its
// pop-up still holds the game paused. The tag tells the start-up flow which way the tutorial
// ended.
void TutorialRaceController::FinishRutorial(std::string sceneTag) {
    if (auto* texts = TutorialRaceTexts::data.Get()) texts->Remove();
    GameTime::UnpauseGame(0);
    if (auto* music = SoundtrackManager::soundtrack.Get()) music->finish = true;
    if (auto* bootstrap = Gearfang::Instance.Get()) StartTask(bootstrap->StartUserRegistrate(std::move(sceneTag)));
}

// False when no controller exists, so code shared with ordinary races can ask without checking
// first. Login counts as open from the button press until the form calls back.
bool TutorialRaceController::PopUpOpen() {
    auto* self = data.Get();
    return self && (self->isGuideOpen || self->isSkipPopUpOpen || self->wasLoginButtonPressed);
}

// Also true for the rest of the frame in which a pop-up closed. If one closes in frame 500, input
// is still taken in 500 and free again in 501, so the closing tap does not reach the race as well.
bool TutorialRaceController::InputTakenByPopUp() {
    auto* self = data.Get();
    return self && (PopUpOpen() || self->popUpClosedFrame == Time::FrameCount());
}

// Does nothing without Gearfang, since FinishRutorial needs it to leave the scene.
void TutorialRaceController::SkipPopUp() {
    if (!Gearfang::Instance) return;
    isSkipPopUpOpen = true;
    GameTime::PauseGame(0, 0);
    AnimatorUtilities::AnimateElement(SKIP_TUTORIAL_TAG, true);
}

void TutorialRaceController::SkipPopUpBack() {
    if (!Gearfang::Instance) return;
    AnimatorUtilities::AnimateElement(SKIP_TUTORIAL_TAG, false);
    isSkipPopUpOpen = false;
    // Recorded here because UnpauseTutorialAfterAlerts records the frame only when a login was
    // open.
    popUpClosedFrame = Time::FrameCount();
    UnpauseTutorialAfterAlerts(false);
}

void TutorialRaceController::Skip() {
    if (!Gearfang::Instance || wasSkipButtonPressed) return;
    // Latched and never cleared here, so a second press cannot start the exit twice.
    wasSkipButtonPressed = true;
    // Stops RunStep from advancing lessons while the next scene is being prepared.
    step = Steps::TutorialFinished;
    FinishRutorial("STORY");
}

void TutorialRaceController::Login() {
    // Without the form nothing would ever call back, and the race would stay paused for good.
    auto* form = PresentationLogin::data.Get();
    if (!Gearfang::Instance || wasLoginButtonPressed || !form) return;
    wasLoginButtonPressed = true;
    GameTime::PauseGame(0, 0);
    // The form may call back after this scene has gone, so the callback holds a reference it can
    // test, not a bare pointer.
    Ref<TutorialRaceController> self = this;
    StartTask(form->GoToLogInForm([self](bool exitScene) {
        if (self) self->UnpauseTutorialAfterAlerts(exitScene);
    }));
}

void TutorialRaceController::UnpauseTutorialAfterAlerts(bool exitScene) {
    // Must come before the flag is cleared on the next line, since the flag is what shows that a
    // login form has just closed.
    if (wasLoginButtonPressed) popUpClosedFrame = Time::FrameCount();
    wasLoginButtonPressed = false;
    // The login flow is leaving the scene, so the race is only released and its steps ended.
    // FinishRutorial is not called from here.
    if (exitScene) {
        GameTime::UnpauseGame(0);
        if (auto* texts = TutorialRaceTexts::data.Get()) texts->Remove();
        step = Steps::TutorialFinished;
        return;
    }
    ResumeAfterAlerts();
}

// Gives time back to whoever held it before the pop-up. An unfinished pausing talk keeps its
// pause; with no lesson pause the game runs normally; otherwise the lesson's scale returns. A
// lesson held at 0.2 goes back to 0.2, while one held at 0 stays stopped.
void TutorialRaceController::ResumeAfterAlerts() {
    // A paused talk still on screen ends its own pause.
    if (auto* dialog = TutorialDialog::Instance.Get(); dialog && dialog->pause && !dialog->isDiologueFinish) return;
    auto* lessons = tutorialRaceWalkthroughScript.Get();
    if (!lessons || !lessons->hasWalkthroughPausedGame) {
        GameTime::UnpauseGame(0);
        return;
    }
    // Back to the lesson's own pace: a slow motion left stopped would never let the shot or the skill land.
    if (lessons->heldTimeScale > 0) GameTime::PauseGame(lessons->heldTimeScale, 0);
}

// Refused once the tutorial has finished, so the guide cannot pause the game during the exit.
void TutorialRaceController::OpenGuideButton() {
    // Without the pop-up nothing would close it, and the race would stay paused for good.
    auto* guide = TutorialGuide::Instance.Get();
    if (!guide || step == Steps::TutorialFinished) return;
    isGuideOpen = true;
    GameTime::PauseGame(0, 0);
    Ref<TutorialRaceController> self = this;
    guide->ShowToClose("rotate", [self] {
        if (self) self->CloseGuide();
    });
}

// Reached from the guide's own callback and also registered as an operation. The flag is cleared
// before time resumes, and the frame is noted so that the closing tap still counts as taken.
void TutorialRaceController::CloseGuide() {
    isGuideOpen = false;
    popUpClosedFrame = Time::FrameCount();
    ResumeAfterAlerts();
}

void TutorialRaceController::ShowHelpButton(bool show) {
    AnimatorUtilities::AnimateElement(TUTORIAL_HELP_TAG, show);
}

// Ends the wait in EndGameWating, where RunStep itself changes nothing. CloseEndGameStep runs on
// the next Update.
void TutorialRaceController::ContinueClick() {
    step = Steps::CloseEndGame;
}

} // namespace gf

/*
 * Runs the grid introduction from the camera's start to the removal of its own node.
 * StartCarsPresentation sets the camera mode, shows the element, starts the music and announcer,
 * and waits out the cinematic's first timing. TurnOnCars then runs as a separate task through the
 * second timing while the first task waits for the camera. StopCarsPresentation ends the cinematic
 * and shows the cars' overlays and lights together.
 */
#include "session/hud/intro/GameInterfaceCarsPresentation.h"

#include "core/audio/SoundtrackManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "race/car/RaceCar.h"
#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"
#include "session/hud/announcer/GameInterfaceActionText.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceCarsPresentation);

void GameInterfaceCarsPresentation::Awake() {
    data = this;
}

void GameInterfaceCarsPresentation::OnDestroy() {
    // A newer instance may have taken over the pointer in Awake; only the current holder clears
    // it.
    if (data == this) data = nullptr;
}

Task<> GameInterfaceCarsPresentation::StartCarsPresentation() {
    // The object can be destroyed during a wait, so self is tested after each one before members
    // are used.
    Ref<GameInterfaceCarsPresentation> self = this;
    Ref<RaceGameCamera> camera = RaceGameCamera::data;
    if (camera && RaceGame::mainRaceCar) camera->SetModeCarsPresentation(RaceGame::mainRaceCar.Get());
    AnimatorUtilities::AnimateElementByObject(Ref<Node>(&node()), true);
    StartSounds();
    co_await Seconds(camera ? camera->GetCinematicTiming(1) : 0);
    if (!self) co_return;
    if (node().ActiveInHierarchy()) {
        StartTask(TurnOnCars());
        if (camera) co_await camera->WaitForCinematic();
        if (self) Destroy(node());
    }
}

void GameInterfaceCarsPresentation::StartSounds() {
    if (SoundtrackManager::soundtrack) {
        bool boss = RaceGame::race && !RaceGame::race->bossCar.empty();
        SoundtrackManager::soundtrack->PlayMusic(nullptr, boss ? SoundtrackManager::MusicType::RaceBoss
                                                               : SoundtrackManager::MusicType::RaceNormal);
    }
    if (auto* announcer = GameInterfaceActionText::data.Get()) {
        auto* camera = RaceGameCamera::data.Get();
        // Timings of 2 and 4 seconds with an end time of 1 give the announcer 7; without a camera
        // it gets 0.
        float seconds =
            camera ? camera->GetCinematicTiming(1) + camera->GetCinematicTiming(2) + camera->GetCinematicEndTime() : 0;
        announcer->Presentation(seconds);
    }
}

Task<> GameInterfaceCarsPresentation::TurnOnCars() {
    if (!RaceGame::race) co_return;
    // A copy, because the loop waits between cars and the race's own list could change meanwhile.
    auto cars = RaceGame::race->raceCars;
    // 4 seconds over 8 slots is 0.5 per car; with two slots empty the calls take 3 seconds.
    float timing = RaceGameCamera::data ? RaceGameCamera::data->GetCinematicTiming(2) : 0;
    // Empty slots keep their share of the time but are skipped without a wait.
    float perCar = cars.empty() ? 0 : timing / float(cars.size());
    for (auto& object : cars) {
        RaceCar* car = object ? object->Get<RaceCar>() : nullptr;
        if (!car) continue;
        if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) {
            overlays->ShowCarInfo(car->Car(), true);
            if (car->IsMain()) overlays->ShowMainCarIndicator(true, car->Car());
        }
        if (RaceGame::race && RaceGame::race->isLightsOn) car->AnimationActiveLights(true);
        co_await Seconds(perCar);
    }
}

void GameInterfaceCarsPresentation::StopCarsPresentation() {
    if (RaceGameCamera::data) RaceGameCamera::data->StopCinematic();
    if (RaceGame::race && RaceGame::race->isLightsOn) ActiveLights();
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->ShowCarsInfo(true);
}

void GameInterfaceCarsPresentation::ActiveLights() {
    if (!RaceGame::race) return;
    for (auto& object : RaceGame::race->raceCars)
        if (RaceCar* car = object ? object->Get<RaceCar>() : nullptr) car->AnimationActiveLights(true);
}

} // namespace gf

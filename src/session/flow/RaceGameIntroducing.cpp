/*
 * Runs the pre-race sequence as a state machine that moves at most one step per Update. Entering a
 * step starts its panels, and the next step waits until the static reference of the panel in
 * charge is empty. The public calls only pass requests on to the panels and never change the step
 * themselves, so the order of the sequence is decided in Update alone.
 */
#include "session/flow/RaceGameIntroducing.h"

#include "core/services/CommandLine.h"
#include "session/camera/RaceGameCamera.h"
#include "session/hud/intro/GameInterfaceCarsPresentation.h"
#include "session/hud/intro/GameInterfaceMapPresentation.h"
#include "session/hud/intro/GameInterfaceStartRace.h"
#include "session/hud/intro/GameInterfaceWaiting.h"

#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"

namespace gf {

GF_BEHAVIOUR(RaceGameIntroducing);

void RaceGameIntroducing::Awake() {
    data = this;
}

void RaceGameIntroducing::OnDestroy() {
    // The comparison keeps an instance that is going away from clearing a reference another
    // instance has since taken.
    if (data == this) data = nullptr;
}

void RaceGameIntroducing::AllPlayersReady() {
    if (GameInterfaceWaiting::data) StartTask(GameInterfaceWaiting::data->AllPlayersReady());
}

void RaceGameIntroducing::StartRaceCounter() {
    if (GameInterfaceStartRace::data) GameInterfaceStartRace::data->StartCounter();
}

void RaceGameIntroducing::StartRace() {
    if (GameInterfaceStartRace::data) GameInterfaceStartRace::data->RemoveCounter();
}

void RaceGameIntroducing::Jump() {
    if (GameInterfaceCarsPresentation::data) GameInterfaceCarsPresentation::data->StopCarsPresentation();
}

void RaceGameIntroducing::Update() {
    switch (step) {
    case RaceGameIntroducingSteps::None:
        if (RaceGameCamera::data) RaceGameCamera::data->SetModeWaiting();
        if (GameInterfaceWaiting::data) StartTask(GameInterfaceWaiting::data->StartWaiting());
        step = RaceGameIntroducingSteps::Waiting;
        break;
    case RaceGameIntroducingSteps::Waiting:
        // A scene without a waiting panel falls straight through here on the second Update.
        if (GameInterfaceWaiting::data) break;
        if (GameInterfaceMapPresentation::data) GameInterfaceMapPresentation::data->StartMapPresentation(std::nullopt);
        if (GameInterfaceCarsPresentation::data)
            StartTask(GameInterfaceCarsPresentation::data->StartCarsPresentation());
        step = RaceGameIntroducingSteps::CarsPresentation;
        break;
    case RaceGameIntroducingSteps::CarsPresentation:
        // With the dev option, holding the key repeats the request on every frame until the
        // roll-call panel is gone.
        if (GameOptions::Current().dev)
            if (auto* input = InputSystem::Current(); input && input->KeyHeld("p")) Jump();
        if (GameInterfaceCarsPresentation::data) break;
        if (GameInterfaceMapPresentation::data) StartTask(GameInterfaceMapPresentation::data->RemoveMapPresentation());
        // The map card's removal and the start panel begin in the same frame; neither waits for
        // the other.
        if (GameInterfaceStartRace::data) StartTask(GameInterfaceStartRace::data->StartRace());
        step = RaceGameIntroducingSteps::StartRace;
        break;
    case RaceGameIntroducingSteps::StartRace:
        break;
    }
}

} // namespace gf

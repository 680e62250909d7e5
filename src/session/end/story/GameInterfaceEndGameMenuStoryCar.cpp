#include "session/end/story/GameInterfaceEndGameMenuStoryCar.h"

#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"

#include "engine/content/Registry.h"
#include "engine/render/Renderer.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMenuStoryCar);

void GameInterfaceEndGameMenuStoryCar::Setup() {
    if (auto* camera = RaceGameCamera::data.Get()) {
        camera->SetFollowSmoothness(0);
        camera->SetStartZoom(zoom);
    }
    Node* car = RaceGame::mainRaceCar.Get();
    if (auto* group = car ? car->Get<SortingGroup>() : nullptr) {
        group->sortingLayer = SortingLayer::Named("Interface");
        group->sortingOrder = 20;
    }
}

} // namespace gf

#include "session/end/story/GameInterfaceEndGameMenuStoryCar.h"

#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"

#include "engine/content/Registry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMenuStoryCar);

void GameInterfaceEndGameMenuStoryCar::Setup() {
    if (auto* camera = RaceGameCamera::data.Get()) {
        camera->SetFollowSmoothness(0);
        // The close-up is framed for 16:9; a narrower screen backs off so the car keeps its width and
        // stays clear of the panels at the sides.
        float aspect = 16.f / 9.f;
        if (auto* render = RenderSystem::Current()) {
            Vec2 size = render->DrawableSize();
            if (size.x > 0 && size.y > 0) aspect = size.x / size.y;
        }
        camera->SetStartZoom(zoom * std::max(1.f, (16.f / 9.f) / aspect));
    }
    Node* car = RaceGame::mainRaceCar.Get();
    if (auto* group = car ? car->Get<SortingGroup>() : nullptr) {
        group->sortingLayer = SortingLayer::Named("Interface");
        group->sortingOrder = 20;
    }
}

} // namespace gf

#include "flow/tutorial/TutorialRaceWreck.h"

#include "flow/tutorial/TutorialRaceCars.h"
#include "race/car/RaceCar.h"
#include "session/camera/RaceGameCamera.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Scene.h"

namespace gf {

GF_BEHAVIOUR(TutorialRaceWreck);

void TutorialRaceWreck::Update() {
    if (wreck || wreckPrefab.empty()) return;
    auto* cars = TutorialRaceCars::data.Get();
    RaceCar* main = cars ? cars->MainCar.Get() : nullptr;
    Node* body = main ? main->Car() : nullptr;
    // A car that will respawn comes back: only the boss's wreck stays.
    if (!body || !main->DestroyIsDestroyed() || !main->DestroyIsRespawOff()) return;
    Scene* scene = node().GetScene();
    if (!scene) return;
    auto made = Content::Get().Instantiate(wreckPrefab);
    // The body rides above the road by its look's height; the hulk sits on the road under it, as tilted.
    made->localPosition = Vec3(body->TransformPoint(Vec2(0, -1.65f)), body->Position().z);
    made->localRotation = body->Rotation();
    Node& hulk = scene->AddRoot(std::move(made));
    if (Node* container = main->node().Parent()) hulk.SetParent(container, true);
    wreck = &hulk;
    // The boss pulled the shot toward itself; it lets go, and the camera stays where the car went.
    if (cars->enemyCars.size() > 3)
        if (RaceCar* boss = cars->enemyCars[3].raceCarScript.Get(); boss && boss->Car())
            if (auto* camera = RaceGameCamera::data.Get())
                if (auto* rig = camera->node().Get<CameraRig>()) rig->RemoveFollowTarget(*boss->Car(), releaseSeconds);
}

} // namespace gf

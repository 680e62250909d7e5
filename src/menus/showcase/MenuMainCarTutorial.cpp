/*
 * Puts the first catalogue car on the tutorial terrain as a drivable race car and keeps its brake
 * held until told otherwise. Build makes and sets up the car, and the two public entry points then
 * switch on its controller and release its body. The link to the race controls is a callback that
 * looks up the current singleton and reads brakingStatus each time it is asked, so clearing that
 * flag is enough to let the car go.
 */
#include "menus/showcase/MenuMainCarTutorial.h"

#include "core/data/DataController.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Renderer.h"
#include "menus/showcase/MenuMainCar.h"
#include "race/car/RaceCar.h"
#include "race/control/RaceCarInterfaceController.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGame.h"
#include "session/players/PlayerController.h"

namespace gf {

GF_BEHAVIOUR(MenuMainCarTutorial);

void MenuMainCarTutorial::Awake() {
    data = this;
    RaceCarInterfaceController::holdBrake = [] {
        auto* tutorial = data.Get();
        return tutorial && tutorial->brakingStatus;
    };
}

void MenuMainCarTutorial::OnDestroy() {
    // A newer instance may already have taken over the singleton and the brake callback, so an
    // older one must leave both alone.
    if (data.Get() != this) return;
    data = nullptr;
    RaceCarInterfaceController::holdBrake = nullptr;
}

// Each failed check returns null and leaves raceCarScript as it was. The node is made before its
// car can be checked, so a template without a RaceCar or a body has to be destroyed again here.
RaceCar* MenuMainCarTutorial::Build(Node& position) {
    auto* store = DataController::data.Get();
    if (!store || !store->settings || store->settings->cars.empty()) return nullptr;
    const std::string& tag = store->settings->cars.front().tag;
    auto path = MenuMainCar::CarTemplate(tag);
    if (!path) return nullptr;
    Node& root = Content::Get().Instantiate(*path, node());
    root.localRotation = 0;
    root.SetPosition(position.Position());
    auto* raceCar = root.Get<RaceCar>();
    if (!raceCar || !raceCar->Car()) {
        Destroy(root);
        return nullptr;
    }
    raceCar->Car()->SetPosition(position.Position());
    auto participant = PlayerController::CreateRaceGameBotWithWeapon(tag, *store->settings, 0, Weapon::GatlingGun,
                                                                     nullptr, true, false);
    raceCar->Setup(RaceCar::Types::Main, participant, 0);
    raceCarScript = raceCar;
    return raceCar;
}

RaceCar* MenuMainCarTutorial::CreateCar(Node& position) {
    RaceCar* raceCar = Build(position);
    if (!raceCar) return nullptr;
    raceCar->ControllerActive(true);
    raceCar->ActiveCar();
    return raceCar;
}

void MenuMainCarTutorial::ShowCarTutorial(const TerrainTutorialCarSettings& settings,
                                          const RaceGameConfigurationsCarTerrainEffect& carTerrainEffect) {
    Node* position = settings.carPosition.Get();
    if (!position) return;
    RaceCar* raceCar = Build(*position);
    if (!raceCar) return;
    SetLayer(*raceCar, 0);
    raceCar->EffectsTerrainAddPrefabs({carTerrainEffect});
    if (raceCar->weaponScript)
        if (Node* range = raceCar->WeaponSettings().shootRange.Get()) range->SetActive(true);
    raceCar->ControllerActive(true);
    raceCar->ActiveCar();
}

// The sorting order falls and the depth grows with the index: index 0 gives layer "Car0", order -1
// and z 0.01, while index 2 gives "Car2", -3 and 0.03.
void MenuMainCarTutorial::SetLayer(RaceCar& raceCar, int index) {
    Node* body = raceCar.Car();
    if (!body) return;
    std::string layer = "Car" + std::to_string(index);
    RaceGame::AddDescendantsWithLayer(*body, layer);
    int order = -(index + 1);
    if (auto* group = raceCar.node().Get<SortingGroup>())
        group->sortingOrder = order;
    else
        raceCar.node().Add<SortingGroup>().sortingOrder = order;
    body->localPosition.z = float(index + 1) * 0.01f;
}

void MenuMainCarTutorial::StartCamera(CameraRig& rig) {
    if (Node* body = GetRaceCarObject()) rig.AddFollowTarget(*body, 1, 1, 0);
}

// True while the rig is still left of the car plus the extra distance. With the car at x 10 and a
// distance of 3, a rig at 12 gives true and one at 13 gives false. Without a car it is false.
bool MenuMainCarTutorial::ActiveFollowingIfNeed(const CameraRig& rig, float extraDistance) const {
    Node* body = GetRaceCarObject();
    return body && rig.node().Position().x < body->Position().x + extraDistance;
}

void MenuMainCarTutorial::Disable() {
    Destroy(*this);
}

Node* MenuMainCarTutorial::GetRaceCarObject() const {
    RaceCar* raceCar = raceCarScript.Get();
    return raceCar ? raceCar->Car() : nullptr;
}

} // namespace gf

/*
 * Keeps the cars on the menu stage: the player's own, the ones browsed to, and those of ranked
 * players. CreateCarObject builds a car from a player record; AddRaceCar then appends it to
 * raceCarsScriptList, labels it and points the camera at it. The back of that list is the current
 * car, which weapon and item changes act on, and the front is the oldest, which goes first. Update
 * removes the car left behind once the camera has reached the new one, and plays the new car's
 * sound after a delay.
 */
#include "menus/showcase/MenuMainCar.h"

#include "core/audio/AudioUtilities.h"
#include "core/data/DataController.h"
#include "core/data/records/SettingsTags.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/render/CameraRig.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/time/Time.h"
#include "menus/pilot/MenuPilot.h"
#include "race/car/RaceCar.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/players/PlayerController.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(MenuMainCar);

namespace {
// How close the camera must come to a new car before the one it leaves goes.
constexpr float ARRIVED_DISTANCE = 1.2f;
constexpr int RUN_MAX_SPEED = 30, RUN_ACCELERATION = 100;
} // namespace

void MenuMainCar::Awake() {
    data = this;
}

void MenuMainCar::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

// Gives nothing for an unknown tag or a car without a template, so CreateCarObject can give up
// before it instantiates anything.
std::optional<std::string> MenuMainCar::CarTemplate(const std::string& carTag) {
    auto model = ParseTag<Car>(carTag);
    if (!model) return std::nullopt;
    std::string path = "GameObjects/Cars/" + std::string(TagName(*model));
    if (!Content::Get().HasTemplate(path)) return std::nullopt;
    return path;
}

float MenuMainCar::GetCarPositionXVariation(MenuMainCarPosition slot) {
    switch (slot) {
    case MenuMainCarPosition::Fake:
        return -30;
    case MenuMainCarPosition::Left:
        return -10;
    case MenuMainCarPosition::Right:
        return 12;
    case MenuMainCarPosition::Top:
        break;
    }
    return 0;
}

float MenuMainCar::GetCarPositionYVariation(MenuMainCarPosition slot) {
    return slot == MenuMainCarPosition::Top ? 6.0f : 0.0f;
}

void MenuMainCar::SetMotor(RaceCar& raceCar) {
    raceCar.MotorSetRunValues(RUN_MAX_SPEED, RUN_ACCELERATION);
}

// Returns the shared record itself, not a copy; ShowName relies on that identity to tell the
// player's car from a rival's.
std::shared_ptr<PlayerData> MenuMainCar::PlayerCar() const {
    auto* players = PlayerController::playerController.Get();
    return players ? players->playerData : nullptr;
}

// Returns null when the record, its car, the template or the RaceCar component is missing. Callers
// then leave the current car in place.
RaceCar* MenuMainCar::CreateCarObject(std::shared_ptr<PlayerData> playerData, MenuMainCarPosition slot) {
    if (!playerData || !playerData->car) return nullptr;
    auto path = CarTemplate(playerData->car->tag);
    if (!path) return nullptr;
    Node& spawn = carPosition.Require();
    Vec3 at = spawn.Position();
    // A car entering beside the shown one is placed against it, not against the spawn point.
    if (Node* shown = car.Get()) at.x = shown->Position().x;
    Node& root = Content::Get().Instantiate(*path, node());
    root.localRotation = 0;
    // Only x follows the shown car; y comes from the spawn point. With a car at x = 12, the next
    // one to the right appears at 24, one to the left at 2.
    root.SetPosition(Vec3(at.x + GetCarPositionXVariation(slot), at.y + GetCarPositionYVariation(slot), 0.01f));
    auto* raceCar = root.Get<RaceCar>();
    if (!raceCar) {
        Destroy(root);
        return nullptr;
    }
    raceCar->Setup(RaceCar::Types::Menu, std::move(playerData), 0);
    SetMotor(*raceCar);
    return raceCar;
}

// Takes a Ref because the car can be destroyed during the delay, hence the second check after the
// wait. The car joins the list before the wait, so RaceCarScript returns it while the camera still
// follows the previous one.
Task<> MenuMainCar::AddRaceCar(Ref<RaceCar> raceCar, float deplay, bool playCarNameAudio) {
    if (!raceCar) co_return;
    car = raceCar->Car();
    raceCarsScriptList.push_back(raceCar);
    if (deplay > 0) co_await Seconds(deplay);
    if (!raceCar) co_return;
    if (playCarNameAudio) audioDate = delayAudioSeconds;
    ShowName(*raceCar);
    if (CameraRig* rig = mainCamera.Get(); rig && raceCar->Car()) {
        // The new car becomes the only target, at index 0, where Update looks for it before it
        // lets an older car go.
        rig->RemoveAllFollowTargets();
        rig->SetEnabled(false);
        rig->AddFollowTarget(*raceCar->Car(), 1, 1, 0);
        rig->SetEnabled(true);
    }
}

void MenuMainCar::ShowName(const RaceCar& raceCar) {
    auto own = PlayerCar();
    // Compares records, not names: ShowRankingCar makes a new record, so even the player's own
    // ranking entry counts as a rival.
    bool rival = raceCar.Player() && raceCar.Player() != own;
    auto model = ParseTag<Car>(raceCar.settings.tag);
    if (Label* name = playerNameLabel.Get()) {
        // A driver's name is drawn as typed, never read as markup or as a string key.
        if (rival) name->SetText(raceCar.Player()->user->username);
        name->node().SetActive(rival);
    }
    if (LocalizedLabel* name = carNameLabel.Get()) {
        if (model) name->SetKey(MenuPilot::CarName(*model));
        // At most one of the two labels shows: the driver's name for a rival, otherwise the
        // model's name if its tag is known.
        name->node().SetActive(!rival && model);
    }
}

// A car passed in is kept where it stands. Without one, the player's car is created 6 units above
// the spawn point.
void MenuMainCar::ShowCarStart(RaceCar* raceCarObj, bool playCarNameAudio) {
    RaceCar* raceCar = raceCarObj;
    if (raceCar)
        SetMotor(*raceCar);
    else
        raceCar = CreateCarObject(PlayerCar(), MenuMainCarPosition::Top);
    if (raceCar) StartTask(AddRaceCar(raceCar, 0, playCarNameAudio));
}

void MenuMainCar::ChangeCar(int carId, bool isLeft, float deplay) {
    if (auto* store = DataController::data.Get()) store->UpdateCar(carId);
    // Limits the stage when the player browses quickly: with A and B present, choosing C removes A
    // at once and leaves B and C.
    if (raceCarsScriptList.size() > 1) DestroyOldest();
    RaceCar* raceCar = CreateCarObject(PlayerCar(), isLeft ? MenuMainCarPosition::Left : MenuMainCarPosition::Right);
    if (raceCar) StartTask(AddRaceCar(raceCar, deplay, true));
}

void MenuMainCar::ShowRankingCar(const UserData& user, bool firstCar) {
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return;
    auto participant = std::make_shared<PlayerData>();
    participant->user->username = user.username;
    participant->car = PlayerController::CreateCarData(user, *store->settings);
    // For the first ranking car the oldest one goes immediately, instead of staying until the
    // camera arrives.
    if (firstCar) DestroyOldest();
    RaceCar* raceCar = CreateCarObject(std::move(participant), MenuMainCarPosition::Right);
    if (raceCar) StartTask(AddRaceCar(raceCar, 0, true));
}

void MenuMainCar::ChangeCarWeapon(int carWeaponId) {
    // The choice is stored before the car on show refreshes its weapon. With no car on stage, only
    // the stored choice changes.
    if (auto* store = DataController::data.Get()) store->UpdateCarWeapon(carWeaponId);
    if (RaceCar* current = RaceCarScript()) current->WeaponUpdate();
}

void MenuMainCar::SelectItem(const UserDataCarCurrentItems& items, const std::string& type, const std::string& style) {
    if (auto* players = PlayerController::playerController.Get()) players->UpdateCarItems(items, type, style);
    if (RaceCar* current = RaceCarScript()) current->ItemsChangeSkin(type);
}

void MenuMainCar::ResetCarItems() {
    if (RaceCar* current = RaceCarScript()) current->ItemsReset();
}

void MenuMainCar::ChangeItemsMenu(const std::string& type) {
    if (RaceCar* current = RaceCarScript()) current->ItemsShowEffects(type);
}

// Brakes every live car, including one that is still being left behind, and TurnOnCar releases
// them all again.
void MenuMainCar::StopCar() {
    for (auto& live : raceCarsScriptList)
        if (RaceCar* c = live.Get()) c->MotorBraking(true);
}

void MenuMainCar::TurnOnCar() {
    for (auto& live : raceCarsScriptList)
        if (RaceCar* c = live.Get()) c->MotorBraking(false);
}

// The newest car, or null when the list is empty or that car was destroyed and Update has not yet
// dropped its entry.
RaceCar* MenuMainCar::RaceCarScript() const {
    return raceCarsScriptList.empty() ? nullptr : raceCarsScriptList.back().Get();
}

const RaceCarSettings* MenuMainCar::GetCarSettings() const {
    RaceCar* current = RaceCarScript();
    return current ? &current->settings : nullptr;
}

const RaceCarSettingsWeapon* MenuMainCar::GetCarSettingsWeapon() const {
    RaceCar* current = RaceCarScript();
    return current && current->weaponScript ? &current->WeaponSettings() : nullptr;
}

void MenuMainCar::DestroyOldest() {
    if (raceCarsScriptList.empty()) return;
    if (RaceCar* oldest = raceCarsScriptList.front().Get()) {
        Node* body = oldest->Car();
        // Removes the parent of the car's body when there is one, and the script's own node
        // otherwise.
        Destroy(body && body->Parent() ? *body->Parent() : oldest->node());
    }
    // The entry goes even if its car was already gone, so each call shortens a list that is not
    // empty by one.
    raceCarsScriptList.erase(raceCarsScriptList.begin());
}

void MenuMainCar::Update() {
    if (!car) return;
    // A car destroyed from outside leaves the list with it.
    std::erase_if(raceCarsScriptList, [](const Ref<RaceCar>& c) { return !c; });
    if (raceCarsScriptList.size() >= 2) {
        CameraRig* rig = mainCamera.Get();
        CameraFollowTarget* first = rig ? rig->FollowTarget(0) : nullptr;
        // Dereferencing the back is allowed because dead references were erased just above.
        Node* newest = raceCarsScriptList.back()->Car();
        // During AddRaceCar's delay the rig still follows the previous car, so this test keeps
        // that car alive until the camera has switched.
        if (first && newest && first->target.Get() == newest) {
            // The slot's offset is the screen's framing, not distance still to travel.
            float cameraX = rig->node().localPosition.x - rig->followOffset.x;
            // A rig at x = 7 with an offset of -5 counts as being at 12, so a car at 12 has been
            // reached.
            bool arrived = std::fabs(newest->Position().x - cameraX) <= ARRIVED_DISTANCE;
            // With more than two cars the oldest goes without waiting, one per frame.
            if (arrived || raceCarsScriptList.size() > 2) DestroyOldest();
        }
    }
    // AddRaceCar restarts this countdown for each new car, so quick browsing plays only the sound
    // of the car on which the player stops.
    if (audioDate > 0) {
        audioDate -= Time::DeltaTime();
        if (audioDate <= 0)
            if (RaceCar* current = RaceCarScript())
                AudioUtilities::PlayAudio(&node(), current->configurations.soundClips.menu);
    }
}

} // namespace gf

/*
 * Runs one race scene: it holds the grid of cars, starts the race, keeps its clock and records its
 * end. Setup sizes the slots that AddCar fills, so it comes first; StartRaceCounter then collects
 * the targets and StartRace releases the local cars. The clock runs only between raceStarted and
 * raceFinished. Loops over the grid go through CarAt, which turns a bad index, an empty slot or a
 * destroyed car into null, so they skip such slots.
 */
#include "session/flow/RaceGame.h"

#include "core/services/CommandLine.h"
#include "race/car/RaceCar.h"
#include "race/track/RaceGameTrack.h"
#include "race/util/GameTime.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGameIntroducing.h"
#include "session/flow/RaceGameProgress.h"
#include "session/hud/announcer/GameInterfaceActionText.h"
#include "session/hud/controls/GameInterfaceController.h"
#include "session/hud/controls/GameInterfaceControllerSkill.h"
#include "session/hud/gauges/GameInterfaceDisconnecting.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"
#include "session/hud/overlays/GameInterfaceMiniMap.h"

#include "engine/content/Registry.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceGame);

void RaceGame::Awake() {
    race = this;
}

void RaceGame::OnDestroy() {
    // Another director may have registered itself by now, so only the current holder clears the
    // pointer.
    if (race == this) race = nullptr;
}

void RaceGame::Setup(MatchmakingGameMode gameMode, RaceGameMode raceMode, int totalCars) {
    if (RaceGameTrackManager::Instance) RaceGameTrackManager::Instance->Setup(totalCars);
    // Drops the cars of an earlier set-up. A negative count gives an empty grid, for which Update
    // does nothing.
    raceCars.assign(std::size_t(std::max(totalCars, 0)), nullptr);
    mode = raceMode;
    GameMode = gameMode;
}

RaceCar* RaceGame::CarAt(int index) const {
    if (index < 0 || index >= int(raceCars.size())) return nullptr;
    Node* car = raceCars[std::size_t(index)].Get();
    return car ? car->Get<RaceCar>() : nullptr;
}

// AddCar calls this twice for the main car, so an existing group is reused rather than a second
// one added.
static void SetSortingOrder(Node& car, int order) {
    if (auto* group = car.Get<SortingGroup>())
        group->sortingOrder = order;
    else
        car.Add<SortingGroup>().sortingOrder = order;
}

void RaceGame::AddCar(Node& car, int index) {
    if (index < 0 || index >= int(raceCars.size()))
        throw std::out_of_range("grid slot " + std::to_string(index) + " of a race set up for " +
                                std::to_string(raceCars.size()) + " cars");
    raceCars[std::size_t(index)] = &car;
    auto& raceCar =
        car.Get<RaceCar>() ? *car.Get<RaceCar>() : throw std::invalid_argument(car.name + " has no RaceCar");
    Node& body = *raceCar.Car();
    raceCar.EffectsTerrainAddPrefabs(configurations.carTerrainEffects);
    // Each car lives on its own layer; the wheels hang beside the body, so they move with it.
    std::string layer = "Car" + std::to_string(index);
    // A layer named Car0, Car1 and so on has to exist for each slot in use, or this call throws.
    AddDescendantsWithLayer(body, layer);
    for (auto& wheel : raceCar.configurations.wheels.objects)
        if (wheel) AddDescendantsWithLayer(*wheel, layer);

    // Later slots draw behind earlier ones and line up behind the start spot along its direction.
    SetSortingOrder(car, -(index + 1));
    // With the start at x = 100, angle 0 and the default spacing of 8, slot 2 lands at x = 84. Its
    // z is start.z + 0.04, as depth grows by 0.01 a slot from 0.02, so no two slots share a depth.
    // Without a start spot the grid begins at the origin and runs back along x.
    Vec3 start = startSpot ? startSpot->Position() : Vec3(0, 0, 0);
    float angle = startSpot ? startSpot->Rotation() * float(M_PI) / 180.0f : 0.0f;
    float d = distanceBetweenCars * float(index);
    car.SetPosition(
        Vec3(start.x - std::cos(angle) * d, start.y - std::sin(angle) * d, start.z + float(index + 2) * 0.01f));

    if (raceCar.IsMain()) {
        mainRaceCar = &car;
        // Replaces the slot's order and depth: 0 is above the -1 of the first slot, and start.z +
        // 0.01 lies before that slot's 0.02. The player's car is thus drawn in front of the whole
        // grid, whichever slot it has, while x and y stay those of the slot.
        SetSortingOrder(car, 0);
        Vec3 p = car.Position();
        car.SetPosition(Vec3(p.x, p.y, start.z + 0.01f));
        // The interface parts are optional here: a null data pointer only skips that part.
        if (auto* skill = GameInterfaceControllerSkill::data.Get()) skill->Setup(raceCar.ProgressStatusSkill());
        if (raceCar.weaponScript) {
            if (auto* controls = GameInterfaceController::data.Get())
                controls->Initialization(raceCar.WeaponSettings().controller);
            if (Node* range = raceCar.WeaponSettings().shootRange.Get()) range->SetActive(true);
        }
        if (auto* overlays = GameInterfaceCarInfoManager::data.Get())
            overlays->AddMainCarInformation(&body, raceCar.configurations.interfacePosition);
    } else if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) {
        overlays->AddCarInformation(&body, *raceCar.Player(), raceCar.configurations.interfacePosition,
                                    raceCar.ProgressStatusShield());
    }
    if (raceCar.Player()->car->isBoss) bossCar = raceCar.Player()->car->tag;
}

void RaceGame::RemoveCar(int index) {
    RaceCar* car = CarAt(index);
    if (!car) return;
    // Comes before the map call below, which passes on the finished state as it stands after this
    // one.
    car->StatisticsFinishDisconnect();
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->RemoveCar(car->Car());
    if (auto* map = GameInterfaceMiniMap::data.Get()) map->RemoveCar(car->Car(), car->StatisticsIsFinished());
}

void RaceGame::StartCarPresentation() {
    if (RaceGameIntroducing::data) RaceGameIntroducing::data->AllPlayersReady();
    StartTask(ActiveCars());
}

Task<> RaceGame::ActiveCars() {
    // The slots are read after the delay, so a car that goes away in the meantime is skipped.
    co_await Seconds(0.3f);
    for (int i = 0; i < int(raceCars.size()); ++i)
        if (RaceCar* car = CarAt(i)) car->ActiveCar();
}

void RaceGame::StartRaceCounter() {
    // Appended: targets added before the counter stay.
    for (auto& root : node().GetScene()->Roots()) {
        // Walks the tree with its own stack instead of recursion. Children are visited whatever
        // their parent's tag, so nested race objects are found too. Each call appends what it
        // finds, so run it once per race.
        std::vector<Node*> stack{root.get()};
        while (!stack.empty()) {
            Node* n = stack.back();
            stack.pop_back();
            if (n->tag == RACE_OBJECT_TAG) raceObjects.push_back(n);
            for (auto& c : n->Children()) stack.push_back(c.get());
        }
    }
    // The map gets its cars only when both ends of the track are known.
    if (auto* map = GameInterfaceMiniMap::data.Get(); map && startSpot && endSpot)
        map->AddCars(raceCars, startSpot->Position().x, endSpot->Position().x);
    if (RaceGameIntroducing::data) RaceGameIntroducing::data->StartRaceCounter();
}

void RaceGame::StartRace() {
    // Both the code that drives the race and the fallback in Update can get here; the first call
    // wins, and a later one can't set the clock back to zero.
    if (raceStarted) return;
    raceStarted = true;
    raceClock = 0;
    if (RaceGameProgress::data) RaceGameProgress::data->StartRace();
    for (int i = 0; i < int(raceCars.size()); ++i) {
        RaceCar* car = CarAt(i);
        if (!car) continue;
        // Bots, enemies and controls are set going for local cars only; statistics start for the
        // remote ones as well.
        if (car->IsLocal()) {
            car->BotStartRace();
            car->EnemiesSetup();
            car->ControllerActive(true);
        }
        car->StatisticsStart();
    }
    if (RaceGameIntroducing::data) RaceGameIntroducing::data->StartRace();
}

void RaceGame::Finish(double) {
    GameTime::ResetGameTimeScale();
    // Stops the clock in FixedUpdate and is the signal RaceGameEnding waits for to start the
    // finish sequence.
    raceFinished = true;
}

void RaceGame::CarFinishRace(RaceCar& car) {
    // The player's own finish goes through Finish. Whichever comes first sets the flag, so a story
    // race is lost only if a rival arrives before the player, and later rivals change nothing.
    if (GameMode != MatchmakingGameMode::RaceStory || raceFinished || car.IsMain()) return;
    raceFinished = true;
    if (GameInterfaceActionText::data) GameInterfaceActionText::data->StoryDefeat(car);
    // The player has not crossed the line at this point, so the record is closed as interrupted.
    if (Node* main = mainRaceCar.Get())
        if (auto* mainCar = main->Get<RaceCar>()) mainCar->StatisticsFinishInterruption();
}

float RaceGame::RaceTime() const {
    return raceClock;
}

void RaceGame::AddRaceObjects(const std::vector<Ref<Node>>& objects) {
    raceObjects.insert(raceObjects.end(), objects.begin(), objects.end());
}

// A single pass looks for the tag and remembers the first car present as the fallback. Two players
// with the same car tag get the same avatar.
Sprite RaceGame::GetAvatar(const PlayerData& player, bool isLine) const {
    const RaceCar* first = nullptr;
    for (int i = 0; i < int(raceCars.size()); ++i) {
        const RaceCar* car = CarAt(i);
        if (!car) continue;
        if (!first) first = car;
        if (car->Player()->car->tag == player.car->tag) return isLine ? car->settings.avatarLine : car->settings.avatar;
    }
    if (!first) return {};
    return isLine ? first->settings.avatarLine : first->settings.avatar;
}

void RaceGame::AddDescendantsWithLayer(Node& node, std::string_view layerName) {
    if (node.tag == CAR_SKILL_TAG) return;
    int layer = Layers::NameToLayer(layerName);
    // Thrown before any node is touched, so an unknown layer name can't leave the tree half
    // changed.
    if (layer < 0) throw std::invalid_argument("there is no physics layer '" + std::string(layerName) + "'");
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        n->layer = layer;
        for (auto& c : n->Children())
            if (c->tag != CAR_SKILL_TAG) stack.push_back(c.get());
    }
}

void RaceGame::SetSpots(std::string name, AudioClip clip, Ref<Animator> animator, Ref<Node> start, Ref<Node> end) {
    trackName = std::move(name);
    presentationClip = std::move(clip);
    flagGirlAnimator = animator;
    startSpot = start;
    endSpot = end;
}

// At time scale 0.5 a step of 0.02 adds 0.04 to the clock. The floor of 0.1 rules out a division
// by zero and limits what one step can add to ten times its length.
void RaceGame::FixedUpdate() {
    // The race clock counts real seconds whatever the race's time scale; no step runs in pause.
    if (raceStarted && !raceFinished) raceClock += Time::FixedDeltaTime() / std::max(Time::TimeScale(), 0.1f);
}

void RaceGame::Update() {
    if (raceCars.empty()) return;
    if (auto* warning = GameInterfaceDisconnecting::data.Get()) warning->Verify(mode == RaceGameMode::Online);
    if (!raceStarted) {
        // Start fallback: the pole car rolling off the start spot starts the race wherever the driver is.
        if (RaceCar* pole = CarAt(0);
            pole && pole->Car() && startSpot && pole->Car()->Position().x > startSpot->Position().x + 1)
            StartRace();
        // Returns even if StartRace has just run, so the finish check begins with the next frame.
        return;
    }
    CheckForceFinishRace();
}

void RaceGame::CheckForceFinishRace() {
    // A development aid: holding 1 to 6 drops that slot's car just above the finish line.
    if (!GameOptions::Current().dev || !endSpot) return;
    auto* input = InputSystem::Current();
    if (!input) return;
    // Key 1 stands for slot 0. The lowest key held wins, and the scan ends there even if its slot
    // is empty.
    for (int i = 0; i < MAX_CARS; ++i) {
        if (!input->KeyHeld(std::to_string(i + 1))) continue;
        if (RaceCar* car = CarAt(i); car && car->Car()) {
            Vec3 end = endSpot->Position();
            if (Rigidbody* body = car->CarBody())
                body->Teleport(Vec2(end.x, end.y + 2), 0);
            else
                car->Car()->SetPosition(Vec2(end.x, end.y + 2));
        }
        return;
    }
}

} // namespace gf

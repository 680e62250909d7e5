/*
 * Creates the tutorial's cars and carries enemy cars along with the player. Every enemy has a
 * signed distance from the main car; Update places each active one at that distance and then
 * narrows it down to a holding gap. Cars are added first, then activated and started, and an enemy
 * joins only when ActivateEnemyCar is called with its index. Grid bots drive on their own instead,
 * and their TutorialRaceBot removes them once they are far from where the player started.
 */
#include "flow/tutorial/TutorialRaceCars.h"

#include "flow/modes/PhotonGameModeUtilities.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSettings.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGame.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <cmath>

namespace gf {

GF_BEHAVIOUR(TutorialRaceBot);
GF_BEHAVIOUR(TutorialRaceCars);

// --- TutorialRaceBot ---

void TutorialRaceBot::Start() {
    raceCarScript = node().Get<RaceCar>();
}

void TutorialRaceBot::SetBodyType() {
    // Falls back to the node because this may be called before Start has filled raceCarScript.
    RaceCar* car = raceCarScript ? raceCarScript.Get() : node().Get<RaceCar>();
    if (!car) return;
    // A kinematic body ignores forces and gravity, so the car stays where PlaceEnemy puts it. The
    // wheels remain dynamic and are turned by the joint motors below, so they spin although the
    // body is carried.
    if (Rigidbody* body = car->CarBody()) body->SetBodyType(BodyType::Kinematic);
    // Carried at the player's height, a bigger car's roof may graze the road: that is no crash of its own.
    if (Node* roof = car->configurations.triggers.suicide.Get()) roof->SetActive(false);
    for (auto& wheel : car->configurations.wheels.objects)
        if (Node* w = wheel.Get())
            if (auto* body = w->Get<Rigidbody>()) body->SetBodyType(BodyType::Dynamic);
    if (Node* body = car->Car())
        for (auto* joint : body->GetAllInChildren<WheelJoint>(true)) {
            joint->SetMotorSpeed(-3300);
            joint->SetMaxMotorTorque(10000);
            joint->SetUseMotor(true);
        }
}

void TutorialRaceBot::Update() {
    // The zero vector means that no reference point is set, which keeps the distance check off
    // until StartGridCars supplies one.
    if (mainCarPosition == Vec3(0, 0, 0) || !raceCarScript) return;
    Node* body = raceCarScript->Car();
    if (!body) return;
    if (std::fabs(body->Position().x - mainCarPosition.x) > maxDistanceFromMainCar) {
        // Cleared first, so another Update before the node is gone returns at the top.
        mainCarPosition = Vec3(0, 0, 0);
        Destroy(node());
    }
}

// --- TutorialRaceCars ---

void TutorialRaceCars::Awake() {
    data = this;
}

void TutorialRaceCars::OnDestroy() {
    if (data == this) data = nullptr;
}

// Builds a car from its prefab and files it by role: the main car goes in neither list, whatever
// isGridCar says. An enemy's record gets only its carObject here; AddEnemyBotsCars fills in the
// rest.
RaceCar& TutorialRaceCars::CreateCar(const std::string& carTag, Vec3 position, bool isGridCar, bool isMain) {
    auto made = Content::Get().Instantiate(PhotonGameModeUtilities::GetPrefabgCarPath(carTag));
    made->localPosition = position;
    made->localRotation = 0;
    Node& car = node().GetScene()->AddRoot(std::move(made));
    car.SetParent(&node(), true);
    car.Add<TutorialRaceBot>();
    if (!isMain) {
        if (isGridCar) {
            gridCars.push_back(&car);
        } else {
            EnemyCar enemy;
            enemy.carObject = &car;
            enemyCars.push_back(enemy);
        }
    }
    auto* raceCar = car.Get<RaceCar>();
    // The caller gets a reference, which cannot be null, so a prefab without the component has to
    // end in an exception.
    if (!raceCar) throw std::invalid_argument(carTag + " has no RaceCar");
    return *raceCar;
}

// Derives layer, drawing order and depth from one index, so that cars do not tie: index 0 gives
// "Car0", order -1 and z 0.01, while index 2 gives "Car2", order -3 and z 0.03.
void TutorialRaceCars::SetLayer(RaceCar& car, int index) {
    std::string layer = "Car" + std::to_string(index);
    if (Node* body = car.Car()) RaceGame::AddDescendantsWithLayer(*body, layer);
    for (auto& wheel : car.configurations.wheels.objects)
        if (wheel) RaceGame::AddDescendantsWithLayer(*wheel, layer);
    Node& root = car.node();
    auto* group = root.Get<SortingGroup>();
    if (!group) group = &root.Add<SortingGroup>();
    group->sortingOrder = -(index + 1);
    if (Node* body = car.Car()) {
        Vec3 p = body->Position();
        body->SetPosition(Vec3(p.x, p.y, float(index + 1) * 0.01f));
    }
}

// Every tutorial car is dressed alike: the scene's one terrain effect, its range marker shown, braking on.
static void DressCar(RaceCar& car, const RaceGameConfigurationsCarTerrainEffect& effect) {
    car.EffectsTerrainAddPrefabs({effect});
    if (car.weaponScript)
        if (Node* range = car.WeaponSettings().shootRange.Get()) range->SetActive(true);
    // Bots stay braked until StartGridCars or ActivateEnemyCar releases them.
    car.MotorBraking(true);
}

// The player and its car must not be null, while a missing user only leads to the name "Player".
// Index 0 is the main car's, which is why bots count from 1.
void TutorialRaceCars::AddMainCar(std::shared_ptr<PlayerData> player,
                                  const RaceGameConfigurationsCarTerrainEffect& effect, Vec3 position) {
    RaceCar& car = CreateCar(player->car->tag, position, true, true);
    MainCar = &car;
    car.node().name = player->user ? player->user->username : "Player";
    car.Setup(RaceCar::Types::Main, player, 0);
    SetLayer(car, 0);
    car.node().SetPosition(Vec3(position.x, position.y, position.z + 0.02f));
    DressCar(car, effect);
}

void TutorialRaceCars::AddGridBotsCars(const std::vector<std::shared_ptr<PlayerData>>& bots,
                                       const RaceGameConfigurationsCarTerrainEffect& effect, Vec3 position) {
    // The last bot in the list gets no grid car: four bots make three cars, and an empty list
    // makes none because the comparison is done in int.
    for (int i = 0; i + 1 < int(bots.size()); ++i) {
        const auto& bot = bots[std::size_t(i)];
        RaceCar& car = CreateCar(bot->car->tag, position, true, false);
        car.Setup(RaceCar::Types::LocalBot, bot, i + 1);
        SetLayer(car, i + 1);
        // Each bot stands one gap further back, the third one three gaps behind the given
        // position. Depth starts at +0.03, just past the main car's +0.02.
        car.node().SetPosition(
            Vec3(position.x - distanceBetweenCarsOnGrid * float(i + 1), position.y, position.z + float(i + 3) * 0.01f));
        DressCar(car, effect);
    }
}

void TutorialRaceCars::AddEnemyBotsCars(const std::vector<std::shared_ptr<PlayerData>>& bots,
                                        const RaceGameConfigurationsCarTerrainEffect& effect, Vec3 position) {
    // Indices start at 1 as on the grid, so the first enemy and the first grid bot share the layer
    // "Car1". All enemies wait at the same position until ActivateEnemyCar places them.
    for (int i = 0; i < int(bots.size()); ++i) {
        const auto& bot = bots[std::size_t(i)];
        RaceCar& car = CreateCar(bot->car->tag, position, false, false);
        car.Setup(RaceCar::Types::LocalBot, bot, i + 1);
        SetLayer(car, i + 1);
        DressCar(car, effect);
        // The record CreateCar has just pushed. The reference is taken after that push, since
        // growing the vector could invalidate an earlier one.
        EnemyCar& enemy = enemyCars.back();
        enemy.body = car.Car();
        enemy.raceCarScript = &car;
        enemy.tutorialRaceBot = car.node().Get<TutorialRaceBot>();
    }
}

Task<> TutorialRaceCars::ActivateGridCars() {
    co_await Seconds(0.3f);
    // The references are resolved after the wait, as a car may have gone during it.
    for (auto& grid : gridCars)
        if (Node* car = grid.Get())
            if (auto* raceCar = car->Get<RaceCar>()) raceCar->ActiveCar();
    if (RaceCar* main = MainCar.Get()) main->ActiveCar();
}

void TutorialRaceCars::StartGridCars() {
    // One fixed point for all bots, not updated as the player moves. Without a main car it is the
    // zero vector, which leaves the bots' distance check off.
    Vec3 start = GetMainCarPosition();
    for (auto& grid : gridCars) {
        Node* car = grid.Get();
        auto* raceCar = car ? car->Get<RaceCar>() : nullptr;
        if (!raceCar) continue;
        raceCar->BotStartRace();
        raceCar->EnemiesSetup();
        raceCar->ControllerActive(true);
        if (raceCar->IsLocalBot()) {
            if (auto* bot = car->Get<TutorialRaceBot>()) bot->mainCarPosition = start;
            raceCar->MotorSetMaxSpeedMultiplier(20);
            raceCar->MotorBraking(false);
        }
    }
    if (RaceCar* main = MainCar.Get()) {
        main->EnemiesSetup();
        main->ControllerActive(true);
    }
}

void TutorialRaceCars::StartEnemyCars() {
    for (auto& enemy : enemyCars)
        if (RaceCar* car = enemy.raceCarScript.Get()) {
            car->BotStartRace();
            car->EnemiesSetup();
            car->ControllerActive(true);
        }
}

// Brings an enemy in at a given distance: 30 in front is stored as +30, 30 behind as -30. An index
// out of range is ignored.
void TutorialRaceCars::ActivateEnemyCar(int index, float distanceFromPlayerBirth, bool inFront, float shield,
                                        float multiplier) {
    if (index < 0 || index >= int(enemyCars.size())) return;
    EnemyCar& enemy = enemyCars[std::size_t(index)];
    enemy.isInFront = inFront;
    // Shared by all enemies, so the latest call also changes the holding gap of those already
    // active.
    distanceMultiplier = multiplier;
    enemy.distanceFromMain = inFront ? distanceFromPlayerBirth : -distanceFromPlayerBirth;
    enemy.isInPosition = false;
    // Refreshed before PlaceEnemy, which reads the member and not the car.
    mainCarPosition = GetMainCarPosition();
    PlaceEnemy(enemy);
    if (auto* bot = enemy.tutorialRaceBot.Get()) bot->SetBodyType();
    if (RaceCar* car = enemy.raceCarScript.Get()) {
        car->MotorBraking(false);
        car->ShieldSetCurrentShield(shield);
        // If the car is still a wreck, Update holds it back and applies the shield and body type
        // again once it has revived.
        enemy.waitingRevival = car->DestroyIsDestroyed();
        enemy.shieldOnRevival = shield;
    }
    // Cleared even for a wreck awaiting revival, so IsEnemyDestroyed speaks of this activation and
    // not of the previous one.
    enemy.isDestroyed = false;
    enemy.isActive = true;
}

void TutorialRaceCars::PlaceEnemy(EnemyCar& enemy) {
    RaceCar* car = enemy.raceCarScript.Get();
    if (!car) return;
    Vec3 at(mainCarPosition.x + enemy.distanceFromMain, mainCarPosition.y, mainCarPosition.z + 0.01f);
    // A car with a rigid body is moved through it, with the angle set to 0, so that physics and
    // node agree; the node is moved directly only when there is no body.
    if (Rigidbody* body = car->CarBody())
        body->Teleport(Vec2(at), 0);
    else if (Node* body = car->Car())
        body->SetPosition(at);
}

bool TutorialRaceCars::IsEnemyInPosition(int index) const {
    return index >= 0 && index < int(enemyCars.size()) && enemyCars[std::size_t(index)].isInPosition;
}

// Stays true from the car's destruction until the next ActivateEnemyCar; an index out of range
// gives false.
bool TutorialRaceCars::IsEnemyDestroyed(int index) const {
    return index >= 0 && index < int(enemyCars.size()) && enemyCars[std::size_t(index)].isDestroyed;
}

// The index is not checked here, so the caller must pass a valid one, as Update does with its loop
// counter.
void TutorialRaceCars::ResetActiveCar(int index) {
    EnemyCar& enemy = enemyCars[std::size_t(index)];
    enemy.isInFront = false;
    enemy.isInPosition = false;
    enemy.distanceFromMain = 0;
    enemy.isDestroyed = true;
    enemy.isActive = false;
}

void TutorialRaceCars::Update() {
    RaceCar* main = MainCar.Get();
    for (int i = 0; i < int(enemyCars.size()); ++i) {
        EnemyCar& enemy = enemyCars[std::size_t(i)];
        if (!enemy.isActive) continue;
        mainCarPosition = GetMainCarPosition();
        RaceCar* car = enemy.raceCarScript.Get();
        // Called back before its wreck has come back (the player was quick): it joins once it has.
        if (car && enemy.waitingRevival) {
            // Skipped but left active, so the revival is looked for again next frame and the old
            // wreck is not counted as a new kill.
            if (car->DestroyIsDestroyed()) continue;
            enemy.waitingRevival = false;
            car->ShieldSetCurrentShield(enemy.shieldOnRevival);
            if (auto* bot = enemy.tutorialRaceBot.Get()) bot->SetBodyType();
        }
        // A car that no longer exists counts as destroyed too.
        if (!car || car->DestroyIsDestroyed()) {
            ResetActiveCar(i);
            continue;
        }
        // A wreck left without a respawn is driven away from.
        if (main && main->DestroyIsDestroyed() && main->DestroyIsRespawOff())
            enemy.distanceFromMain += Time::DeltaTime() * velocityEnemies * 4;
        PlaceEnemy(enemy);
        // With a gap of 10, an enemy at +30 comes down to 10 or less and one at -30 comes up to
        // -10 or more; then it is in position. The flag is not withdrawn if the distance grows
        // again, only by a reset or a new activation. A changed distance shows from the next
        // frame, as the car has already been placed.
        float hold = distanceMultiplier * distanceBetweenCars;
        if (enemy.isInFront && enemy.distanceFromMain > hold)
            enemy.distanceFromMain -= Time::DeltaTime() * velocityEnemies;
        else if (!enemy.isInFront && enemy.distanceFromMain < -hold)
            enemy.distanceFromMain += Time::DeltaTime() * velocityEnemies;
        else
            enemy.isInPosition = true;
    }
    if (!gridCars.empty()) {
        bool allGone = true;
        // Only the first three entries are checked; once those cars are gone the whole list is
        // emptied and GridCarBody returns null for any index.
        for (std::size_t i = 0; i < gridCars.size() && i < 3; ++i)
            if (gridCars[i]) allGone = false;
        if (allGone) gridCars.clear();
    }
    if (main && main->Car()) {
        float x = main->Car()->Position().x;
        // A jump back of more than 10 units between two frames is counted as a death: 120 to 105
        // counts, 120 to 112 does not.
        if (lastMainPositionX > x + 10) mainDeaths += 1;
        lastMainPositionX = x;
    }
}

// Meant to be called repeatedly until it returns true, which means the car has stopped; a missing
// car counts as stopped. The first call takes control from the player and records where braking
// began.
bool TutorialRaceCars::BrakeMainCar() {
    RaceCar* main = MainCar.Get();
    if (!main || !main->Car()) return true;
    float x = main->Car()->Position().x;
    // Zero stands for "braking not begun yet", so control is switched off and the position taken
    // just once.
    if (endPositionX == 0) {
        main->ControllerActive(false);
        endPositionX = x;
    }
    float speed = main->MotorSpeed();
    // Within the first stretch the car brakes only above a limit and otherwise rolls on: an
    // endMaxSpeed of 10 puts that limit at 105. Past the stretch it brakes until it stands.
    if (x <= endPositionX + endDistanceToDefine)
        main->MotorBraking(speed > float(endMaxSpeed) * 10.5f);
    else
        main->MotorBraking(speed > 0);
    return speed < 0.01f;
}

void TutorialRaceCars::ActivateBossSkill() {
    // The boss is the fourth enemy, index 3, so the order of the bots given to AddEnemyBotsCars
    // matters.
    if (enemyCars.size() < 4) return;
    if (RaceCar* boss = enemyCars[3].raceCarScript.Get()) boss->SkillAtive();
}

bool TutorialRaceCars::IsBossOffScreen() const {
    if (enemyCars.size() < 4) return false;
    RaceCar* boss = enemyCars[3].raceCarScript.Get();
    if (!boss || !boss->Car()) return false;
    // With the player at 100, a boss at 151 is off screen and one at 150 is not. A missing boss
    // gives false above, so a caller waiting for true would go on waiting.
    return boss->Car()->Position().x > GetMainCarPosition().x + 50;
}

// Without a main car the origin is returned, which callers cannot tell from a car standing there.
Vec3 TutorialRaceCars::GetMainCarPosition() const {
    RaceCar* main = MainCar.Get();
    return main && main->Car() ? main->Car()->Position() : Vec3(0, 0, 0);
}

// The index follows the order in which the grid bots were added; a destroyed car gives null, and
// later indices do not shift.
Node* TutorialRaceCars::GridCarBody(int index) const {
    if (index < 0 || index >= int(gridCars.size())) return nullptr;
    Node* car = gridCars[std::size_t(index)].Get();
    auto* raceCar = car ? car->Get<RaceCar>() : nullptr;
    return raceCar ? raceCar->Car() : nullptr;
}

Vec3 TutorialRaceCars::GetGridCarPosition(int index) const {
    Node* body = GridCarBody(index);
    return body ? body->Position() : Vec3(0, 0, 0);
}

Node* TutorialRaceCars::GetMainCarGameObject() const {
    RaceCar* main = MainCar.Get();
    // This is the car's root node, whereas positions are read from the body that Car() returns.
    return main ? &main->node() : nullptr;
}

std::vector<Ref<Node>> TutorialRaceCars::ActiveCars() const {
    std::vector<Ref<Node>> cars;
    // Enemies are listed whether or not they are active, and the main car comes last. Entries can
    // be null, so callers must test each.
    for (auto& enemy : enemyCars) cars.push_back(enemy.carObject);
    cars.push_back(GetMainCarGameObject());
    return cars;
}

} // namespace gf

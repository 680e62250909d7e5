/*
 * Keeps the copies of a race car on several machines in step, through named calls and a stream of
 * poses on the car's NetworkView. The sending methods only send; the handlers registered in Awake
 * check what arrives before they touch the car. Settings come first: until SetPlayerSettings has
 * accepted a participant, the game and finish handlers drop their calls. The owner's shield,
 * destruction, skill, turbo and finish are repeated by the copies, while hits, hacks and burns are
 * applied by the owner. Deserialize buffers poses, and FixedUpdate replays them slightly in the
 * past by steering the copy's body.
 */
#include "race/car/RaceCarSync.h"

#include "core/data/DataController.h"
#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/weapon/RaceCarEnemies.h"
#include "session/flow/RaceGame.h"
#include "session/players/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceCarSync);

namespace {

// Both lists of five run shield, damage, motor, turbo, rotate; FromPlayer and ToPlayer depend on
// that order.
constexpr std::size_t LEVELS = 5;
constexpr std::size_t ITEMS = 10;
/// As long as the game server lets a player name be.
constexpr std::size_t MAX_USERNAME = 48;
constexpr std::size_t MAX_STYLE = 48;
/// Above any level or bonus a real car can have.
constexpr int MAX_LEVEL = 100;
/// Longer than any hack or turbo a car can be given.
constexpr float MAX_SECONDS = 60;

/// Shown text: any printable characters, no control codes.
bool ShownText(const std::string& text, std::size_t max) {
    // The size counts bytes, not letters. The unsigned char matters: as a signed char, a UTF-8
    // byte from 0x80 up would be negative and fail the test against 0x20.
    return text.size() <= max &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
}

/// A style is a name the car's look resolves, never a path.
bool StyleName(const std::string& text) {
    return ShownText(text, MAX_STYLE) && text.find('/') == std::string::npos && text.find('\\') == std::string::npos &&
           text.find("..") == std::string::npos;
}

// A null list fails just like one of the wrong length, so FromCall can pass its results on
// unchecked.
bool Levels(const std::vector<int32_t>* values) {
    return values && values->size() == LEVELS &&
           std::all_of(values->begin(), values->end(), [](int32_t v) { return v >= 0 && v <= MAX_LEVEL; });
}

// Without a race the size is 0, which puts every index out of range and so refuses the call being
// checked.
int GridSize() {
    auto* race = RaceGame::race.Get();
    return race ? int(race->raceCars.size()) : 0;
}

} // namespace

// --- Participant ---

rooms::Args RaceCarSyncParticipant::ToArgs() const {
    // FromCall reads these six values by position, so a change in order or number has to be made
    // in both, along with its size check.
    return {int32_t(index), username, carTag, level, attributes, items};
}

// Accepts a participant whole or not at all. ToPlayer later indexes the lists without checking, so
// their lengths must be settled here. With a grid of 4, indexes 0 to 3 pass.
std::optional<RaceCarSyncParticipant> RaceCarSyncParticipant::FromCall(const NetCall& call, int gridSize) {
    if (call.args.size() != 6) return std::nullopt;
    auto index = call.Int(0);
    auto* username = call.Text(1);
    auto* carTag = call.Text(2);
    auto* level = call.Ints(3);
    auto* attributes = call.Ints(4);
    auto* items = call.Texts(5);
    // level and attributes are missing from this null test because Levels covers them below.
    if (!index || *index < 0 || *index >= gridSize || !username || !carTag || !items) return std::nullopt;
    if (!ShownText(*username, MAX_USERNAME) || !ParseTag<Car>(*carTag)) return std::nullopt;
    if (!Levels(level) || !Levels(attributes) || items->size() != ITEMS) return std::nullopt;
    for (const auto& style : *items)
        if (!StyleName(style)) return std::nullopt;
    return RaceCarSyncParticipant{*index, *username, *carTag, *level, *attributes, *items};
}

// The caller must make sure that player.car is set; a missing user only gives an empty name.
RaceCarSyncParticipant RaceCarSyncParticipant::FromPlayer(int index, const PlayerData& player) {
    RaceCarSyncParticipant p;
    p.index = index;
    p.username = player.user ? player.user->username : "";
    const auto& car = *player.car;
    p.carTag = car.tag;
    p.level = {car.level.shield, car.level.damage, car.level.motor, car.level.turbo, car.level.rotate};
    // The damage bonus does not travel: its place is kept at 0.
    p.attributes = {car.attributes.shield, 0, car.attributes.motor, car.attributes.turbo, car.attributes.rotate};
    const auto& i = car.items;
    // The same order as the slots array in ToPlayer; swapping two entries in one place alone would
    // put styles on the wrong parts.
    p.items = {i.wheel, i.pole, i.color, i.rear, i.front, i.side, i.cockpit, i.roof, i.trunk, i.hood};
    return p;
}

// Builds a stand-alone player from what travelled. Trophies, experience, damage bonus and weapon
// did not, so they get fixed values.
std::shared_ptr<PlayerData> RaceCarSyncParticipant::ToPlayer() const {
    auto player = std::make_shared<PlayerData>();
    player->user->username = username;
    player->user->experience = 0;
    auto& car = *player->car;
    car.tag = carTag;
    car.trophies = 0;
    car.level = {level[0], level[1], level[2], level[3], level[4]};
    car.attributes.shield = attributes[0];
    car.attributes.motor = attributes[2];
    car.attributes.turbo = attributes[3];
    car.attributes.rotate = attributes[4];
    car.attributes.damage = 0;
    auto& it = car.items;
    std::string* slots[] = {&it.wheel, &it.pole,    &it.color, &it.rear,  &it.front,
                            &it.side,  &it.cockpit, &it.roof,  &it.trunk, &it.hood};
    for (std::size_t k = 0; k < ITEMS; ++k) *slots[k] = items[k];
    // Whatever weapon the participant had, the copy carries the first one.
    car.weapon = Weapon::GatlingGun;
    return player;
}

// --- Send rate ---

int RaceCarSyncPerformance::GetRateValue(const std::vector<RaceCarEnemiesData>& enemies, bool isFinished) {
    // The lowest rate, kept when no enemy car is near. One enemy within DISTANCE_MEDIUM raises it
    // to 15, and the loop goes on because a later one may still call for 35.
    int rate = 5;
    for (const auto& enemy : enemies) {
        auto* car = enemy.raceCarScript.Get();
        if (!car || car->type != RaceCar::Types::Enemy) continue;
        // 35 is the highest rate, so the search can stop. A finished car never gets it, however
        // close the others are.
        if (enemy.distance < float(DISTANCE_HIGH) && !isFinished) return 35;
        if (enemy.distance < float(DISTANCE_MEDIUM)) rate = 15;
    }
    return rate;
}

// --- The component ---

void RaceCarSync::Awake() {
    raceCarScript = node().Get<RaceCar>();
    PV = node().Get<NetworkView>();
    settingsScript = std::make_unique<RaceCarSyncSettings>(*this);
    gameScript = std::make_unique<RaceCarSyncGame>(*this);
    endingScript = std::make_unique<RaceCarSyncEnding>(*this);
    // CarAt's callers and RaceCar::Sync find this component through the car, so the link is set
    // even when there is no view.
    if (raceCarScript) raceCarScript->syncScript = this;
    auto* view = PV.Get();
    if (!view) return;
    view->On("RPC_SetSettings", [this](const NetCall& c) { settingsScript->SetPlayerSettings(c); });
    view->On("RPC_FinishTime", [this](const NetCall& c) { endingScript->AddCarFinished(c); });
    view->On("RPC_GameHitCar", [this](const NetCall& c) { gameScript->SetHitCar(c); });
    view->On("RPC_GameCarShield", [this](const NetCall& c) { gameScript->SetCarShield(c); });
    // Both ways of being destroyed share one handler; the flag tells it whether to expect a
    // killer's index.
    view->On("RPC_GameDestroyCar", [this](const NetCall& c) { gameScript->DestroyCar(c, false); });
    view->On("RPC_GameDestroySuicide", [this](const NetCall& c) { gameScript->DestroyCar(c, true); });
    view->On("RPC_GameCarShooting", [this](const NetCall& c) { gameScript->ActiveCarWeapon(c); });
    view->On("RPC_GameCarSkill", [this](const NetCall& c) { gameScript->ActiveCarSkill(c); });
    view->On("RPC_GameCarTurbo", [this](const NetCall& c) { gameScript->SetTurbo(c); });
    view->On("RPC_GameCarHack", [this](const NetCall& c) { gameScript->ActiveHack(c); });
    view->On("RPC_GameCarBurn", [this](const NetCall& c) { gameScript->ActiveBurn(c); });
    view->onSerialize = [this] { return Serialize(); };
    view->onDeserialize = [this](const NetPose& pose, double sentTime) { Deserialize(pose, sentTime); };
}

// Until this runs RaceCar::Sync returns null, so a car that asks through it, as the shield does,
// sends nothing.
void RaceCarSync::Bind() {
    bound = true;
}

// An enemy copy is only bound and given its type. Other types also send their settings, and the
// car is set up when that call comes back to SetPlayerSettings.
void RaceCarSync::Setup(int index, RaceCar::Types carType) {
    Bind();
    type = carType;
    if (carType == RaceCar::Types::Enemy || !raceCarScript) return;
    settingsScript->SetAndSendMyPlayerSettings(index, carType, *raceCarScript);
}

// Null when there is no race, the index is out of range, the seat is empty or its node has no
// RaceCar.
RaceCar* RaceCarSync::CarAt(int index) {
    auto* race = RaceGame::race.Get();
    if (!race || index < 0 || index >= int(race->raceCars.size())) return nullptr;
    Node* node = race->raceCars[std::size_t(index)].Get();
    return node ? node->Get<RaceCar>() : nullptr;
}

// 0 stands for no known owner: an empty seat, or a car without sync or view.
int RaceCarSync::OwnerOf(int index) {
    auto* car = CarAt(index);
    auto* sync = car ? car->syncScript.Get() : nullptr;
    return sync && sync->PV ? sync->PV->ownerActor : 0;
}

// --- Settings ---

void RaceCarSyncSettings::SetAndSendMyPlayerSettings(int index, RaceCar::Types type, RaceCar& car) {
    std::shared_ptr<PlayerData> player;
    if (type == RaceCar::Types::Main) {
        auto* players = PlayerController::playerController.Get();
        player = players ? players->playerData : nullptr;
    } else if (auto* players = PlayerController::playerController.Get()) {
        // A bot's data is generated for the model this car was built from, so the tag it sends
        // passes the model check in SetPlayerSettings.
        if (auto* data = DataController::data.Get(); data && data->settings)
            player = players->CreateRaceGameBot(car.settings.tag, *data->settings, &car, false, false);
    }
    if (!player || !player->car || !sync.PV) return;
    // The sender gets this call as well, and its own car is set up by it just like the copies
    // elsewhere.
    sync.PV->RPC("RPC_SetSettings", RpcTarget::AllBuffered,
                 RaceCarSyncParticipant::FromPlayer(index, *player).ToArgs());
}

void RaceCarSyncSettings::SetPlayerSettings(const NetCall& call) {
    // Once per car, and only from its owner: a later or forged call would re-seat or re-dress it.
    if (sync.settingsApplied || !sync.FromOwner(call)) return;
    auto* race = RaceGame::race.Get();
    auto* car = sync.raceCarScript.Get();
    if (!race || !car) return;
    auto participant = RaceCarSyncParticipant::FromCall(call, GridSize());
    if (!participant) return;
    // The car's template is its model: a participant of another model would drive the wrong body.
    if (participant->carTag != car->settings.tag) return;
    // A free seat or the car's own is fine; a seat held by another car is refused.
    RaceCar* seated = RaceCarSync::CarAt(participant->index);
    if (seated && seated != car) return;
    // Set only after every check has passed, so a refused call leaves the car open to a valid one.
    // The game and finish handlers wait for this flag.
    sync.settingsApplied = true;
    // Held off until now, so nothing of the car ran before it was set up.
    sync.node().SetActive(true);
    // Node path lookups split on "/", which a player's name may hold.
    std::string nodeName = participant->username;
    // "a/b" becomes "a|b" in the node's name only; the participant keeps the real one for display.
    std::replace(nodeName.begin(), nodeName.end(), '/', '|');
    sync.node().name = std::move(nodeName);
    // A car still unbound here was not set up on this machine, so it is another's copy. Setup
    // sends nothing for that type, which keeps the call from being answered with another.
    if (!sync.IsBound()) sync.Setup(participant->index, RaceCar::Types::Enemy);
    std::shared_ptr<PlayerData> player;
    if (sync.type == RaceCar::Types::Main) {
        auto* players = PlayerController::playerController.Get();
        // The player's own car uses the full local data, since the travelled form lacks the damage
        // bonus and the weapon; the participant is only the fallback.
        player = players && players->playerData ? players->playerData : participant->ToPlayer();
    } else {
        player = participant->ToPlayer();
    }
    car->Setup(sync.type, player, participant->index);
    race->AddCar(sync.node(), participant->index);
}

// --- Game ---

void RaceCarSyncGame::HitCar(int shooterIndex, int value) {
    // Sent through the victim's component, so only the shooter has to be named.
    if (sync.PV) sync.PV->RPC("RPC_GameHitCar", RpcTarget::Others, {int32_t(shooterIndex), int32_t(value)});
}

void RaceCarSyncGame::CarShield(float value) {
    if (sync.PV) sync.PV->RPC("RPC_GameCarShield", RpcTarget::Others, {value});
}

void RaceCarSyncGame::DestroyByCar(int killerIndex) {
    if (sync.PV) sync.PV->RPC("RPC_GameDestroyCar", RpcTarget::Others, {int32_t(killerIndex)});
}

void RaceCarSyncGame::DestroySuicide() {
    if (sync.PV) sync.PV->RPC("RPC_GameDestroySuicide", RpcTarget::Others);
}

// Sends changes only, not every step of held fire. Without a view the flag stays as it was, so a
// later call tries again.
void RaceCarSyncGame::CarShooting(bool active) {
    if (shooting == active || !sync.PV) return;
    shooting = active;
    sync.PV->RPC("RPC_GameCarShooting", RpcTarget::Others, {active});
}

void RaceCarSyncGame::CarSkill() {
    if (sync.PV) sync.PV->RPC("RPC_GameCarSkill", RpcTarget::Others);
}

void RaceCarSyncGame::CarTurbo(float duration) {
    if (sync.PV) sync.PV->RPC("RPC_GameCarTurbo", RpcTarget::Others, {duration});
}

void RaceCarSyncGame::SendHack(float timeSeconds) {
    if (sync.PV) sync.PV->RPC("RPC_GameCarHack", RpcTarget::Others, {timeSeconds});
}

void RaceCarSyncGame::SendBurn() {
    if (sync.PV) sync.PV->RPC("RPC_GameCarBurn", RpcTarget::Others);
}

// The hit is passed on without its shooter because RaceCarShieldLocal::Damage ignores hits by a
// car of another machine. The shooter is used afterwards, when the check for a kill needs someone
// to credit.
void RaceCarSyncGame::SetHitCar(const NetCall& call) {
    // Applied by the victim's owner, from the machine whose car fired.
    auto* car = sync.raceCarScript.Get();
    auto index = call.Int(0);
    auto value = call.Int(1);
    if (!car || !sync.IsMine() || !sync.settingsApplied || !index || !value || *value < 0) return;
    // No car ever fires from outside the grid; inside it, a seated shooter's own machine alone reports it.
    if (*index < 0 || *index >= GridSize()) return;
    RaceCar* shooter = RaceCarSync::CarAt(*index);
    if (shooter && RaceCarSync::OwnerOf(*index) != call.sender) return;
    // A shooter no longer in the race still costs shield, but cannot kill.
    car->ShieldHitCar(*value, nullptr);
    if (shooter) car->DamageDestroyCarIfNeed(shooter);
}

void RaceCarSyncGame::SetCarShield(const NetCall& call) {
    auto* car = sync.raceCarScript.Get();
    auto value = call.Float(0);
    if (!car || sync.IsMine() || !sync.FromOwner(call) || !sync.settingsApplied || !value || *value < 0) return;
    // 1.3 is cut to 1. As ShieldSetCurrentShield only lowers the fraction, a report never refills
    // the copy.
    car->ShieldSetCurrentShield(std::min(*value, 1.f));
}

void RaceCarSyncGame::DestroyCar(const NetCall& call, bool suicide) {
    auto* car = sync.raceCarScript.Get();
    if (!car || sync.IsMine() || !sync.FromOwner(call) || !sync.settingsApplied) return;
    int index = -1;
    if (!suicide) {
        auto killer = call.Int(0);
        if (!killer) return;
        index = *killer;
    }
    // A killer index of -1 is treated as a suicide too, so both calls can end here.
    if (index == -1) {
        car->DestroySuicide();
        return;
    }
    if (RaceCar* killer = RaceCarSync::CarAt(index)) car->DestroyKillCar(killer);
}

void RaceCarSyncGame::ActiveCarWeapon(const NetCall& call) {
    auto* car = sync.raceCarScript.Get();
    auto active = call.Bool(0);
    // The last test asks whether the argument was there, not what it says: a false must get
    // through, as it stops the firing.
    if (!car || sync.IsMine() || !sync.FromOwner(call) || !sync.settingsApplied || !active) return;
    car->WeaponSetShot(*active);
}

void RaceCarSyncGame::ActiveCarSkill(const NetCall& call) {
    auto* car = sync.raceCarScript.Get();
    if (!car || sync.IsMine() || !sync.FromOwner(call) || !sync.settingsApplied) return;
    car->SkillAtive();
}

void RaceCarSyncGame::SetTurbo(const NetCall& call) {
    auto* car = sync.raceCarScript.Get();
    auto duration = call.Float(0);
    if (!car || sync.IsMine() || !sync.FromOwner(call) || !sync.settingsApplied || !duration || *duration < 0) return;
    // A duration of 90 is cut to 60, so one bad value cannot keep the copy in turbo for the rest
    // of the race.
    car->MotorSetTurbo(std::min(*duration, MAX_SECONDS));
}

// Runs where the car is simulated, the opposite of turbo and skill, which run on the copies.
void RaceCarSyncGame::ActiveHack(const NetCall& call) {
    auto* car = sync.raceCarScript.Get();
    auto seconds = call.Float(0);
    if (!car || !sync.IsMine() || !sync.settingsApplied || !seconds || *seconds < 0) return;
    car->HackActive(std::min(*seconds, MAX_SECONDS));
}

void RaceCarSyncGame::ActiveBurn(const NetCall& call) {
    auto* car = sync.raceCarScript.Get();
    if (!car || !sync.IsMine() || !sync.settingsApplied) return;
    // The call names nobody, so the burn starts without a known attacker.
    car->BurnActivate(nullptr);
}

// --- Ending ---

void RaceCarSyncEnding::FinishCar(double raceTime) {
    if (!sync.PV) return;
    // 83.4567 seconds travel as 83456. The clamp keeps the number within int32_t, whose top is
    // about 2.147e9; converting a larger double would be undefined.
    double ms = std::floor(raceTime * 1000);
    sync.PV->RPC("RPC_FinishTime", RpcTarget::AllBuffered, {int32_t(std::clamp(ms, 0.0, 2e9))});
}

void RaceCarSyncEnding::AddCarFinished(const NetCall& call) {
    auto* car = sync.raceCarScript.Get();
    auto ms = call.Int(0);
    // The owner finished locally already; a finish is taken once, from the owner.
    if (!car || sync.IsMine() || !sync.FromOwner(call) || !sync.settingsApplied || sync.finishApplied || !ms || *ms < 0)
        return;
    sync.finishApplied = true;
    car->StatisticsFinishRace(double(*ms) / 1000.0);
}

// --- Poses ---

NetPose RaceCarSync::Serialize() const {
    NetPose pose;
    auto* car = raceCarScript.Get();
    auto* body = car ? car->CarBody() : nullptr;
    // Without a body the default pose is returned.
    if (!body) return pose;
    pose.position = body->Position();
    pose.rotation = body->Rotation();
    pose.velocity = body->Velocity();
    pose.angularVelocity = body->AngularVelocity();
    return pose;
}

void RaceCarSync::Deserialize(const NetPose& pose, double sentTime) {
    if (IsMine()) return;
    // Newest wins: a pose older than what is held is late and of no use.
    if (!poses.empty() && sentTime <= poses.back().sentTime) return;
    double now = Time::UnscaledTime();
    // Holds the difference between the two machines' clocks plus the delay of this pose. With 5.00
    // held, a new 4.95 is taken at once, while 5.10 moves it only to 5.002.
    double offset = now - sentTime;
    // The smallest offset seen is the one least delayed by the network; it drifts up slowly.
    if (!clockOffset || offset < *clockOffset)
        clockOffset = offset;
    else
        *clockOffset += (offset - *clockOffset) * 0.02;
    // The first pose has no gap to measure. Later ones move the interval a quarter of the way:
    // from 0.1 a gap of 0.2 gives 0.125. The clamp keeps a pause in sending from stretching it
    // without limit.
    if (!poses.empty()) {
        double gap = sentTime - poses.back().sentTime;
        interval += (std::clamp(gap, 1.0 / 40, 0.5) - interval) * 0.25;
    }
    poses.push_back({sentTime, pose});
    while (poses.size() > 32) poses.pop_front();
}

void RaceCarSync::FixedUpdate() {
    auto* car = raceCarScript.Get();
    if (!car || IsMine() || poses.empty() || !clockOffset) return;
    auto* body = car->CarBody();
    if (!body || car->DestroyIsDestroyed()) return;
    // The moment to show, on the sender's clock. It lies some intervals back so that a later pose
    // has usually arrived to blend towards. The loop below then drops poses already passed but
    // keeps two.
    double shown = Time::UnscaledTime() - *clockOffset - interval * INTERPOLATION_INTERVALS;
    while (poses.size() > 2 && poses[1].sentTime <= shown) poses.pop_front();
    Vec2 target;
    float rotation;
    const Snapshot& a = poses.front();
    // Between two poses the motion is blended; past the newest, or with a single pose, it is
    // extended from the last one. A moment before the first pose gives t = 0, the first pose
    // itself.
    if (poses.size() >= 2 && shown <= poses[1].sentTime) {
        const Snapshot& b = poses[1];
        // The lower bound keeps the division below from blowing up when two poses were sent almost
        // together.
        double span = std::max(b.sentTime - a.sentTime, 1e-3);
        float t = float(std::clamp((shown - a.sentTime) / span, 0.0, 1.0));
        // Cubic Hermite on positions and velocities: smooth at every pose, even 0.2 s apart.
        float t2 = t * t, t3 = t2 * t;
        // Halfway, at t = 0.5, the weights are 0.5, 0.125, 0.5 and -0.125. Velocities are per
        // second, so they are scaled by the span to fit a t that runs from 0 to 1.
        float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
        float s = float(span);
        target =
            a.pose.position * h00 + a.pose.velocity * (h10 * s) + b.pose.position * h01 + b.pose.velocity * (h11 * s);
        // Takes the short way round: from 350 to 10 the turn is +20, not -340.
        float turn = std::remainder(b.pose.rotation - a.pose.rotation, 360.f);
        rotation = a.pose.rotation + turn * t;
    } else {
        const Snapshot& last = poses.back();
        // The guess is capped at MAX_EXTRAPOLATION, so a copy whose poses stop coming halts
        // instead of driving on. A moment before the last pose gives 0.
        float ahead = float(std::clamp(shown - last.sentTime, 0.0, double(MAX_EXTRAPOLATION)));
        target = last.pose.position + last.pose.velocity * ahead;
        rotation = last.pose.rotation + last.pose.angularVelocity * ahead;
    }
    float step = Time::FixedDeltaTime();
    if (step <= 0) return;
    Vec2 from = body->Position();
    // Far off (a respawn, a late join): jump there rather than sweep across the track.
    if (glm::length(target - from) > 15) {
        body->Teleport(target, rotation);
        // The speed set in an earlier step would otherwise carry the body away from where it was
        // just put.
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
        return;
    }
    // The kinematic body is driven to the target within one step, so the wheels' joints follow it.
    body->SetVelocity((target - from) / step);
    // The target angle may lie outside 0 to 360, so the difference is wrapped first: from 350 to
    // 370, or to 10, is 20 degrees, which at a step of 0.02 is 1000 degrees a second.
    body->SetAngularVelocity(std::remainder(rotation - body->Rotation(), 360.f) / step);
}

// Callers must expect null, both for a car without sync and for one not bound yet.
RaceCarSync* RaceCar::Sync() const {
    auto* sync = syncScript.Get();
    return sync && sync->IsBound() ? sync : nullptr;
}

} // namespace gf

#include "drive/lib/Autopilot.h"

#include "drive/lib/Sight.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarTerrain.h"
#include "race/elements/RaceElement.h"
#include "race/elements/RaceElementGate.h"
#include "race/elements/RaceElementShield.h"
#include "race/track/TerrainTrigger.h"
#include "race/util/LayerUtilities.h"
#include "race/util/RaceCarUtilities.h"
#include "race/weapon/RaceCarEnemies.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGame.h"
#include "session/hud/controls/GameInterfaceControllerShoot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gf::drive {
namespace {

constexpr float radToDeg = 57.29578f;

/// Degrees in (-180, 180].
float Wrap(float degrees) {
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees <= -180) degrees += 360;
    return degrees;
}

float Sign(float v) {
    return v < 0 ? -1.0f : 1.0f;
}

RaceCar* PlayerCar() {
    Node* node = RaceGame::mainRaceCar.Get();
    return node ? node->Get<RaceCar>() : nullptr;
}

/// Every road the car may meet: past a fork it meets both, and the high road comes first.
LayerMask RoadsUnder(RaceCar& car) {
    LayerMask mask = 0;
    if (auto* terrain = car.terrainScript.Get()) {
        auto& masks = LayerUtilities::Get().terrainMasks;
        for (size_t i = 0; i < terrain->isInTerrains.size() && i < masks.size(); ++i)
            if (terrain->isInTerrains[i]) mask |= masks[i];
    }
    return mask;
}

/// Shootable things ahead of `from`, as offsets to their middles.
template <class F>
void ForEachShootable(const Node& from, F&& visit, bool switchesOnly = false) {
    auto* race = RaceGame::race.Get();
    if (!race) return;
    Vec2 at = Vec2(from.Position());
    for (auto& object : race->GetObjects()) {
        Node* n = object.Get();
        auto* element = n && n->ActiveInHierarchy() ? n->Get<RaceElementBody>() : nullptr;
        auto* shield = n ? n->Get<RaceElementShield>() : nullptr;
        Node* body = element ? element->body.Get() : nullptr;
        if (!element || !shield || shield->destroyed || element->IsDestroying() || !body || !body->ActiveInHierarchy())
            continue;
        if (switchesOnly && !n->Get<RaceElementTrigger>()) continue;
        Vec2 centre = Vec2(body->Position());
        if (auto* collider = body->Get<Collider>()) centre += collider->offset;
        if (centre.x > at.x) visit(centre - at);
    }
}

/// A gate's switch still standing within `reach` ahead: the car must bear its gun on it as it passes.
bool SwitchAhead(RaceCar& car, float reach) {
    bool found = false;
    ForEachShootable(
        *car.Car(), [&](Vec2 d) { found = found || d.x < reach; }, true);
    return found;
}

} // namespace

void Autopilot::SetMode(Mode m) {
    mode = m;
    if (mode == Mode::Off) {
        Hold(nullptr);
        Skill(nullptr);
        ReleaseGun();
    }
}

void Autopilot::Skill(RaceCar* car) {
    bool want = car && car->ProgressStatusSkill().actived && car->SkillBotCheck();
    auto* input = InputSystem::Current();
    if (want == skillHeld || !input) return;
    if (want)
        input->PressKey("w");
    else
        input->ReleaseKey("w");
    skillHeld = want;
}

void Autopilot::ReleaseGun() {
    if (!gunHeld) return;
    gunHeld = false;
    if (auto* input = InputSystem::Current()) input->PointerUp(InputSystem::mousePointer, input->MousePosition());
}

void Autopilot::Gun(RaceCar& car) {
    auto* input = InputSystem::Current();
    auto* widget = GameInterfaceControllerShoot::data.Get();
    auto* weapon = car.weaponScript.Get();
    if (!input || !widget || !weapon || !car.ProgressStatusAmmunition().canShot) {
        ReleaseGun();
        return;
    }
    // The nearest thing worth a shot within a gun's reach, roughly inside what the barrel can turn to: an
    // enemy, or a shootable object ahead (a gate's switch, a crate, a mine), which a player clears before
    // driving into it.
    const auto& settings = weapon->Settings();
    bool relative = widget->shootController.shootType != ControllerShootTypes::Analogic;
    auto inArc = [&](float angle) {
        float a = Wrap(angle - (relative ? 0 : car.Car()->Rotation()));
        return a <= settings.upAngle + settings.baseAngle && a >= -settings.downAngle;
    };
    bool found = false;
    float targetAngle = 0, targetDistance = 0;
    auto consider = [&](float angle, float distance, float reach) {
        if (distance > reach || !inArc(angle) || (found && distance >= targetDistance)) return;
        found = true;
        targetAngle = angle;
        targetDistance = distance;
    };
    // A gun that aims itself turns to an enemy only within its own reach and fires straight ahead beyond it:
    // a player holds fire until the barrel follows, and keeps the magazine for then.
    float enemyReach =
        settings.autoAim && settings.autoAimDistance > 0 ? std::min(28.0f, settings.autoAimDistance) : 28;
    for (auto& enemy : car.EnemiesData())
        if (enemy.transform) consider(enemy.angle, enemy.distance, enemyReach);
    Node* muzzle =
        !car.WeaponFires().empty() && car.WeaponFires().front().aim ? car.WeaponFires().front().aim.Get() : car.Car();
    if (muzzle)
        ForEachShootable(*muzzle, [&](Vec2 d) {
            float angle = std::atan2(d.y, d.x) * radToDeg - (relative ? car.Car()->Rotation() : 0);
            // A shot carries the car's own speed and flies further than the reach kept for cars, which dodge.
            consider(Wrap(angle), glm::length(d), 90);
        });
    if (!found) {
        ReleaseGun();
        return;
    }
    bool holdToFire = settings.engineType == RaceCarWeaponEngineTypes::Continuous;
    // A press per shot: let go for a frame once the gun is ready again (a held precision gun fires on release).
    if (gunHeld && !holdToFire && (weapon->IsReady() || settings.engineType == RaceCarWeaponEngineTypes::Precision)) {
        bool aimed = settings.engineType != RaceCarWeaponEngineTypes::Precision ||
                     weapon->Status() == RaceCarWeaponStatus::Prefire;
        if (aimed) {
            ReleaseGun();
            return;
        }
    }
    Node& control = widget->node();
    Vec2 center;
    if (!gunHeld) {
        if (!ScreenCenter(control, center) || HitAt(center) == nullptr) return;
        gunFrom = center;
        input->PointerDown(InputSystem::mousePointer, center);
        gunHeld = true;
        ++triggerPulls;
        return;
    }
    // Drag toward the enemy: far enough to leave the dead zone, within the stick's reach.
    float scale = 1;
    for (const Node* n = &control; n; n = n->Parent())
        if (auto* canvas = n->Get<Canvas>()) scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    float radians = targetAngle / radToDeg;
    Vec2 drag{0, 0};
    switch (widget->shootController.shootType) {
    case ControllerShootTypes::Analogic:
        drag = Vec2(std::cos(radians), std::sin(radians)) * 30.0f * scale;
        break;
    case ControllerShootTypes::Slider:
        drag = Vec2(0, std::clamp(targetAngle / 90, -1.0f, 1.0f) * 40.0f * scale);
        break;
    case ControllerShootTypes::Fixed:
        break;
    }
    input->PointerMove(InputSystem::mousePointer, gunFrom + drag);
}

void Autopilot::Hold(const char* key) {
    std::string want = key ? key : "";
    if (want == held) return;
    auto* input = InputSystem::Current();
    if (!input) return;
    if (!held.empty()) input->ReleaseKey(held);
    if (!want.empty()) input->PressKey(want);
    held = want;
}

void Autopilot::Frame() {
    if (mode == Mode::Off) return;
    RaceCar* car = PlayerCar();
    auto* race = RaceGame::race.Get();
    // A new race's car starts from what is known of any car: what was learnt of the last one would play this
    // race differently after another race than from a fresh start. It reports its own finish.
    if (car != raceCar) {
        raceCar = car;
        reported = wasAirborne = planned = pressed = false;
        lastFlips = flipLandings = multiFlipLandings = bestFlipsInOneJump = triggerPulls = 0;
        topSpin = 360;
        spinUp = 900;
        rideHeight = 1;
        roadSwitches.clear();
        roadSwitchesFound = false;
    }
    if (!car || !race || !race->raceStarted || !car->Car() || !car->CarBody()) {
        Hold(nullptr);
        Skill(nullptr);
        ReleaseGun();
        return;
    }
    if (car->StatisticsIsFinished()) {
        Hold(nullptr);
        Skill(nullptr);
        ReleaseGun();
        Report(*car);
        return;
    }
    FindRoadSwitches();
    Steer(*car);
    Skill(car);
    Gun(*car);
}

void Autopilot::Report(RaceCar& car) {
    if (reported) return;
    reported = true;
    const auto& statistics = car.ProgressStatistics();
    std::printf("autopilot: finished in %.2f s with %d flips; %d jumps with a flip, %d with two or more, most %d\n",
                statistics.raceTime, statistics.flips, flipLandings, multiFlipLandings, bestFlipsInOneJump);
}

float Autopilot::TurnTime(float degrees, float spin) const {
    float a = spinUp, top = topSpin, end = std::min(landingSpin, top);
    float distance = std::abs(degrees);
    float v = std::min(spin * Sign(degrees), top); // speed in the wanted direction
    float t = 0;
    if (v < 0) {
        // Spinning the wrong way: stop first, which adds the way it turns on meanwhile.
        t += -v / a;
        distance += v * v / (2 * a);
        v = 0;
    }
    if (v > end) {
        float slowing = (v * v - end * end) / (2 * a);
        if (slowing > distance) return t + (v - end) / a + 2 * std::sqrt((slowing - distance) / a);
    }
    float peak = std::sqrt(a * distance + (v * v + end * end) / 2);
    if (peak < end) return t + (std::sqrt(v * v + 2 * a * distance) - v) / a; // no time to slow: all speed-up
    if (peak <= top) return t + (peak - v) / a + (peak - end) / a;
    float speedUp = (top * top - v * v) / (2 * a), slowDown = (top * top - end * end) / (2 * a);
    return t + (top - v) / a + (top - end) / a + (distance - speedUp - slowDown) / top;
}

void Autopilot::FindRoadSwitches() {
    auto* race = RaceGame::race.Get();
    Scene* scene = race ? race->node().GetScene() : nullptr;
    if (roadSwitchesFound || !scene) return;
    roadSwitchesFound = true;
    auto& masks = LayerUtilities::Get().terrainMasks;
    for (auto& root : scene->Roots())
        for (auto* trigger : root->GetAllInChildren<TerrainTriggerTerrain>()) {
            LayerMask mask = 0;
            auto roads = trigger->GetValues();
            for (size_t i = 0; i < roads.size() && i < masks.size(); ++i)
                if (roads[i]) mask |= masks[i];
            roadSwitches.emplace_back(trigger->node().Position().x, mask);
        }
    std::sort(roadSwitches.begin(), roadSwitches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

Autopilot::Landing Autopilot::PredictLanding(RaceCar& car) const {
    Landing landing;
    auto* physics = PhysicsSystem::Current();
    Rigidbody* body = car.CarBody();
    LayerMask mask = RoadsUnder(car);
    if (!physics || !body || mask == 0) return landing;
    Vec2 gravity = physics->Gravity() * body->gravityScale;
    // The roads the car rides once it is over `x`: those of the last switch it will have passed by then.
    float fromX = body->Position().x;
    auto roadsAt = [&](float x) {
        LayerMask at = mask;
        for (auto& [switchX, roads] : roadSwitches) {
            if (switchX > x) break;
            if (switchX > fromX) at = roads;
        }
        return at;
    };
    // The body's centre rides above the road; the wheels touch down a little before it would. The nose and
    // the tail follow the same curve a wheelbase apart: the first of the three to meet a road lands the car,
    // so the lip of a ledge the centre would pass is seen.
    constexpr float dt = 0.04f, halfBase = 2.0f;
    for (float offset : {0.0f, -halfBase, halfBase}) {
        Vec2 p = body->Position() + Vec2(offset, -rideHeight * 0.8f);
        Vec2 v = body->Velocity();
        for (float t = 0; t < 5 && (!landing.found || t < landing.seconds); t += dt) {
            Vec2 next = p + v * dt + gravity * (0.5f * dt * dt);
            Vec2 step = next - p;
            float length = glm::length(step);
            if (length > 1e-4f) {
                auto hit = physics->Raycast(p, step, length, roadsAt(next.x));
                // A wall or a ramp's face that the nose or tail would brush is no road to land on.
                if (hit && offset != 0 && hit->normal.y < 0.6f) hit.reset();
                if (hit) {
                    float seconds = t + dt * hit->distance / length;
                    if (!landing.found || seconds < landing.seconds) {
                        landing.found = true;
                        landing.seconds = seconds;
                        landing.slope = std::atan2(-hit->normal.x, hit->normal.y) * radToDeg;
                    }
                    break;
                }
            }
            p = next;
            v += gravity * dt;
        }
    }
    return landing;
}

void Autopilot::Steer(RaceCar& car) {
    Rigidbody* body = car.CarBody();
    float rotation = car.Car()->Rotation();
    float spin = body->AngularVelocity();

    if (car.TerrainIsInGround()) {
        if (wasAirborne && lastFlips > 0) {
            ++flipLandings;
            if (lastFlips >= 2) ++multiFlipLandings;
            bestFlipsInOneJump = std::max(bestFlipsInOneJump, lastFlips);
        }
        wasAirborne = planned = false;
        lastFlips = 0;
        float height = car.PositionGetTerrainDistance();
        if (std::isfinite(height) && car.TerrainIsAllWheelsInGround()) rideHeight = height;
        Hold(nullptr);
        return;
    }

    float dt = Time::UnscaledDeltaTime() * Time::TimeScale();
    if (!wasAirborne) {
        wasAirborne = true;
        unwrapped = Wrap(rotation);
        pressed = false;
        flightClock = 0;
    } else {
        unwrapped += Wrap(rotation - lastRotation);
        // Learn how hard the car spins up while a key is held and it is below its top spin.
        if (!held.empty() && dt > 0) {
            float direction = held == "a" ? 1.0f : -1.0f;
            float gained = (spin - lastSpin) * direction / dt;
            if (gained > 50 && std::abs(spin) < topSpin * 0.9f) spinUp += (gained - spinUp) * 0.2f;
        }
    }
    lastRotation = rotation;
    lastSpin = spin;
    lastFlips = car.RotateGetTotalFlips();
    topSpin = float(RaceCarUtilities::CalculateLevelMaxValue(car.player ? car.player->car->level.rotate : 1,
                                                             car.settings.rotate.speed,
                                                             car.player ? car.player->car->attributes.rotate : 0));
    if (topSpin <= 0) topSpin = 360;

    Landing landing = PredictLanding(car);
    // The parabola leaves out the air's drag and lift, so one look wavers; the looks since take-off agree.
    flightClock += dt;
    float seen = flightClock + (landing.found ? landing.seconds : 2.0f);
    landingAt = flightClock <= dt ? seen : landingAt + (seen - landingAt) * 0.08f;
    float airTime = std::max(landingAt - flightClock, 0.02f);
    float level = unwrapped + Wrap(landing.slope - unwrapped);
    // Taking control stops the spin the car left the ramp with.
    float startSpin = pressed ? spin : 0;
    float margin = 0.1f + 0.05f * airTime;
    // The wheels take a landing a little off level, so the turn may stop short of it.
    auto fits = [&](float goal, float spare) {
        float turn = goal - unwrapped;
        return TurnTime(turn - Sign(turn) * std::min(landingSlack, std::abs(turn)), startSpin) + spare <= airTime;
    };
    auto feasible = [&](float goal) { return fits(goal, margin); };

    // A flight over a gate's switch is flown level, so that the gun bears on it: the gate would wreck the car.
    bool flips = mode == Mode::On && !SwitchAhead(car, body->Velocity().x * airTime + 40);
    // A plan made with time to spare is kept while it still fits at all: the estimate of the landing wavers.
    if (!planned || !fits(target, 0)) {
        target = level;
        int most = flips ? 4 : 0;
        for (int k = most; k >= 1; --k) {
            // Backwards first: the nose comes up off a ramp, so a back flip has the head start.
            if (feasible(level + 360.0f * k)) {
                target = level + 360.0f * k;
                break;
            }
            if (feasible(level - 360.0f * k)) {
                target = level - 360.0f * k;
                break;
            }
        }
        planned = true;
    } else if (flips) {
        // More air than thought: one more turn the same way.
        float further = target + 360.0f * Sign(target - level);
        if (target != level && feasible(further)) target = further;
    }

    float remaining = target - unwrapped;
    float wanted =
        Sign(remaining) * std::min(topSpin, std::sqrt(landingSpin * landingSpin + 1.8f * spinUp * std::abs(remaining)));
    if (std::abs(remaining) < 3) wanted = 0;
    constexpr float slack = 25;
    const char* key = nullptr;
    if (std::abs(remaining) < 6 && std::abs(spin) < 40)
        key = nullptr;
    else if (std::abs(wanted) >= topSpin - 1 && spin * Sign(wanted) > topSpin - slack)
        key = wanted > 0 ? "a" : "d"; // at full spin: the turn only adds torque below its top speed
    else if (spin < wanted - slack)
        key = "a";
    else if (spin > wanted + slack)
        key = "d";
    if (key) pressed = true;
    Hold(key);
}

} // namespace gf::drive

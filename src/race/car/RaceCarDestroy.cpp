#include "race/car/RaceCarDestroy.h"

#include "core/services/VibrationManager.h"
#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "flow/tutorial/TutorialRaceCars.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "session/camera/RaceGameCamera.h"
#include "session/flow/RaceGame.h"
#include "session/hud/GameInterface.h"
#include "session/hud/announcer/GameInterfaceActionText.h"
#include "session/hud/feed/RaceGameFeed.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"

namespace gf {

GF_BEHAVIOUR(RaceCarDestroy);

void RaceCarDestroy::Awake() {
    raceCarScript = node().Get<RaceCar>();
    if (!raceCarScript) return;
    car = raceCarScript->configurations.car;
    timeInitial = raceCarScript->settings.respaw.timeInitial;
    stuckSeconds = raceCarScript->settings.respaw.stuckSeconds;
}

void RaceCarDestroy::KillCar(RaceCar* carShootingScript) {
    if (carShootingScript) {
        carShootingScript->StatisticsAddKill(1);
        if (carShootingScript->IsMain())
            GameInterface::UpdateObjective(StoryObjective::Task::Kills,
                                           float(carShootingScript->ProgressStatistics().kills));
    }
    if (auto* sync = raceCarScript->Sync(); sync && raceCarScript->IsLocal() && !isDestroyed)
        sync->Game().DestroyByCar(carShootingScript ? carShootingScript->Index() : -1);
    // A wreck is killed once: a late shot at it reports nothing more.
    if (auto* feed = RaceGameFeed::data.Get(); feed && carShootingScript && !isDestroyed)
        feed->AddKill(carShootingScript->Player(), raceCarScript->Player());
    DestroyCar();
    if (raceCarScript->IsMain()) {
        if (carShootingScript && GameInterfaceActionText::data)
            GameInterfaceActionText::data->Death(*carShootingScript);
        VibrationManager::Vibrate(HapticTypes::Failure);
    }
}

void RaceCarDestroy::Suicide() {
    if (isDestroyed) return;
    if (auto* sync = raceCarScript->Sync(); sync && raceCarScript->IsLocal()) sync->Game().DestroySuicide();
    if (auto* feed = RaceGameFeed::data.Get()) feed->AddSuicide(raceCarScript->Player());
    DestroyCar();
    if (raceCarScript->IsMain()) {
        if (GameInterfaceActionText::data) GameInterfaceActionText::data->Suicide();
        VibrationManager::Vibrate(HapticTypes::Failure);
    }
}

void RaceCarDestroy::DestroyCar() {
    if (isDestroyed) return;
    auto& hub = *raceCarScript;
    isLightsOn = hub.AnimationIsLightsOn();
    hub.AnimationActiveLights(false);
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->ShowCarInfo(car.Get(), false);
    isDestroyed = true;
    SetCarActive(false);
    hub.ItemsActiveExplosionEffects();
    if (hub.IsMain()) RaceGameCameraShake::Shake(RaceGameCameraShake::DEATH_SHAKE);
    timeRespaw = timeInitial;
    hub.StatisticsAddDeaths(1);
    hub.TriggerBodyResetLast();
    hub.MotorReset();
    hub.RotateReset();
    hub.DamageSetTerrainDamage(0, 0);
    hub.MotorSetMaxSpeedMultiplier(1);
    hub.HackDisable();
    hub.BurnDisable();
    hub.WeaponSetShot(false);
}

void RaceCarDestroy::SetCarActive(bool active) {
    Node* body = car.Get();
    if (!body) return;
    auto& wheels = raceCarScript->configurations.wheels.objects;
    // The wheels hang on the body's joints: loose, they would roll away and be joined again wherever they
    // lay. They go with the body and come back where they sat on it.
    if (!active) {
        wheelPlaces.clear();
        for (auto& wheel : wheels) {
            if (!wheel) continue;
            wheelPlaces.push_back({body->InverseTransformPoint(Vec2(wheel->Position())),
                                   DeltaAngle(body->Rotation(), wheel->Rotation())});
            wheel->SetActive(false);
        }
        body->SetActive(false);
        return;
    }
    size_t i = 0;
    for (auto& wheel : wheels) {
        if (!wheel) continue;
        if (i < wheelPlaces.size()) {
            wheel->SetPosition(body->TransformPoint(wheelPlaces[i].first));
            wheel->SetRotation(body->Rotation() + wheelPlaces[i].second);
        }
        ++i;
        wheel->SetActive(true);
    }
    body->SetActive(true);
}

void RaceCarDestroy::WatchStuck() {
    auto& hub = *raceCarScript;
    auto* race = RaceGame::race.Get();
    Rigidbody* body = hub.CarBody();
    // Tilted this far from level, a car rests on its nose, tail or side, not on its wheels; this far, on its
    // back, held off the road by its tail or fins where the roof sensor cannot see the road.
    constexpr float offWheels = 75, onItsBack = 135, still = 1.5f;
    // A car on its back cannot right itself: it goes sooner, so that with the countdown it is back in the
    // race within five seconds.
    constexpr float onItsBackSeconds = 1;
    // The tutorial race has no director, and its cars race from the moment they exist.
    bool started = race ? race->IsRaceStarted() : bool(TutorialRaceCars::data);
    bool racing = started && (hub.IsMain() || hub.IsLocalBot()) && !hub.StatisticsIsFinished();
    float tilt = body ? std::abs(DeltaAngle(0, body->Rotation())) : 0;
    bool stuck = racing && body && tilt > offWheels && glm::length(body->Velocity()) < still;
    stuckFor = stuck ? stuckFor + Time::FixedDeltaTime() : 0;
    float limit = tilt > onItsBack ? std::min(stuckSeconds, onItsBackSeconds) : stuckSeconds;
    if (stuckSeconds > 0 && stuckFor >= limit) {
        stuckFor = 0;
        Suicide();
    }
}

void RaceCarDestroy::FixedUpdate() {
    if (!isDestroyed) WatchStuck();
    if (!isRespawOn || !isDestroyed) return;
    timeRespaw -= Time::FixedDeltaTime();
    if (timeRespaw > 0) return;
    isDestroyed = false;
    Respaw();
}

void RaceCarDestroy::Respaw() {
    auto& hub = *raceCarScript;
    SetCarActive(true);
    hub.ShieldRevival();
    hub.AmmunitionRevival();
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->ShowCarInfo(car.Get(), true);
    hub.PositionTeleportCar();
    if (isLightsOn) hub.AnimationActiveLights(true);
    isLightsOn = false;
}

// --- Facade ---

void RaceCar::DestroyKillCar(RaceCar* carShootingScript) {
    destroyScript->KillCar(carShootingScript);
}
void RaceCar::DestroySuicide() {
    destroyScript->Suicide();
}
bool RaceCar::DestroyIsDestroyed() {
    return destroyScript->isDestroyed;
}
void RaceCar::DestroySetRespawOff() {
    destroyScript->SetRespawOff();
}
bool RaceCar::DestroyIsRespawOff() {
    return destroyScript->IsRespawOff();
}
void RaceCar::DestroyRespaw() {
    destroyScript->Respaw();
}

} // namespace gf

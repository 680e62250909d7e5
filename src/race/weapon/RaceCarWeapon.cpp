/*
 * Builds the weapon engine that the settings ask for and runs it from trigger press to shot. The
 * base component adds one of three engines to its own node; the engine finds its car in Start()
 * and then moves between the statuses None, Prefire and Shoot. SetShot() takes presses and
 * releases, and UpdateEngine(), called from the shared Update(), counts the intervals and advances
 * the status. The continuous and flash engines fire from there, while the precision engine fires
 * straight from the release. Input arrives through the RaceCar methods at the end.
 */
#include "race/weapon/RaceCarWeapon.h"

#include "core/ambience/ParticleSwitches.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/util/ItemsPool.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "flow/tutorial/TutorialControls.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarTerrain.h"
#include "race/elements/RaceElementEmission.h"
#include "race/elements/RaceElementProjectile.h"
#include "race/util/RaceCarUtilities.h"
#include "race/weapon/RaceCarWeaponAutoAim.h"
#include "race/weapon/RaceCarWeaponMananger.h"
#include "race/weapon/RaceCarWeaponRotate.h"
#include "session/flow/RaceGame.h"

namespace gf {

GF_BEHAVIOUR(RaceCarWeaponBase);

namespace {

// A node without a race element counts as Object, a type for which ShootFire() does nothing.
RaceElementTypes RaceElementTypeOf(const Node& node) {
    auto* element = node.Get<RaceElement>();
    return element ? element->Type() : RaceElementTypes::Object;
}

/// A pooled projectile launched from a fire point; false when the pool has none free.
bool LaunchProjectile(Node* shootContainer, RaceCar& car, Vec2 position, float rotation, int damage,
                      int disableTerrainLayer, const Ref<Node>& carImpacts, const Ref<Node>& terrainImpacts) {
    auto* pool = shootContainer ? shootContainer->Get<ItemsPool>() : nullptr;
    if (!pool || !pool->IsAvailable()) return false;
    auto* projectile = dynamic_cast<RaceElementProjectile*>(pool->getObject());
    if (!projectile) return false;
    projectile->Setup(car, position, rotation, damage, disableTerrainLayer);
    projectile->carImpactContainer = carImpacts;
    projectile->terrainImpactContainer = terrainImpacts;
    return true;
}

} // namespace

RaceCarWeapon::RaceCarWeapon() = default;
RaceCarWeapon::~RaceCarWeapon() = default;

void RaceCarWeaponBase::Awake() {
    RaceCarWeapon* engine = nullptr;
    switch (settings.engineType) {
    case RaceCarWeaponEngineTypes::Continuous:
        engine = &node().Add<RaceCarWeaponContinuous>();
        break;
    case RaceCarWeaponEngineTypes::Flash:
        engine = &node().Add<RaceCarWeaponFlash>();
        break;
    case RaceCarWeaponEngineTypes::Precision:
        engine = &node().Add<RaceCarWeaponPrecision>();
        break;
    }
    // The settings arrive after Add(), so an engine's constructor cannot use them; Start() is
    // where they are first read.
    if (engine) engine->settings = settings;
}

int RaceCarWeapon::ShotDamage(const RaceCarSettingsWeapon& settings, const PlayerDataCar& car, bool localBot) {
    int value = RaceCarUtilities::CalculateLevelMaxValue(car.level.damage, settings.damage, car.attributes.damage);
    auto* race = RaceGame::race.Get();
    // Only local bots are weakened, and only while a race exists: a value of 50 becomes 40 in a
    // competitive race and 30 in a story race, and stays 50 in other modes.
    if (!localBot || !race) return value;
    if (race->GameMode == MatchmakingGameMode::RaceCompetitive) return RoundToInt(float(value) * 0.8f);
    if (race->GameMode == MatchmakingGameMode::RaceStory) return RoundToInt(float(value) * 0.6f);
    return value;
}

void RaceCarWeapon::Start() {
    // The weapon may sit at any depth below the car, so the search climbs from its own node to the
    // one tagged as the car's root.
    Node* carRoot = &node();
    while (carRoot && carRoot->tag != RaceGame::CAR_ROOT_TAG) carRoot = carRoot->Parent();
    if (carRoot) raceCarScript = carRoot->Get<RaceCar>();
    auto* car = raceCarScript.Get();
    if (!car) return;
    // Worked out once, here, and handed to each emission below and to each projectile at launch. A
    // car without a player deals 0.
    damage = car->player ? ShotDamage(settings, *car->player->car, car->IsLocalBot()) : 0;

    rotateScript = std::make_unique<RaceCarWeaponRotate>();
    rotateScript->raceCarScript = car;
    rotateScript->car = car->Car();
    rotateScript->fires = settings.fires;
    rotateScript->settings = settings;

    if (settings.autoAim) {
        auto& autoAim = node().Add<RaceCarWeaponAutoAim>();
        autoAim.Setup(*car, settings.baseAngle, settings.upAngle, settings.downAngle, settings.autoAimDistance);
        autoAimScript = &autoAim;
    }
    car->AnimationSetWeapon(settings.animator);

    Node* root = settings.containers.rootContainer.Get();
    Node* shoot = settings.containers.shootContainer.Get();
    // The first child of the shoot container decides the type for all fires. When this returns
    // early, `type` keeps the value it had.
    if (!root || !root->ActiveSelf() || !shoot || shoot->Children().empty()) return;
    type = RaceElementTypeOf(*shoot->Children().front());
    // Projectiles are taken from a pool at each shot; emissions stay at their fires, so they are
    // set up once here.
    if (type != RaceElementTypes::Emission) return;
    for (auto& fire : settings.fires) {
        Node* out = fire.fireOut.Get();
        // Fires without an emission are skipped, so `emissions` can be shorter than the list of
        // fires and its indices need not match.
        if (!out || out->Children().empty()) continue;
        auto* emission = out->Children().front()->Get<RaceElementEmission>();
        if (!emission) continue;
        emission->Setup(*car, damage);
        emission->carImpactContainer = settings.containers.carImpactContainer;
        emission->terrainImpactContainer = settings.containers.terrainImpactContainer;
        emissions.push_back(emission);
    }
}

bool RaceCarWeapon::CarDestroyed() const {
    auto* car = raceCarScript.Get();
    return car && car->DestroyIsDestroyed();
}

void RaceCarWeapon::Update() {
    auto* car = raceCarScript.Get();
    if (!car) return;
    // Checked before the engine step, so a continuous weapon stops at the finish without one more
    // shot.
    if (status != RaceCarWeaponStatus::None && car->StatisticsIsFinished()) DisableShoot();
    UpdateEngine();
    if (emissions.empty()) return;
    // Read after UpdateEngine(), so the emissions follow the status of this same frame.
    bool on = status == RaceCarWeaponStatus::Shoot;
    int disabled = RaceCarTerrain::GetDisableTerrainLayer(*car);
    for (auto& emission : emissions)
        if (auto* e = emission.Get()) e->Active(on, disabled);
}

void RaceCarWeapon::Shoot() {
    auto& fires = settings.fires;
    if (!fires.empty()) {
        if (settings.fireSameTime) {
            for (auto& fire : fires) ShootFire(fire);
        } else {
            // The index is kept between shots so that the fires take turns: with three of them it
            // runs 0, 1, 2, 0. An index beyond the end of the list starts over.
            if (startFireIndex >= int(fires.size())) startFireIndex = 0;
            ShootFire(fires[std::size_t(startFireIndex)]);
            startFireIndex = (startFireIndex + 1) % int(fires.size());
        }
    }
    for (auto& emission : emissions)
        if (auto* e = emission.Get()) e->Shoot();
    // One call costs one round, however many fires went off and even if the pool had no projectile
    // free.
    if (auto* car = raceCarScript.Get()) car->AmmunitionShoot();
}

void RaceCarWeapon::ShootFire(const RaceCarConfigurationsWeaponFire& fire) {
    auto* car = raceCarScript.Get();
    Node* aim = fire.aim.Get();
    if (!car || !aim) return;
    // Update() switches the emission itself on and Shoot() triggers it, so only the sound is left
    // to do here.
    if (type == RaceElementTypes::Emission) {
        car->SoundsShoot(false);
        return;
    }
    if (type != RaceElementTypes::Projectile) return;
    Node* out = fire.fireOut.Get();
    if (!out) return;
    auto& containers = settings.containers;
    // The projectile starts at the out node but takes its rotation from the aim node. A failed
    // launch plays no shot sound.
    if (!LaunchProjectile(containers.shootContainer.Get(), *car, Vec2(out->Position()), aim->Rotation(), damage,
                          RaceCarTerrain::GetDisableTerrainLayer(*car), containers.carImpactContainer,
                          containers.terrainImpactContainer))
        return;
    car->SoundsShoot(true);
}

void RaceCarWeapon::SetAnimation(bool active) {
    // An unchanged value does nothing, so a flash that must play again for a new shot needs false
    // before true, as the engines do.
    if (active == animationActive) return;
    animationActive = active;
    for (auto& fire : settings.fires)
        if (Node* out = fire.fireOut.Get())
            if (auto* flash = out->Get<FireAnimation>()) flash->SetAnimation(active);
}

// Deals with the sound alone; status and animation are left to the engines, which call this first
// in their own DisableShoot().
void RaceCarWeapon::DisableShoot() {
    if (type == RaceElementTypes::Emission)
        if (auto* car = raceCarScript.Get()) car->SoundsShootStop();
}

void RaceCarWeapon::SetShot(bool active) {
    if (!active) return;
    // A press uses up the flag, and a flash weapon on a local car cannot fire again until it is
    // set anew.
    controllerOut = false;
    if (auto* car = raceCarScript.Get(); car && car->IsMain()) AnimatorUtilities::ResetElement(NO_BULLETS_TAG);
}

void RaceCarWeapon::NoBullets() {
    auto* car = raceCarScript.Get();
    // The hint is for the main car only, and one that is still animating is not started again.
    if (!car || !car->IsMain() || !AnimatorUtilities::DOTweenAnimationIsOff(NO_BULLETS_TAG)) return;
    // In the tutorial race the gun is the lessons': with its control locked between them, an empty-gun hint
    // would only call out over a lesson about something else.
    if (auto* gate = TutorialControls::data.Get(); gate && !gate->shootActive) return;
    car->SoundsNoBullets();
    AnimatorUtilities::AnimateElement(NO_BULLETS_TAG, true);
}

void RaceCarWeapon::SetRotate(const GameControllerShootCurrent& shootAction) {
    // Rotation is ignored until Start() has made the helper. The auto-aim passed along is null
    // when the settings have it off.
    if (rotateScript) rotateScript->SetRotate(shootAction, autoAimScript.Get());
}

// --- Continuous: hold to fire after a wind-up ---

void RaceCarWeaponContinuous::SetShot(bool active) {
    if (!active) {
        DisableShoot();
        return;
    }
    RaceCarWeapon::SetShot(true);
    SetAnimation(false);
    status = RaceCarWeaponStatus::Prefire;
    if (auto* car = raceCarScript.Get()) car->SoundsPrefire();
    // Counts up from 0 during Prefire despite its name, so each press goes through the whole
    // wind-up again.
    timeToStartShoot = 0;
}

void RaceCarWeaponContinuous::DisableShoot() {
    RaceCarWeapon::DisableShoot();
    // Has to be read before the status is cleared below, or the wind-up sound would keep its cue
    // to stop from ever being given.
    if (status == RaceCarWeaponStatus::Prefire)
        if (auto* car = raceCarScript.Get()) car->SoundsPrefireOff();
    SetAnimation(false);
    status = RaceCarWeaponStatus::None;
}

void RaceCarWeaponContinuous::UpdateEngine() {
    float dt = Time::DeltaTime();
    shootDate -= dt;
    if (status == RaceCarWeaponStatus::Prefire) {
        timeToStartShoot += dt;
        if (IsReady()) {
            status = RaceCarWeaponStatus::Shoot;
            // Drops what is left of the last interval, so the first shot comes on the next frame;
            // the Shoot branch is not reached in this one.
            shootDate = 0;
        }
    } else if (status == RaceCarWeaponStatus::Shoot) {
        // Off on each frame and on again with a shot, so the flash restarts for every shot and
        // lasts until the next update.
        SetAnimation(false);
        if (shootDate <= 0) {
            SetAnimation(true);
            ShootElement();
            // Time past the interval is not carried over: at 0.1 s between shots and frames of
            // 0.04 s, a shot comes every third frame, 0.12 s apart.
            shootDate = settings.intervalBetweenShots;
        }
    }
}

// --- Flash: one shot per press ---

void RaceCarWeaponFlash::SetShot(bool active) {
    if (!active) {
        DisableShoot();
        return;
    }
    auto* car = raceCarScript.Get();
    bool ready = IsReady();
    // A networked press always counts: the other machine already decided it.
    if (ready && car && !car->IsLocal()) controllerOut = true;
    // A press fires only if the weapon is ready and `controllerOut` is set. If the flag is set but
    // the weapon is not ready, the press is used up without a shot; without the flag, shooting is
    // just switched off.
    if (ready && controllerOut) {
        status = RaceCarWeaponStatus::Shoot;
        shooted = false;
        SetAnimation(false);
        RaceCarWeapon::SetShot(true);
    } else if (controllerOut) {
        RaceCarWeapon::SetShot(true);
    } else {
        DisableShoot();
    }
}

void RaceCarWeaponFlash::DisableShoot() {
    RaceCarWeapon::DisableShoot();
    status = RaceCarWeaponStatus::None;
}

void RaceCarWeaponFlash::NoBullets() {
    if (!controllerOut) return;
    RaceCarWeapon::NoBullets();
    // Cleared after the hint, so further calls during the same press stay silent.
    controllerOut = false;
}

void RaceCarWeaponFlash::UpdateEngine() {
    shootDate -= Time::DeltaTime();
    // The status stays Shoot until something disables it, so `shooted` is what limits a press to
    // one shot.
    if (status == RaceCarWeaponStatus::Shoot && !shooted) {
        shootDate = settings.intervalBetweenShots;
        shooted = true;
        SetAnimation(true);
        ShootElement();
    }
}

// --- Precision: aim while held, fire on release ---

void RaceCarWeaponPrecision::SetShot(bool active) {
    if (active) {
        RaceCarWeapon::SetShot(true);
        status = RaceCarWeaponStatus::Prefire;
        return;
    }
    // A wrecked car must not reach DisableShoot(), which would fire the held shot.
    if (CarDestroyed()) {
        status = RaceCarWeaponStatus::None;
        return;
    }
    DisableShoot();
}

void RaceCarWeaponPrecision::DisableShoot() {
    RaceCarWeapon::DisableShoot();
    // Only a held aim has a shot to release, so calling this again fires nothing more.
    if (status != RaceCarWeaponStatus::Prefire) return;
    SetAnimation(false);
    shootDate = settings.intervalBetweenShots;
    // Leaves Prefire before firing; UpdateEngine() then turns Shoot back into None.
    status = RaceCarWeaponStatus::Shoot;
    SetAnimation(true);
    ShootElement();
}

void RaceCarWeaponPrecision::UpdateEngine() {
    shootDate -= Time::DeltaTime();
    // The shot of a release lasts one frame.
    if (status == RaceCarWeaponStatus::Shoot) status = RaceCarWeaponStatus::None;
}

} // namespace gf

namespace gf {

// --- RaceCar facade: weapon ---

void RaceCar::WeaponSetShot(bool active) {
    if (auto* weapon = weaponScript.Get()) weapon->SetShot(active);
}
bool RaceCar::WeaponCanShoot() {
    auto* weapon = weaponScript.Get();
    // A car without a weapon answers false here, as it does in WeaponIsReady().
    return weapon && weapon->CanShoot();
}
bool RaceCar::WeaponIsReady() {
    auto* weapon = weaponScript.Get();
    return weapon && weapon->IsReady();
}
void RaceCar::WeaponNoBullets() {
    if (auto* weapon = weaponScript.Get()) weapon->NoBullets();
}
void RaceCar::WeaponControllerOut(bool value) {
    if (auto* weapon = weaponScript.Get()) weapon->ControllerOut(value);
}
void RaceCar::WeaponSetRotate(const GameControllerShootCurrent& shootAction) {
    if (auto* weapon = weaponScript.Get()) weapon->SetRotate(shootAction);
}
RaceCarWeaponStatus RaceCar::WeaponGetStatus() {
    auto* weapon = weaponScript.Get();
    return weapon ? weapon->Status() : RaceCarWeaponStatus::None;
}
const std::vector<RaceCarConfigurationsWeaponFire>& RaceCar::WeaponFires() {
    // Callers must make sure that a weapon is fitted, here and in WeaponSettings(), since a
    // returned reference cannot stand for none.
    return weaponScript->Fires();
}
const RaceCarSettingsWeapon& RaceCar::WeaponSettings() {
    return weaponScript->Settings();
}
void RaceCar::WeaponUpdate() {
    // Takes over whatever weapon the manager returns; without a manager the current one stays.
    if (auto* manager = node().Get<RaceCarWeaponMananger>()) weaponScript = manager->UpdateWeapon();
}

} // namespace gf

/*
 * Picks a set of ground effects by surface tag and feeds it from the car's motion each frame.
 * AddPrefabs builds the sets, ActiveEffect hands one set to the three helpers for trails, bursts
 * and surface, and Update then drives the trails and bursts with speed, wheel contact and terrain
 * angle and places the surface anchor. A fixed tag blocks ordinary surface changes until it is
 * unset. A separate behaviour switches motor smoke by the shield fraction.
 */
#include "race/car/look/RaceCarEffectsTerrain.h"

#include "core/audio/AudioUtilities.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(RaceCarEffectsTerrain);
GF_BEHAVIOUR(RaceCarEffectsMotorDamaged);

namespace {

Ref<Node> Make(const std::string& prefab, Node* anchor) {
    // A missing name, anchor or template gives an empty reference instead of an error; the code
    // that takes these references checks for it.
    if (prefab.empty() || !anchor || !Content::Get().HasTemplate(prefab)) return {};
    return Ref<Node>(Content::Get().Instantiate(prefab, *anchor));
}

void PlayAll(Node& node) {
    node.ForEachInChildren<ParticleSystem>([](ParticleSystem& particles) { particles.Play(); }, true);
    AudioUtilities::PlayAudio(&node);
}

} // namespace

// --- Tyre trails ---

void RaceCarEffectsTerrainTires::Clear() {
    // The trails are stopped before the list forgets them, since their nodes live on in the effect
    // sets and would otherwise keep emitting.
    for (auto& trail : tireEffects)
        for (auto* particles : {trail.rightTireTrail.Get(), trail.leftTireTrail.Get()})
            if (particles) particles->Stop();
    tireEffects.clear();
}

void RaceCarEffectsTerrainTires::Add(const Ref<Node>& trail) {
    RaceCarEffectsTerrainTireParticle entry;
    // The first two systems are walked to, not gathered into a list: a car changes surface many times a race.
    if (trail)
        trail->ForEachInChildren<ParticleSystem>(
            [&](ParticleSystem& system) {
                if (!entry.rightTireTrail)
                    entry.rightTireTrail = system;
                else if (!entry.leftTireTrail)
                    entry.leftTireTrail = system;
            },
            true);
    // A trail with one system uses it for both sides.
    if (!entry.leftTireTrail) entry.leftTireTrail = entry.rightTireTrail;
    // An entry is added even for an empty trail, because Update matches entry i to wheel i and a
    // gap would shift the later wheels.
    tireEffects.push_back(entry);
}

Vec2 RaceCarEffectsTerrainTires::Lifetimes(float velocity) const {
    // A settings list shorter than two values reads as 0 for what is missing.
    auto at = [](const std::vector<float>& list, size_t i) { return i < list.size() ? list[i] : 0.0f; };
    Vec2 least{at(settings.minStartLifetime, 0), at(settings.minStartLifetime, 1)};
    if (velocity >= maxVelocity || maxVelocity <= 0) return least;
    Vec2 most{at(settings.maxStartLifetime, 0), at(settings.maxStartLifetime, 1)};
    // Blends from most at standstill to least at maxVelocity. With a range of 0.2 to 1.0 and a
    // quarter of maxVelocity, the result is 0.2 + 0.75 * 0.8 = 0.8. The test above also keeps a
    // zero maxVelocity out of the division.
    return least + (1 - velocity / maxVelocity) * (most - least);
}

void RaceCarEffectsTerrainTires::Update(const std::vector<bool>& wheelsInGround, float velocity, float terrainAngle,
                                        float seconds) {
    for (size_t i = 0; i < tireEffects.size(); ++i) {
        // A slow or airborne wheel is merely not fed; the second loop lets its trail run out.
        if (velocity <= RaceCarEffectsTerrain::MIN_VELOCITY || i >= wheelsInGround.size() || !wheelsInGround[i])
            continue;
        auto& trail = tireEffects[i];
        Vec2 lifetime = Lifetimes(velocity);
        for (auto* particles : {trail.rightTireTrail.Get(), trail.leftTireTrail.Get()})
            if (particles) {
                // Sorted because the two blended values may come in either order.
                particles->lifetime = {std::min(lifetime.x, lifetime.y), std::max(lifetime.x, lifetime.y)};
                particles->startRotation = Vec2(-terrainAngle);
            }
        trail.duration = settings.expiresSeconds;
        trail.active = true;
        for (auto* particles : {trail.rightTireTrail.Get(), trail.leftTireTrail.Get()})
            if (particles && !particles->IsEmitting()) particles->Play();
    }
    // The countdown also runs in the frame that fed the trail. With expiresSeconds 0.5 and frames
    // of 0.25, the fed frame leaves 0.25, the next leaves 0, and the one after that stops the
    // trail.
    for (auto& trail : tireEffects) {
        if (trail.active && trail.duration <= 0) {
            for (auto* particles : {trail.rightTireTrail.Get(), trail.leftTireTrail.Get()})
                if (particles) particles->Stop();
            trail.active = false;
        } else {
            trail.duration -= seconds;
        }
    }
}

// --- Landing bursts ---

void RaceCarEffectsTerrainExplosion::Add(const Ref<Node>& burst, const RaceCarSettingsEffectsTerrainExplosion& window) {
    // Starts unarmed, so a set chosen while the car is already on the ground doesn't burst until
    // the car has been in the air.
    if (burst) explosionEffects.push_back({window, burst, false});
}

float RaceCarEffectsTerrainExplosion::ImpactSpeed(float velocity, float direction, float terrainAngle) {
    // The part of the motion perpendicular to the ground, positive when heading into it. Speed 10
    // at -30 degrees over flat ground gives 5; motion parallel to the slope gives 0.
    return -(velocity * std::sin(glm::radians(direction - terrainAngle)));
}

void RaceCarEffectsTerrainExplosion::Update(bool anyWheelInGround, float velocity, float impactSpeed, Vec2 spot,
                                            float terrainAngle) {
    if (!anyWheelInGround) {
        for (auto& burst : explosionEffects) burst.canShowed = true;
        return;
    }
    if (velocity <= RaceCarEffectsTerrain::MIN_VELOCITY) return;
    for (auto& burst : explosionEffects) {
        if (!burst.canShowed || !burst.particle) continue;
        // A burst outside its window is passed over without being disarmed, and both bounds count
        // as inside.
        if (impactSpeed < burst.settings.minVelocity || impactSpeed > burst.settings.maxVelocity) continue;
        burst.particle->SetPosition(spot);
        // Turned a quarter from the slope: flat ground gives 90 degrees, a slope of 20 gives 110.
        burst.particle->SetRotation(terrainAngle + 90);
        PlayAll(*burst.particle);
        burst.canShowed = false;
    }
}

// --- Surface ---

void RaceCarEffectsTerrainSurface::Stop() {
    if (surfaceEffect) surfaceEffect->Stop();
    surfaceEffect = {};
}

void RaceCarEffectsTerrainSurface::Start(const Ref<Node>& surface, float height) {
    // Stored before the check, because RaceCarEffectsTerrain::Update places the surface anchor by
    // it whether or not an effect exists.
    yPosition = height;
    if (!surface) return;
    surfaceEffect = surface->GetInChildren<ParticleSystem>(true);
    if (surfaceEffect) surfaceEffect->Play();
}

// --- RaceCarEffectsTerrain ---

void RaceCarEffectsTerrain::Awake() {
    if (Node* parent = node().Parent()) raceCarScript = parent->Get<RaceCar>();
    body = node().Get<Rigidbody>();
    if (raceCarScript) settings = raceCarScript->settings.effects.terrain;
    // The trail helper works on its own copies, so they have to be filled here before the first
    // Update.
    tiresScript.maxVelocity = settings.maxVelocity;
    tiresScript.settings = settings.tire;
}

// Needs the car found in Awake. Sets are appended, and where two share a tag ActiveEffect uses the
// first.
void RaceCarEffectsTerrain::AddPrefabs(const std::vector<RaceGameConfigurationsCarTerrainEffect>& list) {
    auto& wheels = raceCarScript->configurations.wheels;
    for (auto& source : list) {
        if (!source.active) continue;
        RaceCarTerrainEffectSet set;
        set.tag = source.tag;
        // Trail names beyond the car's wheel anchors are ignored.
        size_t count = std::min(source.wheelTires.size(), wheels.effectTiresTerrain.size());
        for (size_t i = 0; i < count; ++i)
            set.wheelTires.push_back(Make(source.wheelTires[i], wheels.effectTiresTerrain[i].Get()));
        set.smallExplosion = Make(source.smallExplosion, wheels.effectExplosionTerrain.Get());
        set.bigExplosion = Make(source.bigExplosion, wheels.effectExplosionTerrain.Get());
        set.surface = Make(source.surface, wheels.effectSurface.Get());
        effects.push_back(std::move(set));
    }
}

void RaceCarEffectsTerrain::ActiveEffect(const std::string& tag, Vec2 position) {
    // Returning on an unchanged tag matters: going on would restart the effects and disarm the
    // bursts at every repeated report of the same surface.
    if (!fixedTag.empty() || tag == currentEffectTag) return;
    explosionScript.Clear();
    tiresScript.Clear();
    surfaceScript.Stop();
    auto found = std::find_if(effects.begin(), effects.end(), [&](auto& set) { return set.tag == tag; });
    if (found != effects.end()) {
        explosionScript.Add(found->smallExplosion, settings.smallImpact);
        explosionScript.Add(found->bigExplosion, settings.bigImpact);
        surfaceScript.Start(found->surface, position.y);
        for (auto& trail : found->wheelTires) tiresScript.Add(trail);
    }
    // An unknown tag is recorded too. It leaves the car with no ground effects, and repeating it
    // costs nothing.
    currentEffectTag = tag;
}

void RaceCarEffectsTerrain::SetFixedEffect(const std::string& tag, Vec2 position) {
    // When one zone takes over from another the current tag is the fixed one, so lastTag keeps the
    // surface from before both. From "road" into "water" and then "mud", lastTag stays "road";
    // leaving "water" is ignored, and leaving "mud" brings "road" back.
    if (currentEffectTag != fixedTag) lastTag = currentEffectTag;
    // Cleared first, as ActiveEffect refuses to act while a fixed tag is set.
    fixedTag.clear();
    ActiveEffect(tag, position);
    fixedTag = tag;
}

void RaceCarEffectsTerrain::UnsetFixedEffect(const std::string& tag) {
    if (tag != fixedTag) return;
    fixedTag.clear();
    ActiveEffect(lastTag, {0, 0});
}

void RaceCarEffectsTerrain::RemoveEffects() {
    Behaviour::Destroy(*this);
}

void RaceCarEffectsTerrain::Update() {
    if (!raceCarScript) return;
    RaceCar& car = *raceCarScript;
    const auto& wheelsInGround = car.TerrainIsWheelsInGround();
    float velocity = car.MotorGetVelocity();
    float terrainAngle = car.PositionGetTerrainRotation();
    tiresScript.Update(wheelsInGround, velocity, terrainAngle, Time::DeltaTime());

    auto grounded = std::find(wheelsInGround.begin(), wheelsInGround.end(), true);
    Vec2 spot = car.PositionGetTerrainPosition();
    auto& anchors = car.configurations.wheels.effectTiresTerrain;
    // Bursts play at the first grounded wheel's anchor, or at the terrain position when that wheel
    // has none.
    if (grounded != wheelsInGround.end())
        if (size_t i = size_t(grounded - wheelsInGround.begin()); i < anchors.size() && anchors[i])
            spot = Vec2(anchors[i]->Position());
    float direction = 0;
    if (body) {
        Vec2 v = body->Velocity();
        direction = glm::degrees(std::atan2(v.y, v.x));
    }
    explosionScript.Update(grounded != wheelsInGround.end(), velocity,
                           RaceCarEffectsTerrainExplosion::ImpactSpeed(velocity, direction, terrainAngle), spot,
                           terrainAngle);

    if (Node* anchor = car.configurations.wheels.effectSurface.Get()) {
        // The anchor follows the car sideways but keeps the zone's height, and its rotation is
        // zeroed so the effect stays level when the car tilts.
        anchor->SetPosition(Vec2(node().Position().x, surfaceScript.yPosition));
        anchor->SetRotation(0);
    }
}

// --- RaceCarEffectsMotorDamaged ---

void RaceCarEffectsMotorDamaged::Awake() {
    if (Node* parent = node().Parent()) raceCarScript = parent->Get<RaceCar>();
    if (!raceCarScript) return;
    settings = raceCarScript->settings.effects.motorDamaged;
    if (Node* smoke = raceCarScript->configurations.effects.motorDamaged.Get())
        effect = smoke->GetInChildren<ParticleSystem>(true);
}

void RaceCarEffectsMotorDamaged::Update() {
    if (raceCarScript) UpdateShield(raceCarScript->ProgressStatusShield().current);
}

void RaceCarEffectsMotorDamaged::UpdateShield(float shieldFraction) {
    bool smoking = shieldFraction <= settings.valueToActive;
    if (smoking == active) return;
    // Set before the effect is checked, so IsActive follows the shield even on a car without a
    // smoke system.
    active = smoking;
    if (!effect) return;
    if (active)
        effect->Play();
    else
        effect->Stop();
}

// --- Facade ---

void RaceCar::EffectsTerrainAddPrefabs(const std::vector<RaceGameConfigurationsCarTerrainEffect>& effects) {
    effectsTerrainScript->AddPrefabs(effects);
}
void RaceCar::EffectsTerrainRemove() {
    effectsTerrainScript->RemoveEffects();
}
void RaceCar::EffectsActiveEffect(const std::string& tag) {
    // Passes height 0 for the surface effect; EffectsSetFixedEffect is the way to give a real one.
    effectsTerrainScript->ActiveEffect(tag, {0, 0});
}
void RaceCar::EffectsSetFixedEffect(const std::string& tag, Vec2 position) {
    effectsTerrainScript->SetFixedEffect(tag, position);
}
void RaceCar::EffectsUnsetFixedEffect(const std::string& tag) {
    effectsTerrainScript->UnsetFixedEffect(tag);
}

} // namespace gf

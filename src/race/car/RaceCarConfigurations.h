#pragma once
// The authored references of a car template, from its root.

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Node.h"

#include <vector>

namespace gf {

class ParticleSystem;

struct RaceCarConfigurationsWheels {
    /// Each with a rigid body and a circle collider: the first is the front wheel, the second the back.
    std::vector<Ref<Node>> objects;
    std::vector<Ref<Node>> visuals;
    std::vector<Ref<Node>> effectTiresTerrain;
    Ref<Node> effectExplosionTerrain;
    Ref<Node> effectSurface;
    FIELDS(objects, visuals, effectTiresTerrain, effectExplosionTerrain, effectSurface)
};

/// Where the HUD hangs its markers over the car.
struct RaceCarConfigurationsInterfacePosition {
    Ref<Node> indicator;
    Ref<Node> informationShield;
    FIELDS(indicator, informationShield)
};

struct RaceCarConfigurationsTriggers {
    /// The sensor around the body, and the one on the roof; both two levels below the root.
    Ref<Node> body;
    Ref<Node> suicide;
    FIELDS(body, suicide)
};

struct RaceCarConfigurationsSoundClips {
    /// The model's voice in the garage.
    AudioClip menu;
    FIELDS(menu)
};

struct RaceCarConfigurationsEffects {
    Ref<Node> motorDamaged;
    Ref<Node> hacked;
    Ref<Node> burned;
    FIELDS(motorDamaged, hacked, burned)
};

struct RaceCarConfigurations {
    /// The body object: a direct child of the root with the rigid body and wheel joints.
    Ref<Node> car;
    Ref<Node> body;
    Ref<Node> pole;
    Ref<Node> skill;
    Ref<Node> sounds;
    Ref<Node> shadow;
    Ref<Node> center;
    Ref<Node> weapon;
    Ref<Node> itemsData;
    RaceCarConfigurationsWheels wheels;
    RaceCarConfigurationsInterfacePosition interfacePosition;
    RaceCarConfigurationsTriggers triggers;
    RaceCarConfigurationsSoundClips soundClips;
    RaceCarConfigurationsEffects effects;
    FIELDS(car, body, pole, skill, sounds, shadow, center, weapon, itemsData, wheels, interfacePosition, triggers,
           soundClips, effects)
};

} // namespace gf

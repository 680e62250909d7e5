#pragma once
// The kinds of race element, the states of their bodies, and the record a contact turns into.

#include "engine/content/Fields.h"
#include "engine/scene/Node.h"

namespace gf {

/// Object: a track object. Projectile and Emission: what weapons fire.
enum class RaceElementTypes { Object = 0, Projectile = 1, Emission = 2 };

/// Destroying: the body is gone but the element still lives, e.g. while its explosion plays.
enum class RaceElementStatus { Active = 0, Destroying = 1, Destroyed = 2 };

enum class RaceElementTargetTypes { Car = 0, Object = 1, Terrain = 2, Shoot = 3 };

enum class RaceElementnImpactTypes { Car = 0, Terrain = 1 };

/// One contact, classified.
struct RaceElementTarget {
    RaceElementTargetTypes type = RaceElementTargetTypes::Terrain;
    /// The contact was a trigger overlap.
    bool isTrigger = false;
    /// The car root or the race object; none for terrain and shots.
    Ref<Node> gameObject;
    /// Share of the element's damage: 1 for a direct hit on a car or object, 0 for terrain and shots, less
    /// by distance for explosions.
    float damagePercentage = 0;
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceElementTypes, Object, Projectile, Emission);
GF_ENUM_NAMES(gf::RaceElementStatus, Active, Destroying, Destroyed);
GF_ENUM_NAMES(gf::RaceElementTargetTypes, Car, Object, Terrain, Shoot);
GF_ENUM_NAMES(gf::RaceElementnImpactTypes, Car, Terrain);

/*
 * Registers the race point classes as behaviours and settles a point's kind in Awake, so a Type()
 * read before that can still show the value from content.
 */
#include "race/track/TerrainTrigger.h"

#include "engine/content/Registry.h"
#include "engine/physics/Collider.h"

namespace gf {

GF_BEHAVIOUR_SEVERAL(TerrainTrigger);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerRespaw);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerTerrain);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerFinished);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerWeapon);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerAlmostThere);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerSuicide);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerDamage);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerMotor);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerAirDensity);
GF_BEHAVIOUR_SEVERAL(TerrainTriggerTerrainEffect);

// A plain TerrainTrigger has no fixedType and keeps the `type` its content gave it.
void TerrainTrigger::Awake() {
    // Content may set `type` on a subclass too; the class decides.
    if (fixedType) type = *fixedType;
}

} // namespace gf

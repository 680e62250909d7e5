/*
 * Registers a waypoint that holds authored values and has no logic.
 */
#include "core/ambience/PatrolWaypoint.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(PatrolWaypoint);

} // namespace gf

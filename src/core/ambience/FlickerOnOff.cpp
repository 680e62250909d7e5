/*
 * Registers a marker behaviour that has no fields or logic.
 */
#include "core/ambience/FlickerOnOff.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(FlickerOnOff);

} // namespace gf

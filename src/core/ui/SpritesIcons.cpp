/*
 * Registers the three icon lists, whose lookup and lifetime handling sit in the header's template.
 */
#include "core/ui/SpritesIcons.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(SpritesCarSpeedometerIcons);
GF_BEHAVIOUR(SpritesCharacterIcons);
GF_BEHAVIOUR(SpritesProfileIcons);

} // namespace gf

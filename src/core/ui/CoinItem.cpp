/*
 * Registers the pooled coin, whose behaviour is all in its header.
 */
#include "core/ui/CoinItem.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(CoinItem);

} // namespace gf

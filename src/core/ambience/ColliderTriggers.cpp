/*
 * Passes trigger entries on to the callback, and ignores them while none is set.
 */
#include "core/ambience/ColliderTriggers.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(ColliderTriggers);

void ColliderTriggers::OnTriggerEnter(Collider& other) {
    if (callback) callback(other);
}

} // namespace gf

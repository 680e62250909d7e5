#pragma once
// Game-server requests of the realtime connection.

#include "engine/tasks/Task.h"

namespace gf {

struct PhotonRequests {
    /// Stores the room service's region in the profile when it differs; failures change nothing.
    static Task<> UpdateRegion();
};

} // namespace gf

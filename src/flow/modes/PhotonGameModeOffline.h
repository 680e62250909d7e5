#pragma once
// The waits of an offline start, the same for every mode: the race scene, the car roll-call, the counter.

#include "engine/tasks/Task.h"

namespace gf {

struct PhotonGameModeOffline {
    /// Until a race scene's director exists; the caller clears the last one before loading.
    static Task<> WaitSceneLoad();
    /// Until the cars' presentation panel has gone.
    static Task<> WaitRacePresentation();
    /// The race countdown: 3.7 s of game time.
    static Task<> WaitRaceCounter();
};

} // namespace gf

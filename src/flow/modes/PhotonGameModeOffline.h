#pragma once
// The steps of an offline start. The waits and the intro are the same for every mode; each mode family
// fills its own grid.

#include "engine/tasks/Task.h"

#include <memory>
#include <vector>

namespace gf {

struct PlayerDataCar;

struct PhotonGameModeOffline {
    /// Until a race scene's director exists; the caller clears the last one before loading.
    static Task<> WaitSceneLoad();
    /// Until the cars' presentation panel has gone.
    static Task<> WaitRacePresentation();
    /// The race countdown: 3.7 s of game time.
    static Task<> WaitRaceCounter();
    /// The roll-call, the countdown and the start, at the race's time scale.
    static Task<> PresentAndStart(float timeScale);
};

/// A competitive race against bots: the player at a random slot, random cars in the others.
struct PhotonGameModeRaceCompetitiveOffline : PhotonGameModeOffline {
    static void CreateCars(int totalBots);
};

/// A story stage: the stage's bots in its order, the player last.
struct PhotonGameModeRaceStoryOffline : PhotonGameModeOffline {
    static void CreateCars(const std::vector<std::shared_ptr<PlayerDataCar>>& raceBots, int chapter, int stage);
    /// The first bot's seed; the others grow from it.
    static int BotSeed(int chapter, int stage) { return stage * 3 + chapter * 4; }
};

} // namespace gf

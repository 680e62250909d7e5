#pragma once
// The game modes' shared car spawning and scene checks. The race director must be set up for the grid
// (RaceGame::Setup) before any car is added.

#include "core/data/records/PlayerData.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class Node;
class Scene;

struct PhotonGameModeUtilities {
    /// The car template of a car tag.
    static std::string GetPrefabgCarPath(const std::string& carTag);
    /// `totalBots` car templates drawn independently from the catalogue (repeats allowed); empty without
    /// a data store.
    static std::vector<std::string> GenerateRandomBotsPath(int totalBots);
    /// The player's car at `index`, or at a slot drawn from 0 to `totalBots` when it is -1; returns the slot.
    static int CreateOfflineMainCar(int totalBots, int index);
    /// `total` random bots in every slot the player does not hold.
    static void CreateOfflineBotsCar(int total, int mainCarIndex, bool botsNames);
    /// The stage's own bots in order around the player's slot; bot i's look follows seed + 7 (1 + ... + i).
    static void CreateStoryBotsCar(const std::vector<std::shared_ptr<PlayerDataCar>>& bots, int mainCarIndex, int seed);
    /// The seed that bot `i` of a story grid is dressed by.
    static int StoryBotSeed(int seed, int i) { return seed + 7 * i * (i + 1) / 2; }
    /// The player's car made through the room at a grid slot; every machine gets a copy.
    static void CreateOnlineMainCar(int slot);
    /// `total` random bots made through the room from `startSlot` on, simulated here.
    static void CreateOnlineBotsCar(int total, int startSlot);
    /// True when the loaded scene is the named race scene; otherwise the connection-lost screen is raised.
    static bool CheckScene(const Scene& scene, const std::string& sceneName);
    /// True when the race scene is part of the game; otherwise the connection-lost screen is raised.
    static bool ExistScene(const std::string& sceneName);

    /// The overlay up, with the "data" loading bar when asked; ends once they are.
    static Task<> ShowOverlay(bool withLoading);
    /// Starts the change of scene; ends once the loader has it in hand, not when the scene is in.
    static Task<> LoadScene(std::string sceneName, std::string message);

private:
    static Node& CreateCar(const std::string& path);
};

} // namespace gf

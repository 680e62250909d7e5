/*
 * Puts the cars of a race on their grid slots and guards the change to a race scene. Offline and
 * story cars are instantiated, set up and added to the race in one go, while online cars are only
 * requested from PhotonController and get their slot in a callback once the room has made them.
 * The offline main car comes first, because the bot functions number their slots around the one it
 * returns.
 */
#include "flow/modes/PhotonGameModeUtilities.h"

#include "core/data/DataController.h"
#include "flow/online/PhotonController.h"
#include "flow/presentation/Presentation.h"
#include "flow/presentation/PresentationUtilities.h"
#include "flow/scenes/SceneLoader.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "session/flow/RaceGame.h"
#include "session/players/PlayerController.h"

#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/scene/Scene.h"

namespace gf {

std::string PhotonGameModeUtilities::GetPrefabgCarPath(const std::string& carTag) {
    return "GameObjects/Cars/" + carTag;
}

std::vector<std::string> PhotonGameModeUtilities::GenerateRandomBotsPath(int totalBots) {
    auto* data = DataController::data.Get();
    // An empty catalogue has to stop here, since the draw below needs at least one car to index.
    if (!data || !data->settings || data->settings->cars.empty()) return {};
    const auto& cars = data->settings->cars;
    std::vector<std::string> paths;
    for (int i = 0; i < totalBots; ++i)
        paths.push_back(GetPrefabgCarPath(cars[std::size_t(Random::Global().Range(0, int(cars.size())))].tag));
    return paths;
}

Node& PhotonGameModeUtilities::CreateCar(const std::string& path) {
    auto& race = RaceGame::race.Require();
    auto car = Content::Get().Instantiate(path);
    // The template's own position and rotation are cleared before the car enters the scene, so
    // cars of different templates start from the same pose.
    car->localPosition = Vec3(0, 0, 0);
    car->localRotation = 0;
    // The node is moved into the race's scene, and the reference returned is to the node held
    // there.
    return race.node().GetScene()->AddRoot(std::move(car));
}

int PhotonGameModeUtilities::CreateOfflineMainCar(int totalBots, int index) {
    // The upper bound is not drawn itself: with 5 bots, Range(0, 6) gives a slot from 0 to 5, one
    // for each of the six cars.
    int slot = index == -1 ? Random::Global().Range(0, totalBots + 1) : index;
    auto player = PlayerController::playerController.Require().playerData;
    // The record supplies the template tag, the node name and the setup below, so nothing is
    // spawned without it.
    if (!player) throw std::logic_error("the player's race record is not built: the profile is not loaded");
    Node& car = CreateCar(GetPrefabgCarPath(player->car->tag));
    car.name = player->user->username;
    car.Get<RaceCar>()->Setup(RaceCar::Types::Main, player, slot);
    RaceGame::race.Require().AddCar(car, slot);
    return slot;
}

void PhotonGameModeUtilities::CreateOfflineBotsCar(int total, int mainCarIndex, bool botsNames) {
    auto paths = GenerateRandomBotsPath(total);
    auto& settings = *DataController::data.Require().settings;
    auto& players = PlayerController::playerController.Require();
    // Counts the paths rather than total, because an empty catalogue yields no paths at all.
    for (int i = 0; i < int(paths.size()); ++i) {
        Node& car = CreateCar(paths[std::size_t(i)]);
        auto* raceCar = car.Get<RaceCar>();
        // The bot is built from the settings carried by the new car, so the car has to be
        // instantiated first.
        auto bot = players.CreateRaceGameBot(raceCar->settings.tag, settings, raceCar, false, botsNames);
        car.name = bot->user->username;
        // Skips the player's slot: with mainCarIndex 2, bots 0 and 1 take slots 0 and 1, and bots
        // 2 and 3 take slots 3 and 4.
        int slot = i < mainCarIndex ? i : i + 1;
        raceCar->Setup(RaceCar::Types::LocalBot, bot, slot);
        RaceGame::race.Require().AddCar(car, slot);
    }
}

void PhotonGameModeUtilities::CreateStoryBotsCar(const std::vector<std::shared_ptr<PlayerDataCar>>& bots,
                                                 int mainCarIndex, int seed) {
    for (int i = 0; i < int(bots.size()); ++i) {
        Node& car = CreateCar(GetPrefabgCarPath(bots[std::size_t(i)]->tag));
        auto* raceCar = car.Get<RaceCar>();
        int slot = i < mainCarIndex ? i : i + 1;
        // The growing step gives each bot its own seed: from seed 100, bots 0 to 3 get 100, 107,
        // 121 and 142. The same seed and order give the same seeds again.
        auto bot = PlayerController::CreateStoryBot(raceCar, bots[std::size_t(i)], slot, StoryBotSeed(seed, i));
        car.name = bot->user->username;
        raceCar->Setup(RaceCar::Types::LocalBot, bot, slot);
        RaceGame::race.Require().AddCar(car, slot);
    }
}

void PhotonGameModeUtilities::CreateOnlineMainCar(int slot) {
    auto* players = PlayerController::playerController.Get();
    auto* controller = PhotonController::Instance.Get();
    // Unlike the offline version, a missing record or controller makes this return quietly with no
    // car.
    if (!players || !players->playerData || !controller) return;
    controller->Instantiate(GetPrefabgCarPath(players->playerData->car->tag), [slot](Node& car) {
        // Runs later, when the room's creation event is handled, so the slot is captured by value.
        if (auto* sync = car.Get<RaceCarSync>()) sync->Setup(slot, RaceCar::Types::Main);
    });
}

void PhotonGameModeUtilities::CreateOnlineBotsCar(int total, int startSlot) {
    auto* controller = PhotonController::Instance.Get();
    if (!controller) return;
    auto paths = GenerateRandomBotsPath(total);
    for (int i = 0; i < int(paths.size()); ++i)
        controller->Instantiate(paths[std::size_t(i)], [slot = startSlot + i](Node& car) {
            // Slots run on without a gap for the player: startSlot 2 with three bots gives 2, 3
            // and 4. The caller has to choose a start that leaves the taken slots alone.
            if (auto* sync = car.Get<RaceCarSync>()) sync->Setup(slot, RaceCar::Types::LocalBot);
        });
}

bool PhotonGameModeUtilities::CheckScene(const Scene& scene, const std::string& sceneName) {
    int index = SceneLoader::RaceMapIndex(sceneName);
    // An unknown name gives -1 and is ruled out first, so it cannot match a scene whose own index
    // is -1.
    if (index != -1 && scene.Index() == index) return true;
    // The screen is raised without being waited for; the caller gets its false at once.
    PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
    return false;
}

bool PhotonGameModeUtilities::ExistScene(const std::string& sceneName) {
    if (SceneLoader::RaceMapIndex(sceneName) != -1) return true;
    PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
    return false;
}

Task<> PhotonGameModeUtilities::ShowOverlay(bool withLoading) {
    auto* overlay = Presentation::data.Get();
    if (!overlay) co_return;
    co_await overlay->SetPresentation(true);
    // The singleton is read again because the overlay may have gone while the wait above was
    // running.
    if (withLoading && Presentation::data) co_await Presentation::data->ActiveLoading("data");
}

// Both strings are taken by value, so the coroutine owns them for as long as it is suspended.
Task<> PhotonGameModeUtilities::LoadScene(std::string sceneName, std::string message) {
    auto& loader = SceneLoader::loader.Require();
    co_await loader.LoadScene(std::move(sceneName), std::move(message));
}

} // namespace gf

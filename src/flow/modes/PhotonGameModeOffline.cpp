/*
 * Supplies the shared waits and the intro sequence of an offline race, and fills the grid for
 * competitive and story races. The caller loads the scene, waits for it, sets the race up and
 * creates the cars before it calls PresentAndStart.
 */
#include "flow/modes/PhotonGameModeOffline.h"

#include "core/data/DataController.h"
#include "flow/modes/PhotonGameModeUtilities.h"
#include "flow/scenes/SceneLoader.h"
#include "race/util/GameTime.h"
#include "session/flow/RaceGame.h"
#include "session/hud/intro/GameInterfaceCarsPresentation.h"

namespace gf {

Task<> PhotonGameModeOffline::WaitSceneLoad() {
    co_await WaitUntil([] { return SceneLoader::IsRaceScene(); });
}

Task<> PhotonGameModeOffline::WaitRacePresentation() {
    // With no panel present this ends at once, so the presentation has to be started first.
    co_await WaitUntil([] { return !GameInterfaceCarsPresentation::data; });
}

Task<> PhotonGameModeOffline::WaitRaceCounter() {
    co_await Seconds(RaceGame::COUNTER_TIME);
}

Task<> PhotonGameModeOffline::PresentAndStart(float timeScale) {
    RaceGame::race->StartCarPresentation();
    co_await WaitRacePresentation();
    // A system screen may have torn the race down meanwhile.
    if (!RaceGame::race) co_return;
    RaceGame::race->StartRaceCounter();
    co_await WaitRaceCounter();
    if (!RaceGame::race) co_return;
    // Set after the countdown, so the countdown does not run at the race's scale.
    GameTime::UpdateGameTimeScale(timeScale);
    RaceGame::race->StartRace();
}

void PhotonGameModeRaceCompetitiveOffline::CreateCars(int totalBots) {
    if (auto* data = DataController::data.Get()) data->UpdatePlayer();
    // The player is placed first, and the returned slot tells the bot set-up which one is taken.
    int slot = PhotonGameModeUtilities::CreateOfflineMainCar(totalBots, -1);
    PhotonGameModeUtilities::CreateOfflineBotsCar(totalBots, slot, false);
}

void PhotonGameModeRaceStoryOffline::CreateCars(const std::vector<std::shared_ptr<PlayerDataCar>>& raceBots,
                                                int chapter, int stage) {
    if (auto* data = DataController::data.Get()) data->UpdatePlayer();
    int bots = int(raceBots.size());
    // With 5 bots the player asks for slot 5, behind the bots in 0 to 4.
    int slot = PhotonGameModeUtilities::CreateOfflineMainCar(bots, bots);
    // Chapter 2, stage 3 gives the seed 3 * 3 + 2 * 4 = 17.
    PhotonGameModeUtilities::CreateStoryBotsCar(raceBots, slot, BotSeed(chapter, stage));
}

} // namespace gf

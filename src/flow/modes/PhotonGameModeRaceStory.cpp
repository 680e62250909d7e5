/*
 * Runs a story stage offline, from its setup to the report of its result. Setup copies the stage
 * into the mode, OfflineStart loads the scene and builds the grid, and FinishRace reports a
 * victory or defeat and applies the reply to the player's data. GiveUp and Restart both go through
 * FinishRace as a defeat. Status and reportRunning together keep a started race to one report.
 */
#include "flow/modes/PhotonGameModeRaceStory.h"

#include "core/audio/SoundtrackManager.h"
#include "core/data/DataController.h"
#include "flow/modes/PhotonGameModeOffline.h"
#include "flow/modes/PhotonGameModeRaceStoryRequests.h"
#include "flow/modes/PhotonGameModeUtilities.h"
#include "flow/presentation/Presentation.h"
#include "flow/scenes/SceneLoader.h"
#include "race/util/GameTime.h"
#include "session/flow/RaceGame.h"

namespace gf {

bool PhotonGameModeRaceStoryLogic::CheckObjective(const StoryObjective& objective,
                                                  const RaceCarStatistics& statistics) {
    using T = StoryObjective::Task;
    switch (objective.objective) {
    case T::None:
        return true;
    case T::Flips:
        return statistics.flips >= objective.qtd;
    case T::Kills:
        return statistics.kills >= objective.qtd;
    case T::Damage:
        return statistics.damage >= objective.qtd;
    // Time is an upper limit while the other goals are minimums: with a qtd of 90, a race of 89.5
    // passes and one of 90.2 fails.
    case T::Time:
        return statistics.raceTime <= double(objective.qtd);
    }
    return false;
}

void PhotonGameModeRaceStoryLogic::CheckObjectives(std::vector<StoryRaceObjective>& objectives,
                                                   const RaceCarStatistics& statistics) {
    // Each flag is overwritten on every check, so a result from an earlier attempt does not carry
    // over.
    for (auto& entry : objectives) entry.completed = CheckObjective(entry.objective, statistics);
}

PhotonGameModeRaceStory::PhotonGameModeRaceStory() {
    Tutorial = false;
    Online = false;
    Offline = true;
    SecondsToShow = 2;
}

void PhotonGameModeRaceStory::Setup(std::shared_ptr<StorySceneData> stage) {
    Status = GameModeStatus::None;
    // A null stage becomes an empty one, so the rest of Setup can read sceneData without checks.
    sceneData = stage ? std::move(stage) : std::make_shared<StorySceneData>();
    raceBots = sceneData->bots;
    Objectives.clear();
    for (const auto& objective : sceneData->objectives) Objectives.push_back({objective, false});
    BossName.clear();
    // The first boss in the list gives the name; without a boss it stays empty.
    for (const auto& bot : raceBots)
        if (bot && bot->isBoss) {
            BossName = bot->tag;
            break;
        }
    UserData = sceneData->userData;
    RaceResult = nullptr;
    GasCost = sceneData->gasCost;
    RaceInfo = std::make_shared<RaceData>(RaceData{1, sceneData->scene, sceneData->track, sceneData->modifiers, false});
}

Task<> PhotonGameModeRaceStory::OfflineStart() {
    // Leaving Finished here lets a restarted race be reported again without a new Setup.
    Status = GameModeStatus::Started;
    if (SoundtrackManager::soundtrack) SoundtrackManager::soundtrack->StopMusic();
    co_await PhotonGameModeUtilities::ShowOverlay(false);
    // A stage whose scene is not in the game fails as a competitive race does: the connection-lost screen.
    if (!sceneData || !RaceInfo || !PhotonGameModeUtilities::ExistScene(RaceInfo->scene)) co_return;

    // A restart reloads the stage from inside its own race: the old director must not pass for the new one.
    RaceGame::CleanInstance();
    co_await PhotonGameModeUtilities::LoadScene(RaceInfo->scene, "");
    co_await PhotonGameModeRaceStoryOffline::WaitSceneLoad();
    // The wait must come first, as this line uses the loaded scene's race directly. The extra one
    // is the player's car: 5 bots make a grid of 6.
    RaceGame::race->Setup(MatchmakingGameMode::RaceStory, RaceGameMode::Offline, int(raceBots.size()) + 1);
    PhotonGameModeRaceStoryOffline::CreateCars(raceBots, sceneData->chapter, sceneData->stage);
    co_await PhotonGameModeRaceStoryOffline::PresentAndStart(sceneData->timeScale);
}

Task<> PhotonGameModeRaceStory::FinishRace(bool completed, RaceCarStatistics statistics) {
    // One report per started race, also while the first is still on its way (a give-up runs the game on).
    if (Status == GameModeStatus::Finished || !sceneData || !reportRunning.expired()) co_return;
    // Held by this report alone, so it lapses however the report ends.
    auto running = std::make_shared<bool>(true);
    reportRunning = running;
    RaceResult = nullptr;
    PhotonGameModeRaceStoryLogic::CheckObjectives(Objectives, statistics);
    auto* data = DataController::data.Get();
    if (completed) {
        // Only the first two objectives are reported, and a missing one counts as met. A stage
        // with a single failed objective sends false and true.
        bool first = Objectives.size() < 1 || Objectives[0].completed;
        bool second = Objectives.size() < 2 || Objectives[1].completed;
        auto reply = co_await PhotonGameModeRaceStoryRequests::FinishVictoryRace(sceneData->chapter, sceneData->stage,
                                                                                 first, second);
        RaceResult = reply.data;
        // The data controller is fetched again because it may have gone while the reply was
        // awaited.
        if (!reply.error && (data = DataController::data.Get())) data->UpdateStoryRaceVictoryResult(RaceResult);
    } else {
        auto reply = co_await PhotonGameModeRaceStoryRequests::FinishDefeatRace(sceneData->chapter, sceneData->stage);
        RaceResult = reply.data;
        if (!reply.error && RaceResult && (data = DataController::data.Get()))
            data->UpdateStoryRaceGas(RaceResult->gas);
    }
    // Set after a failed request too, so the race is not reported again until Setup or
    // OfflineStart resets the status.
    Status = GameModeStatus::Finished;
}

Task<> PhotonGameModeRaceStory::GiveUp() {
    co_await PhotonGameModeUtilities::ShowOverlay(true);
    // The defeat report is awaited before the menu loads, so its reply has been applied by then.
    co_await FinishRace(false, RaceCarStatistics{});
    co_await PhotonGameModeUtilities::LoadScene(SceneLoader::SCENE_MENU, "STORY");
}

Task<> PhotonGameModeRaceStory::Restart() {
    co_await PhotonGameModeUtilities::ShowOverlay(true);
    // No scene is loaded here. The report ends the current attempt, and OfflineStart opens the
    // next one.
    co_await FinishRace(false, RaceCarStatistics{});
}

// True means the server granted the gas and any local data has been updated; starting the race is
// left to the caller.
Task<bool> PhotonGameModeRaceStory::RaceRetryWithoutGas() {
    if (!sceneData) co_return false;
    auto reply = co_await PhotonGameModeRaceStoryRequests::GasBonus(sceneData->chapter, sceneData->stage);
    if (reply.error) co_return false;
    if (auto* data = DataController::data.Get()) data->UpdateStoryRaceGas(reply.data);
    co_return true;
}

// The request names no chapter or stage, so unlike the gas bonus it needs no sceneData.
Task<bool> PhotonGameModeRaceStory::DoubleRaceReward() {
    auto reply = co_await PhotonGameModeRaceStoryRequests::DoubleReward();
    if (reply.error) co_return false;
    if (auto* data = DataController::data.Get()) data->UpdateStoryDoubleReward(*reply.data);
    co_return true;
}

} // namespace gf

#pragma once
// The story race: one stage of a chapter, offline against the stage's own bots and boss. Nothing is sent at
// the start; the finish reports a victory with the objectives reached, or a defeat, and the server owns gas,
// stars, rewards and progress. It also carries the race's story actions: give up, restart, retry after an
// advert and the doubled silver.

#include "core/data/records/RaceCarStatistics.h"
#include "core/data/records/StoryRaceResult.h"
#include "core/data/records/StorySceneData.h"
#include "core/data/records/UserDataStoryStage.h"
#include "flow/modes/PhotonGameMode.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

struct PhotonGameModeRaceStoryLogic {
    static bool CheckObjective(const StoryObjective& objective, const RaceCarStatistics& statistics);
    static void CheckObjectives(std::vector<StoryRaceObjective>& objectives, const RaceCarStatistics& statistics);
};

class PhotonGameModeRaceStory final : public PhotonGameMode {
public:
    PhotonGameModeRaceStory();

    std::shared_ptr<StorySceneData> sceneData;
    /// One per stage objective, in the stage's order; `completed` is set at the finish.
    std::vector<StoryRaceObjective> Objectives;
    /// The player's record of the stage before the race; null for a stage never won.
    std::shared_ptr<UserDataStoryStage> UserData;
    int GasCost = 0;
    /// The car tag of the stage's boss; "" without one.
    std::string BossName;
    std::vector<std::shared_ptr<PlayerDataCar>> raceBots;
    /// The server's answer to the last finish report; null until then, and after a failed victory report.
    std::shared_ptr<StoryRaceResult> RaceResult;

    void Setup(std::shared_ptr<StorySceneData> stage);
    const StorySceneData* SceneData() const { return sceneData.get(); }
    /// Called by the restarts between choosing the mode and starting it; the stage stays as it was set up.
    void Retry() {}

    Task<> OfflineStart() override;
    /// A story race never searches.
    std::string GetSqlRoomFilter(float) override { return ""; }
    PhotonRoomOptions GetRoomOptions() override { return {}; }
    float GetRoomMaxTime() override { return 0; }
    /// Reports the race once per start: a victory with its objectives, or a defeat.
    Task<> FinishRace(bool completed, RaceCarStatistics statistics);
    /// The pause menu's give-up: a defeat reported, back to the story map.
    Task<> GiveUp();
    /// The pause menu's restart: the abandoned race reported as a defeat; the caller starts the stage again.
    Task<> Restart();
    /// The stage's gas bonus after a watched advert; false when it failed and the connection-lost screen is up.
    Task<bool> RaceRetryWithoutGas();
    /// The silver reward doubled after a watched advert; false when it failed and the connection-lost screen is up.
    Task<bool> DoubleRaceReward();

private:
    /// Alive while a finish report is on its way.
    std::weak_ptr<bool> reportRunning;
};

} // namespace gf

#pragma once
// The competitive end of race, for trophy or league races: waits for the server's result, then the
// podium, the way back to the menu, the missions this race moved on, the statistics, perhaps the rating
// prompt, and the two tabs. It only watches its panels' steps; each panel runs its own.

#include "core/data/records/CompetitiveType.h"
#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/SettingsDataMission.h"
#include "session/end/competitive/GameInterfaceEndGameButtons.h"
#include "session/end/competitive/GameInterfaceEndGameMenu.h"
#include "session/end/competitive/GameInterfaceEndGameMissions.h"
#include "session/end/competitive/GameInterfaceEndGamePodium.h"
#include "session/end/stats/GameInterfaceEndGameStats.h"

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace gf {

class GameInterfaceEndGameCompetitive final : public Behaviour {
public:
    /// Declared in this order; run WaitingResult, Podium, Background, Missions, Stats, Finished.
    enum class GameInterfaceEndGameSteps {
        None = 0,
        WaitingResult = 1,
        Podium = 2,
        Missions = 3,
        Stats = 4,
        Background = 5,
        Finished = 6
    };

    static constexpr const char* GAME_END_TAG = "EndGame";
    static constexpr const char* GAME_END_BACKGROUND_TAG = "EndGameBackground";
    /// The title, which drops in with the podium.
    static constexpr const char* GAME_END_HEADER_TAG = "EndGameHeader";

    CompetitiveType type = CompetitiveType::Trophy;
    Ref<GameInterfaceEndGamePodium> podiumScript;
    Ref<GameInterfaceEndGameButtons> buttonsScript;
    Ref<GameInterfaceEndGameMissions> missionsScript;
    /// The statistics sequence; without one the screen goes straight on.
    Ref<GameInterfaceEndGameStats> statsScript;
    Ref<GameInterfaceEndGameMenu> menuScript;
    FIELDS(type, podiumScript, buttonsScript, missionsScript, statsScript, menuScript)

    GameInterfaceEndGameSteps step = GameInterfaceEndGameSteps::None;
    /// Real seconds the results wait at most for the shout of the final place to go.
    static constexpr float MAX_SHOUT_WAIT = 2.5f;
    float shoutWaited = 0;

    /// Called once by the race's ending.
    void StarEndGame();
    /// Null when the race has no result (yet).
    std::shared_ptr<RaceResultResponse> GetRaceResult() const;
    std::vector<SettingsDataMission> GetMissions() const;

protected:
    void Update() override;
};

} // namespace gf

GF_ENUM_NAMES(gf::GameInterfaceEndGameCompetitive::GameInterfaceEndGameSteps, None, WaitingResult, Podium, Missions,
              Stats, Background, Finished);

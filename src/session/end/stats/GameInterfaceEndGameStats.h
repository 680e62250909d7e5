#pragma once
// The statistics sequence of the competitive end screen: the panels open one after another, each showing a
// value before the race and counting it to the value after. A scene without some panel simply skips it, so
// the trophy and the league screens share one sequence.

#include "core/data/records/RaceResultResponse.h"
#include "session/flow/RaceGameStatistics.h"

#include "engine/scene/Behaviour.h"

#include <string>

namespace gf {

class Image;
class GameInterfaceEndGameStatsBackground;
class GameInterfaceEndGameStatsTrack;
class GameInterfaceEndGameStatsRewards;
class GameInterfaceEndGameStatsPlayer;
class GameInterfaceEndGameStatsPlayerRank;
class GameInterfaceEndGameStatsPlayerLeagueDivision;
class GameInterfaceEndGameStatsPlayerLevel;
class GameInterfaceEndGameStatsCarRank;

class GameInterfaceEndGameStats final : public Behaviour {
public:
    enum class EndGameStatsSteps {
        None = 0,
        Settings = 1,
        Open = 2,
        Player = 3,
        PlayerRank = 4,
        PlayerLeagueDivision = 5,
        PlayerLevel = 6,
        CarRank = 7,
        Stats = 8,
        Rewards = 9,
        Finished = 10
    };

    Ref<GameInterfaceEndGameStatsBackground> backgroundScript;
    Ref<GameInterfaceEndGameStatsTrack> statsTrackScript;
    Ref<GameInterfaceEndGameStatsRewards> rewardsScript;
    // Each of these may be absent from a screen.
    Ref<GameInterfaceEndGameStatsPlayer> playerScript;
    Ref<GameInterfaceEndGameStatsPlayerRank> playerRankScript;
    Ref<GameInterfaceEndGameStatsPlayerLeagueDivision> playerLeagueDivisionScript;
    Ref<GameInterfaceEndGameStatsPlayerLevel> playerLevelScript;
    Ref<GameInterfaceEndGameStatsCarRank> carRankScript;
    FIELDS(backgroundScript, statsTrackScript, rewardsScript, playerScript, playerRankScript,
           playerLeagueDivisionScript, playerLevelScript, carRankScript)

    RaceGameStatisticsCar statisticsCar;
    RaceResultResponse raceResult;
    bool isTrophy = false;
    EndGameStatsSteps step = EndGameStatsSteps::None;

    /// Starts the sequence for the player's own row; without one it is over at once and opens nothing.
    void SetSettings(const RaceResultResponse& result, bool trophy);
    bool CanContinue() const { return step == EndGameStatsSteps::Finished; }

    /// "80/100"; a value past its total shows alone.
    static std::string ExpText(int value, int total);
    static void BarPct(Image* image, float fraction);

protected:
    void Update() override;

private:
    void Advance();
};

} // namespace gf

GF_ENUM_NAMES(gf::GameInterfaceEndGameStats::EndGameStatsSteps, None, Settings, Open, Player, PlayerRank,
              PlayerLeagueDivision, PlayerLevel, CarRank, Stats, Rewards, Finished);

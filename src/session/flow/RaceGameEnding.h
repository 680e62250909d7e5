#pragma once
// Closes a race: brakes the cars past the line so they stop in a row beyond it, and once the race is
// finished runs the finish sequence (end panel, finish camera, celebration, interface teardown) and hands
// the player's result on.

#include "session/end/competitive/GameInterfaceEndGameCompetitive.h"
#include "session/flow/RaceGameStatistics.h"

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

enum class RaceGameEndingSteps { None = 0, RaceResult = 1, Podium = 2 };

class RaceGameEnding final : public Behaviour {
public:
    static inline Ref<RaceGameEnding> data;
    /// How long the finish stays on screen before the interface goes, in a stand-alone race.
    static constexpr float LOCAL_SECONDS_TO_SHOW = 2;

    /// Gap between the stop points of consecutive finishers, in units.
    float minDistanceBetweenCars = 8;
    /// From the finish line to the first stop point, in units.
    float distanceToDefine = 30;
    /// Run speed and acceleration a car takes at the line (times 10 on the motor).
    int maxSpeed = 12;
    int acceleration = 40;
    /// The competitive end screens, one per competitive type.
    Ref<GameInterfaceEndGameCompetitive> competitiveTrophyScript, competitiveLeagueScript;
    FIELDS(minDistanceBetweenCars, distanceToDefine, maxSpeed, acceleration, competitiveTrophyScript,
           competitiveLeagueScript)

    RaceGameEndingSteps step = RaceGameEndingSteps::None;
    /// The finish line's x, written by the track set-up.
    float endPositionX = 0;

    /// The main car's record; null before it has one.
    RaceGameStatisticsCar* GetmainStatisticsCar();
    /// Every local car past the line slows down to stop at its own point beyond it.
    void BrakeCars();
    /// Starts the end screen of the race's mode.
    void StarEndGame();
    /// A story race won: the winning car is framed for the end screen.
    void UpdateCarAfterRace();
    void SetEndSpot(const Node& spot) { endPositionX = spot.Position().x; }
    float EndMinDistanceStop() const { return endPositionX + distanceToDefine; }
    /// Where the i-th finisher (from 1) stops.
    float StopPoint(int i) const { return EndMinDistanceStop() + minDistanceBetweenCars * float(i - 1); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Task<> RemoveElements();
    Task<> SendRaceFinishedStatistics();
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceGameEndingSteps, None, RaceResult, Podium);

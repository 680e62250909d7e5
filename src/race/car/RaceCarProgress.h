#pragma once
// A race car's live records, and the statuses it moves through in a race:
// None -> Racing (start) -> Finished (line or remote time) | Disconnected (left) | Interrupted (story lost).
// The three ends are final: every move requires Racing, so the first one wins. Counters keep counting.

#include "engine/scene/Behaviour.h"
#include "race/car/RaceCarStatistics.h"

namespace gf {

class RaceCar;

/// Creates and owns the car's statistics, gauges and respawn point for the car's whole life.
class RaceCarProgress final : public Behaviour {
public:
    RaceCarStatistics statistics;
    RaceCarStatus status;
    RaceCarRespaw respaw;

protected:
    void Awake() override;
};

class RaceCarStatisticsController final : public Behaviour {
public:
    RaceCarStatistics* statistics = nullptr;
    Ref<RaceCar> raceCarScript;

    void StartRace();
    /// The car's body sensor met the finish line.
    void FinishOnTrigger();
    /// `raceTime` in seconds.
    void FinishRace(double raceTime);
    void FinishDisconnect();
    void FinishInterruption();
    bool IsFinished() const { return statistics && statistics->status == RaceCarStatisticsStatus::Finished; }

    void AddFlip(int value) { statistics->flips += value; }
    void AddKill(int value) { statistics->kills += value; }
    void AddDamage(int value) { statistics->damage += value; }
    void AddDeaths(int value) { statistics->deaths += value; }

protected:
    void Awake() override;

private:
    bool Racing() const { return statistics->status == RaceCarStatisticsStatus::Racing; }
    /// Stops the car's fight: turbo ends and the driver lets go.
    void FinishCar();
};

} // namespace gf

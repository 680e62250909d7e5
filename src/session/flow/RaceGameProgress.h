#pragma once
// The race result: one record per car that finished, left or was stopped, sorted into final positions.

#include "session/flow/RaceGameStatistics.h"

#include "engine/scene/Behaviour.h"

namespace gf {

class RaceGameProgress final : public Behaviour {
public:
    static inline Ref<RaceGameProgress> data;

    RaceGameStatistics statistics;

    /// Stamps the start on the wall clock.
    void StartRace();
    /// Records a car once per grid slot: the first report of a car wins.
    void AddCar(std::shared_ptr<PlayerData> player, int index, bool finished, const RaceCarStatistics& carStatistics);
    /// Finished cars by race time, then the others by grid slot; equal times keep the order they were
    /// reported in. Renumbers every position.
    void SortPositions();
    /// List index of the main car's record, or -1 when there is no main car or no record of it.
    int GetMainPlayer() const;
    RaceGameStatistics& Statistics() { return statistics; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

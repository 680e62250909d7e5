#include "session/flow/RaceGameProgress.h"

#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(RaceGameProgress);

void RaceGameProgress::Awake() {
    data = this;
}

void RaceGameProgress::OnDestroy() {
    if (data == this) data = nullptr;
}

void RaceGameProgress::StartRace() {
    statistics.startTime = Time::Realtime();
}

void RaceGameProgress::AddCar(std::shared_ptr<PlayerData> player, int index, bool finished,
                              const RaceCarStatistics& carStatistics) {
    auto& cars = statistics.cars;
    if (std::any_of(cars.begin(), cars.end(), [&](const RaceGameStatisticsCar& c) { return c.index == index; })) return;
    cars.push_back({carStatistics, std::move(player), finished, index, int(cars.size()) + 1});
}

void RaceGameProgress::SortPositions() {
    auto& cars = statistics.cars;
    // Stable: the story clock stops at the player's finish, so a bot crossing later can show the same time;
    // the earlier report must keep the better place.
    auto before = [](const RaceGameStatisticsCar& a, const RaceGameStatisticsCar& b) {
        if (a.finished != b.finished) return a.finished;
        if (a.finished) return a.statistics.raceTime < b.statistics.raceTime;
        return a.index < b.index;
    };
    // Sorted in place, each car after every one not behind it: as stable as a merge sort, without the buffer
    // one takes from the heap every frame.
    for (auto next = cars.begin(); next != cars.end(); ++next)
        std::rotate(std::upper_bound(cars.begin(), next, *next, before), next, next + 1);
    for (std::size_t i = 0; i < cars.size(); ++i) cars[i].position = int(i) + 1;
}

int RaceGameProgress::GetMainPlayer() const {
    Node* main = RaceGame::mainRaceCar.Get();
    if (!main) return -1;
    auto* car = main->Get<RaceCar>();
    if (!car) return -1;
    for (const auto& record : statistics.cars)
        if (record.index == car->Index()) return record.position - 1;
    return -1;
}

} // namespace gf

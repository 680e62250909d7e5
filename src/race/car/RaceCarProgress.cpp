#include "race/car/RaceCarProgress.h"

#include "core/services/VibrationManager.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/util/RaceCarUtilities.h"

namespace gf {

// --- Records ---

void RaceCarProgress::Awake() {
    auto& hub = *node().Get<RaceCar>();
    const auto& car = *hub.player->car;
    status.shield.max =
        RaceCarUtilities::CalculateLevelMaxValue(car.level.shield, hub.settings.shield.shield, car.attributes.shield);
    status.shield.current = 1;
    status.shield.status = RaceCarStatusShieldStatus::None;
    status.ammunition = {};
    status.skill = {};
}

// --- Statuses ---

void RaceCarStatisticsController::Awake() {
    raceCarScript = node().Get<RaceCar>();
    statistics = &raceCarScript->ProgressStatistics();
}

void RaceCarStatisticsController::StartRace() {
    statistics->status = RaceCarStatisticsStatus::Racing;
}

void RaceCarStatisticsController::FinishRace(double raceTime) {
    if (!Racing()) return;
    statistics->status = RaceCarStatisticsStatus::Finished;
    statistics->raceTime = raceTime;
    auto& car = *raceCarScript;
    if (car.IsMain()) {
        VibrationManager::Vibrate(HapticTypes::HeavyImpact);
    }
}

void RaceCarStatisticsController::FinishCar() {
    raceCarScript->MotorSetTurbo(0.0f);
}

void RaceCarStatisticsController::FinishDisconnect() {
    if (Racing()) {
        statistics->status = RaceCarStatisticsStatus::Disconnected;
    }
}

void RaceCarStatisticsController::FinishInterruption() {
    if (!Racing()) return;
    statistics->status = RaceCarStatisticsStatus::Interrupted;
    FinishCar();
}

// --- Facade ---

RaceCarStatistics& RaceCar::ProgressStatistics() {
    return progressScript->statistics;
}
RaceCarStatusShield& RaceCar::ProgressStatusShield() {
    return progressScript->status.shield;
}
RaceCarStatusAmmunition& RaceCar::ProgressStatusAmmunition() {
    return progressScript->status.ammunition;
}
RaceCarStatusSkill& RaceCar::ProgressStatusSkill() {
    return progressScript->status.skill;
}
RaceCarRespaw& RaceCar::ProgressRespaw() {
    return progressScript->respaw;
}
void RaceCar::StatisticsAddFlip(int value) {
    statisticsScript->AddFlip(value);
}
void RaceCar::StatisticsAddKill(int value) {
    statisticsScript->AddKill(value);
}
void RaceCar::StatisticsAddDamage(int value) {
    statisticsScript->AddDamage(value);
}
void RaceCar::StatisticsAddDeaths(int value) {
    statisticsScript->AddDeaths(value);
}
void RaceCar::StatisticsStart() {
    statisticsScript->StartRace();
}
void RaceCar::StatisticsFinishRace(double raceTime) {
    statisticsScript->FinishRace(raceTime);
}
void RaceCar::StatisticsFinishDisconnect() {
    statisticsScript->FinishDisconnect();
}
void RaceCar::StatisticsFinishInterruption() {
    statisticsScript->FinishInterruption();
}
bool RaceCar::StatisticsIsFinished() {
    auto* statistics = statisticsScript.Get();
    return statistics && statistics->IsFinished();
}

} // namespace gf

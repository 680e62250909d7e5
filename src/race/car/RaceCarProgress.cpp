/*
 * Fills a car's gauges when it wakes and moves its race status from the start to one of its ends.
 * The statistics controller works on the record that the progress component owns, and the hub's
 * methods at the bottom forward to both. Crossing the line works out the time, records the finish
 * and then quiets the car; a finish that arrives with its time stops after the recording. Each end
 * writes the status before it hands the record to the race progress.
 */
#include "race/car/RaceCarProgress.h"

#include "core/services/VibrationManager.h"
#include "engine/time/Time.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarSync.h"
#include "race/util/RaceCarUtilities.h"
#include "race/weapon/RaceCarWeapon.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameEnding.h"
#include "session/flow/RaceGameProgress.h"
#include "session/hud/feed/RaceGameFeed.h"

namespace gf {

// --- Records ---

void RaceCarProgress::Awake() {
    auto& hub = *node().Get<RaceCar>();
    const auto& car = *hub.player->car;
    status.shield.max =
        RaceCarUtilities::CalculateLevelMaxValue(car.level.shield, hub.settings.shield.shield, car.attributes.shield);
    status.shield.current = 1;
    status.shield.status = RaceCarStatusShieldStatus::None;
    // Clears the whole gauge, so it has to come before the magazine size below; a car without a
    // weapon keeps the cleared record.
    status.ammunition = {};
    // The magazine grows with the damage level; item points do not count.
    if (auto* weapon = hub.weaponScript.Get())
        status.ammunition.max =
            RaceCarUtilities::CalculateLevelMaxValue(car.level.damage, weapon->Settings().ammunition);
    status.skill = {};
}

// --- Statuses ---

void RaceCarStatisticsController::Awake() {
    raceCarScript = node().Get<RaceCar>();
    // Points into the progress component's own record, so it holds only while that component
    // lives, and the hub must already know it here.
    statistics = &raceCarScript->ProgressStatistics();
}

void RaceCarStatisticsController::StartRace() {
    statistics->status = RaceCarStatisticsStatus::Racing;
}

void RaceCarStatisticsController::FinishOnTrigger() {
    // FinishRace has the same guard, but without this one a second crossing would still set the
    // ending's speed and quiet the car again.
    if (!Racing()) return;
    auto& car = *raceCarScript;
    // Stays 0 when there is no race, or no progress to give the start. A wall-clock race begun at
    // 100 and finished at 163.5 gives 63.5 seconds.
    double raceTime = 0;
    if (auto* race = RaceGame::race.Get()) {
        // Story races leave the pauses out; the others count the wall clock.
        if (race->GameMode == MatchmakingGameMode::RaceStory)
            raceTime = race->RaceTime();
        else if (auto* progress = RaceGameProgress::data.Get())
            raceTime = Time::Realtime() - progress->statistics.startTime;
    }
    FinishRace(raceTime);
    if (auto* ending = RaceGameEnding::data.Get()) car.MotorSetRunValues(ending->maxSpeed, ending->acceleration);
    FinishCar();
}

void RaceCarStatisticsController::FinishRace(double raceTime) {
    if (!Racing()) return;
    // Written before the calls below, so a finish they might trigger in turn is refused by
    // Racing().
    statistics->status = RaceCarStatisticsStatus::Finished;
    statistics->raceTime = raceTime;
    auto& car = *raceCarScript;
    if (auto* sync = car.Sync(); sync && car.IsLocal()) sync->Ending().FinishCar(raceTime);
    auto* race = RaceGame::race.Get();
    if (car.IsMain()) {
        VibrationManager::Vibrate(HapticTypes::HeavyImpact);
        if (race) race->Finish(raceTime);
    }
    if (race) race->CarFinishRace(car);
    if (auto* progress = RaceGameProgress::data.Get()) progress->AddCar(car.player, car.index, true, *statistics);
}

void RaceCarStatisticsController::FinishCar() {
    auto& car = *raceCarScript;
    car.WeaponSetShot(false);
    car.ShieldResetCurrent();
    // The float literal matters: the motor reads a float as seconds of turbo and an int as landed
    // flips.
    car.MotorSetTurbo(0.0f);
    car.HackDisable();
    car.BurnDisable();
    car.ControllerActive(false);
}

// Unlike an interruption, this leaves the weapon, turbo and controls as they are.
void RaceCarStatisticsController::FinishDisconnect() {
    if (Racing()) {
        statistics->status = RaceCarStatisticsStatus::Disconnected;
        if (auto* feed = RaceGameFeed::data.Get()) feed->AddDisconnected(raceCarScript->player);
        if (auto* progress = RaceGameProgress::data.Get())
            progress->AddCar(raceCarScript->player, raceCarScript->index, false, *statistics);
    }
}

void RaceCarStatisticsController::FinishInterruption() {
    if (!Racing()) return;
    statistics->status = RaceCarStatisticsStatus::Interrupted;
    if (auto* progress = RaceGameProgress::data.Get())
        progress->AddCar(raceCarScript->player, raceCarScript->index, false, *statistics);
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
// Gives the record itself, not a copy: the respawn controller keeps its address and writes new
// points through it.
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
void RaceCar::StatisticsFinishOnTrigger() {
    statisticsScript->FinishOnTrigger();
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
// False, too, for a car without a statistics controller.
bool RaceCar::StatisticsIsFinished() {
    auto* statistics = statisticsScript.Get();
    return statistics && statistics->IsFinished();
}

} // namespace gf

#include "race/control/RaceCarController.h"

#include "race/car/RaceCar.h"
#include "race/control/RaceCarBot.h"

namespace gf {

void RaceCarController::Awake() {
    raceCarScript = node().Get<RaceCar>();
}

void RaceCarController::ActiveController(bool value) {
    active = value;
}

void RaceCarController::SkillController() {
    auto* car = raceCarScript.Get();
    if (car && car->ProgressStatusSkill().actived && !car->DestroyIsDestroyed()) car->SkillAtive();
}

// --- RaceCar facade: controller and bot ---

void RaceCar::ControllerActive(bool value) {
    if (auto* controller = controllerScript.Get()) controller->ActiveController(value);
}

void RaceCar::BotStartRace() {
    if (auto* bot = botScript.Get()) bot->StartRace();
}

} // namespace gf

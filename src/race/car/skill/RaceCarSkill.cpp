/*
 * Shared base of the car skills: it binds a skill to its car and level, and offers effect helpers
 * and a search over the race's other cars.
 */
#include "race/car/skill/RaceCarSkill.h"

#include "core/ambience/ParticleSwitches.h"
#include "engine/audio/AudioSource.h"
#include "race/car/RaceCar.h"
#include "race/util/RaceCarUtilities.h"
#include "session/flow/RaceGame.h"

namespace gf {

void RaceCarSkill::Initialize(RaceCar& _raceCarScript) {
    raceCarScript = &_raceCarScript;
    car = _raceCarScript.Car();
    // Level 1 stands when the car has no player record.
    level = 1;
    if (auto& player = _raceCarScript.Player(); player && player->car)
        level = RaceCarUtilities::LevelAverage(player->car->level);
}

void RaceCarSkill::SetParticles(bool active) {
    if (auto* fire = node().Get<FireAnimation>()) fire->SetAnimation(active);
}

void RaceCarSkill::PlayEffectSound() {
    if (auto* audio = node().Get<AudioSource>()) audio->Play();
}

bool RaceCarSkill::AnyOtherCar(const std::function<bool(RaceCar& other, float xOffset)>& test) const {
    auto* race = RaceGame::race.Get();
    Node* own = car.Get();
    if (!race || !own) return false;
    float x = own->Position().x;
    for (auto& slot : race->GetCars()) {
        auto* other = slot ? slot->Get<RaceCar>() : nullptr;
        // Skips empty slots, this car itself and cars without a body.
        if (!other || other == raceCarScript.Get() || !other->Car()) continue;
        // The offset is signed: own x 10 and other x 14 give 4. The first match ends the search.
        if (test(*other, other->Car()->Position().x - x)) return true;
    }
    return false;
}

} // namespace gf

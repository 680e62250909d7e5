/*
 * Steers a boss's speed multiplier with three states. StartRace arms it, then Update measures the
 * lead over the other local bots each frame and moves between OFF, NORMAL and TURBO as that lead
 * crosses zero and the target. A wreck is noted in OnDisable and handled by the first Update after
 * the car is whole again.
 */
#include "race/control/RaceCarBot.h"

#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarDestroy.h"
#include "session/flow/RaceGame.h"

#include <limits>

namespace gf {

GF_BEHAVIOUR(RaceCarBot);

void RaceCarBot::Awake() {
    carTransform = &node();
    if (node().Parent()) raceCarScript = node().Parent()->Get<RaceCar>();
}

bool RaceCarBot::IsBoss() const {
    auto* car = raceCarScript.Get();
    return car && car->player && car->player->car && car->player->car->isBoss;
}

void RaceCarBot::StartRace() {
    if (!IsBoss()) return;
    // The boost is on but multiplierType stays OFF, so Update takes its first step from that
    // state.
    raceCarScript->MotorSetMaxSpeedMultiplier(bossMultiplier);
    activeBoss = true;
}

void RaceCarBot::BossMultiplierSet(float minDistance) {
    bool behind = minDistance < 0;
    raceCarScript->MotorSetMaxSpeedMultiplier(behind ? bossFirstMultiplier : bossMultiplier);
    multiplierType = behind ? MultiplierType::TURBO : MultiplierType::NORMAL;
}

void RaceCarBot::BossMultiplierOff() {
    raceCarScript->MotorSetMaxSpeedMultiplier(1);
    multiplierType = MultiplierType::OFF;
}

float RaceCarBot::Lead(float target) const {
    float lead = std::numeric_limits<float>::infinity();
    if (auto* race = RaceGame::race.Get()) {
        float x = carTransform->Position().x;
        for (auto& slot : race->raceCars) {
            auto* other = slot ? slot->Get<RaceCar>() : nullptr;
            if (!other || other == raceCarScript.Get() || !other->IsLocalBot() || !other->Car()) continue;
            // The foremost rival gives the smallest lead: at x 100 with bots at 60 and 95 the
            // result is 5, and a bot at 110 would make it -10.
            lead = std::min(lead, x - other->Car()->Position().x);
        }
    }
    // One more than the target reads as far enough ahead, so a boss without rivals never gets a
    // new boost from Update.
    return lead == std::numeric_limits<float>::infinity() ? target + 1 : lead;
}

void RaceCarBot::OnDisable() {
    // The body is switched off while the car is a wreck.
    if (auto* car = raceCarScript.Get(); car && car->destroyScript && car->DestroyIsDestroyed()) wasDestroyed = true;
}

void RaceCarBot::Update() {
    auto* car = raceCarScript.Get();
    if (!car || !activeBoss || !IsBoss() || car->StatisticsIsFinished() || !carTransform) return;
    // A wreck loses its speed multiplier; back on the road the boss starts over as at the start.
    if (wasDestroyed && !car->DestroyIsDestroyed()) {
        wasDestroyed = false;
        car->MotorSetMaxSpeedMultiplier(bossMultiplier);
        multiplierType = MultiplierType::OFF;
    }
    // With a base of 70, 2 per level and motor level 5 the target is 80.
    float target = bossBaseAdvantageDistance + bossLevelAdvantageDistance * float(car->player->car->level.motor);
    float lead = Lead(target);
    // For a target of 80, a lead of 50 gives NORMAL, -5 gives TURBO and 81 gives OFF. A lead of
    // exactly 80 changes nothing, and one of exactly 0 leaves NORMAL and TURBO as they are, so the
    // multiplier is set on a change of state, not every frame.
    switch (multiplierType) {
    case MultiplierType::OFF:
        if (lead < target) BossMultiplierSet(lead);
        break;
    case MultiplierType::NORMAL:
        if (lead > target)
            BossMultiplierOff();
        else if (lead < 0)
            BossMultiplierSet(lead);
        break;
    case MultiplierType::TURBO:
        if (lead > target)
            BossMultiplierOff();
        else if (lead > 0)
            BossMultiplierSet(lead);
        break;
    }
}

} // namespace gf

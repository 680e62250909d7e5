/*
 * Keeps a pool of mines under the car's root and places one at the body's position on each firing.
 * Initialize sets the damage and registers the mines with the running race; Active only takes one
 * from the pool and sets it up.
 */
#include "race/car/skill/RaceCarSkillMine.h"

#include "core/util/ItemsPool.h"
#include "engine/content/Registry.h"
#include "race/car/RaceCar.h"
#include "race/car/RaceCarTerrain.h"
#include "race/elements/RaceElementProjectile.h"
#include "race/util/RaceCarUtilities.h"
#include "session/flow/RaceGame.h"

namespace gf {

GF_BEHAVIOUR(RaceCarSkillMine);

void RaceCarSkillMine::Initialize(RaceCar& _raceCarScript) {
    RaceCarSkill::Initialize(_raceCarScript);
    damage = RaceCarUtilities::CalculateLevelMaxValue(level, damageSettings);
    auto* pool = poolContainer.Get();
    if (!pool) return;
    pool->node().SetParent(&_raceCarScript.node(), true);
    if (auto* race = RaceGame::race.Get()) {
        std::vector<Ref<Node>> mines;
        // Registers the mines that are under the pool at this moment, so the pool has to be filled
        // before Initialize.
        for (auto& child : pool->node().Children()) mines.push_back(child.get());
        race->AddRaceObjects(mines);
    }
}

void RaceCarSkillMine::Active() {
    auto* pool = poolContainer.Get();
    // With no mine available the firing ends here, before the sound.
    if (!pool || !pool->IsAvailable()) return;
    PlayEffectSound();
    auto* mine = dynamic_cast<RaceElementProjectile*>(pool->getObject());
    if (!mine || !car) return;
    mine->Setup(*raceCarScript, Vec2(car->Position()), 0, damage,
                RaceCarTerrain::GetDisableTerrainLayer(*raceCarScript));
}

bool RaceCarSkillMine::BotCheck() {
    if (!raceCarScript->TerrainIsInGround()) return false;
    // With limits -15 and -2, a car 5 behind triggers the drop; one exactly 2 behind does not.
    float low = botSettings.minDistance, high = botSettings.maxDistance;
    return AnyOtherCar([=](RaceCar& other, float dx) { return other.TerrainIsInGround() && low < dx && dx < high; });
}

} // namespace gf

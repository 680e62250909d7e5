/*
 * Turns a stage's opponents into participant cars through one shared helper, to which the boss
 * adds its flag and parts.
 */
#include "core/data/records/StoryBot.h"

#include <string>

namespace gf {

namespace {

std::shared_ptr<PlayerDataCar> NewBotCar(Car car, Weapon weapon, int level) {
    auto record = std::make_shared<PlayerDataCar>();
    // The car is stored by its tag name, so a value outside the enumeration gives an empty tag.
    record->tag = std::string(TagName(car));
    record->weapon = weapon;
    record->level = PlayerDataCarLevel::All(level);
    return record;
}

} // namespace

std::shared_ptr<PlayerDataCar> StoryBot::StoryBotToPlayerDataCar() const {
    return NewBotCar(carTag, weapon, level);
}

std::shared_ptr<PlayerDataCar> StoryBotBoss::StoryBotBossToPlayerDataCar() const {
    auto record = NewBotCar(carTag, weapon, level);
    record->isBoss = true;
    record->items = items;
    return record;
}

} // namespace gf

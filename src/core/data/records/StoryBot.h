#pragma once
// A story stage's opponent as the stage names it: a car, a gun and one level for every stat. It becomes a
// participant car when the stage is set up; the race later gives it a pilot and parts.

#include "core/data/records/PlayerData.h"
#include "core/data/records/SettingsTags.h"
#include "engine/content/Fields.h"

#include <memory>

namespace gf {

struct StoryBot {
    Car carTag = Car::Eleanor;
    Weapon weapon = Weapon::GatlingGun;
    /// One upgrade level for all five kinds.
    int level = 0;
    FIELDS(carTag, weapon, level)

    /// A new participant car: every level `level`, no parts, no pilot or name yet.
    std::shared_ptr<PlayerDataCar> StoryBotToPlayerDataCar() const;
};

/// A stage's boss: dressed in its own authored parts.
struct StoryBotBoss {
    Car carTag = Car::Eleanor;
    Weapon weapon = Weapon::GatlingGun;
    int level = 0;
    PlayerDataCarContentsItems items;
    FIELDS(carTag, weapon, level, items)

    /// As StoryBotToPlayerDataCar, flagged a boss and wearing `items`.
    std::shared_ptr<PlayerDataCar> StoryBotBossToPlayerDataCar() const;
};

} // namespace gf

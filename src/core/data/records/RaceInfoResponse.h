#pragma once
// The reply of a race start or join.

#include "core/data/records/RaceData.h"
#include "core/data/records/UserDataCar.h"
#include "engine/content/Fields.h"

#include <memory>

namespace gf {

struct RaceInfoResponse {
    /// Kept by the game mode for the whole race.
    std::shared_ptr<RaceData> race;
    /// The server's copy of the selected car: its levels are the ones raced with.
    std::shared_ptr<UserDataCar> userCar;
    FIELDS(race, userCar)
};

} // namespace gf

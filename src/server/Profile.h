#pragma once
// Rules on a stored profile that several operations share.

#include "core/data/records/CostType.h"
#include "core/data/records/UserData.h"
#include "server/Refusal.h"

#include <algorithm>

namespace gf::server {

/// Takes a price from the purse it is set in; refuses when the purse holds less.
inline void Pay(UserData& profile, CostType type, int cost) {
    int* purse = type == CostType::Gold ? &profile.goldCoin : type == CostType::Silver ? &profile.silverCoin : nullptr;
    if (!purse || cost <= 0) return;
    if (*purse < cost) throw NotEnough(type == CostType::Gold ? "Not enough gold" : "Not enough silver");
    *purse -= cost;
}

inline UserDataCar& OwnedCar(UserData& profile, int carId) {
    for (auto& car : profile.cars)
        if (car.id == carId) return car;
    throw NotFound("The player does not own that car");
}

/// A profile as the client receives it: part lists travel with their own request.
inline UserData WithoutPartLists(UserData profile) {
    for (auto& car : profile.cars) {
        car.allItems.reset();
        car.loadAllItems = false;
    }
    return profile;
}

/// The player's trophy road, begun at the first rank when the profile has none yet.
inline UserDataRewardsTrophyRoad& TrophyRoad(UserData& profile) {
    auto& road = profile.rewards.trophyRoad;
    if (!road) road = std::make_shared<UserDataRewardsTrophyRoad>(UserDataRewardsTrophyRoad{0, 1, 1, false, false});
    return *road;
}

inline bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace gf::server

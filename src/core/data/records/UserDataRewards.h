#pragma once
// The player's reward tracks: trophy road, daily-reward calendar and TV rewards.

#include "core/data/records/RewardData.h"
#include "engine/content/Fields.h"

#include <memory>

namespace gf {

struct UserDataRewardsTrophyRoad {
    /// Highest trophy total reached.
    int maxTrophies = 0;
    /// The next item to collect.
    int nextItemOrder = 0;
    int rank = 0;
    bool rankMax = false;
    /// A reward is waiting.
    bool canRescue = false;
    FIELDS(maxTrophies, nextItemOrder, rank, rankMax, canRescue)
};

struct UserDataRewardsDailyRewards {
    /// The calendar's current day, from 1.
    int day = 0;
    bool canRescue = false;
    FIELDS(day, canRescue)
};

struct UserDataTvRewards {
    /// TV rewards watched today; 0 none.
    int index = 0;
    RewardDataTvRewards rewards;
    FIELDS(index, rewards)
};

struct UserDataRewards {
    /// Null when a reply leaves it out, so that a race result keeps the profile's; replaced whole otherwise.
    std::shared_ptr<UserDataRewardsTrophyRoad> trophyRoad;
    UserDataRewardsDailyRewards dailyRewards;
    UserDataTvRewards tvRewards;
    FIELDS(trophyRoad, dailyRewards, tvRewards)
};

} // namespace gf

#pragma once
// The reward ladders: the trophy road and daily rewards of the settings, the TV rewards of the profile.

#include "core/data/records/RewardItem.h"
#include "engine/content/Fields.h"

#include <vector>

namespace gf {

struct RewardDataTrophiesRoad {
    std::vector<TrophiesRoadRewardItem> items;
    FIELDS(items)
};

struct RewardDataDailyRewards {
    std::vector<DailyRewardsRewardItem> items;
    FIELDS(items)
};

/// The settings' reward ladders.
struct RewardData {
    RewardDataTrophiesRoad trophiesRoad;
    RewardDataDailyRewards dailyRewards;
    FIELDS(trophiesRoad, dailyRewards)
};

/// The TV reward ladder, which arrives with the profile.
struct RewardDataTvRewards {
    std::vector<TvRewardItem> items;
    FIELDS(items)
};

} // namespace gf

#pragma once
// The places in the game that ask for an ad, and the two kinds of ad.

#include "engine/content/Fields.h"

namespace gf {

enum class AdvertisingNames {
    StoreFreeItem = 0,
    RaceDoubleChip = 1,
    RaceStoryDoubleSilver = 2,
    RaceStoryRetry = 3,
    StoryGasDiscount = 4,
    StoryGasAdd = 5,
    FreeChest = 6,
    WatchTv = 7,
    CarUpgrade = 8,
    OpenChestReduce = 9,
    DoubleDailyRewards = 10,
    RaceToMenu = 11,
    StoryToMenu = 12,
    MenuTransactions = 13,
};

enum class AdvertisingTypes { Video = 0, Interstitial = 1 };

} // namespace gf

GF_ENUM_NAMES(gf::AdvertisingNames, StoreFreeItem, RaceDoubleChip, RaceStoryDoubleSilver, RaceStoryRetry,
              StoryGasDiscount, StoryGasAdd, FreeChest, WatchTv, CarUpgrade, OpenChestReduce, DoubleDailyRewards,
              RaceToMenu, StoryToMenu, MenuTransactions);
GF_ENUM_NAMES(gf::AdvertisingTypes, Video, Interstitial);

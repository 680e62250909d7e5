/*
 * Translates reward types to and from their wire words through one table indexed by the enum
 * value.
 */
#include "core/data/records/RewardItem.h"

namespace gf {

namespace {
// Same order as RewardType. Other comes last and has no word, so its index falls past the end.
constexpr std::string_view words[] = {"silver", "gold",     "chips",      "card",  "chest",
                                      "car",    "car_item", "car_weapon", "custom"};
}

RewardType ParseRewardType(std::string_view word) {
    for (std::size_t i = 0; i < std::size(words); ++i)
        if (words[i] == word) return RewardType(i);
    return RewardType::Other;
}

std::string_view RewardTypeWord(RewardType type) {
    auto i = std::size_t(type);
    return i < std::size(words) ? words[i] : std::string_view{};
}

} // namespace gf

/*
 * Both badges choose a sprite from a list by a level that counts from 1, clamped to the list. The
 * player badge can also show a final sprite with the global place as text.
 */
#include "core/ui/Badges.h"

#include "engine/content/Registry.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(LeagueBadge);
GF_BEHAVIOUR(PlayerBadge);

void LeagueBadge::SetBadge(int division) {
    if (badgesImages.empty() || !image) return;
    int d = std::clamp(division, 1, int(badgesImages.size()));
    image->sprite = badgesImages[d - 1];
}

// The last two digits are tested first: 21 gives "st", but 111 ends in 11 and gives "th".
const char* PlayerBadge::OrdinalSuffix(int place) {
    int lastTwo = place % 100, last = place % 10;
    if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13) return "th";
    switch (last) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

void PlayerBadge::SetBadge(int playerRank, const UserDataRanking& ranking) {
    auto* image = node().Get<Image>();
    if (!image) return;
    int count = int(badgesImages.size());
    // With 5 badges, rank 6 and a known place show the final badge; with place 0 the fifth is
    // shown.
    if (playerRank > count && ranking.globalPosition != 0) {
        image->sprite = badgeFinalImage;
        if (!position) return;
        int place = ranking.globalPosition;
        std::string shown = std::to_string(place);
        if (place <= 9) shown += std::string("<size=70%>") + OrdinalSuffix(place);
        position->SetText(shown);
        return;
    }
    if (count == 0) return;
    image->sprite = badgesImages[std::clamp(playerRank, 1, count) - 1];
    // Clears a place left by an earlier call.
    if (position) position->SetText("");
}

} // namespace gf

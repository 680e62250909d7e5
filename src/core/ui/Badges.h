#pragma once
// League and rank badges: one sprite per division or rank, and a final badge for the very top of the
// ranking that shows the player's global position instead.

#include "core/data/records/UserDataRanking.h"
#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace gf {

class LeagueBadge final : public Behaviour {
public:
    Ref<Image> image;
    /// Division 1 first.
    std::vector<Sprite> badgesImages;
    Sprite badgeFinalImage;
    FIELDS(image, badgesImages, badgeFinalImage)

    /// Divisions outside the list show its nearest end.
    void SetBadge(int division);
};

class PlayerBadge final : public Behaviour {
public:
    /// Rank 1 first.
    std::vector<Sprite> badgesImages;
    Sprite badgeFinalImage;
    Ref<Label> position;
    FIELDS(badgesImages, badgeFinalImage, position)

    /// Ranks past the last sprite earn the final badge once the ranking knows the player's place.
    void SetBadge(int playerRank, const UserDataRanking& ranking);

    /// The English ordinal of a place: "st", "nd", "rd" or "th" (11th, 12th, 13th, 21st).
    static const char* OrdinalSuffix(int place);
};

} // namespace gf

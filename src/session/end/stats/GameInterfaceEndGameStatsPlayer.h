#pragma once
// The player card: name, rank badge with the trophies, and level with the experience, as they were before
// the race. The rank and level bars then move them on.

#include "core/data/records/UserDataRanking.h"
#include "session/end/GameInterfaceEndGameStatus.h"
#include "session/flow/RaceGameStatistics.h"

#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace gf {

class PlayerBadge;

class GameInterfaceEndGameStatsPlayer final : public GameInterfaceEndGameStatus {
public:
    static constexpr const char* GAME_END_PLAYER_TAG = "EndGamePlayer";
    /// Longer names end in an ellipsis; the card's font shrinks for the rest.
    static constexpr int MAX_NAME_LETTERS = 20;

    Ref<Label> usernameText;
    Ref<Label> rankTrophies;
    Ref<Image> rankFill;
    Ref<PlayerBadge> badge;
    Ref<Label> levelBadge;
    Ref<Label> levelExperience;
    Ref<Image> levelFill;
    FIELDS(usernameText, rankTrophies, rankFill, badge, levelBadge, levelExperience, levelFill)

    UserDataRanking ranking;

    void Setup(const RaceGameStatisticsCar& row, const UserDataRanking& playerRanking, bool isTrophy);
    void UpdateBadge(int rank);

private:
    Task<> Open();
};

} // namespace gf

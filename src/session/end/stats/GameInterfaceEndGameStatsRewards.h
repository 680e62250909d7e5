#pragma once
// The chips the race paid: the finishing place, the missions and their total, counted up one after another.
// A full chip bucket pays nothing and says so instead.

#include "core/data/records/RaceResultResponse.h"
#include "session/end/GameInterfaceEndGameStatus.h"

#include <string>
#include <vector>

namespace gf {

class GameInterfaceEndGameStatsValue;

class GameInterfaceEndGameStatsRewards final : public GameInterfaceEndGameStatus {
public:
    static constexpr const char* GAME_END_REWARDS_TAG = "EndGameRewards";
    static constexpr const char* GAME_END_REWARDS_CHIP_TAG = "EndGameRewardsChip";
    static constexpr const char* GAME_END_REWARDS_EXHAUSTED_TAG = "EndGameRewardsExhausted";

    float timeValueAnimation = 1;
    /// Parent of the created rows.
    Ref<Node> container;
    /// Template of one row.
    std::string prefab;
    Ref<GameInterfaceEndGameStatsValue> totalObj;
    FIELDS(timeValueAnimation, container, prefab, totalObj)

    std::vector<Ref<GameInterfaceEndGameStatsValue>> rewards;
    int index = 0;
    int totalChips = 0;
    bool exhausted = false;

    void Setup(const RaceResultResponseUserChipsData& chips, int place);
    int TotalChips() const { return totalChips; }

protected:
    void Update() override;

private:
    GameInterfaceEndGameStatsValue* CreateRow(const std::string& titleKey, int value);
    Task<> Open();
};

} // namespace gf

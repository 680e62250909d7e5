#include "server/Rewards.h"

#include "core/data/records/SettingsTags.h"
#include "engine/content/Json.h"
#include "server/Refusal.h"

namespace gf::server {

bool CanGrant(const RewardItem& reward) {
    switch (reward.Kind()) {
    case RewardType::Silver:
    case RewardType::Gold:
        return reward.value > 0;
    case RewardType::Card:
        return reward.value > 0 && reward.details.card.has_value();
    default:
        return false;
    }
}

RescueRewardResponse Grant(UserData& profile, const std::vector<RewardItem>& rewards) {
    RescueRewardResponse reply;
    for (auto& reward : rewards) {
        if (!CanGrant(reward)) throw Refusal(500, kInternal, "A configured reward cannot be granted");
        RescueRewardItemResponse item;
        item.type = reward.type;
        switch (reward.Kind()) {
        case RewardType::Silver:
            profile.silverCoin += reward.value;
            item.silver = reward.value;
            break;
        case RewardType::Gold:
            profile.goldCoin += reward.value;
            item.gold = reward.value;
            break;
        default: {
            CardTypes kind = reward.details.card->type;
            int* cards = profile.cards.Find(WireName(EnumNames<CardTypes>::names[int(kind)]));
            *cards += reward.value;
            item.card = CardRewardResponse{kind, reward.value};
            break;
        }
        }
        reply.items.push_back(std::move(item));
    }
    return reply;
}

bool ClaimOnce(SQLite::Database& db, const std::string& accountId, const std::string& claim, int64_t now) {
    SQLite::Statement insert(db, "INSERT OR IGNORE INTO claims(account_id, claim, claimed_at) VALUES (?, ?, ?)");
    insert.bind(1, accountId);
    insert.bind(2, claim);
    insert.bind(3, now);
    return insert.exec() == 1;
}

int TvRewardsWatched(SQLite::Database& db, const std::string& accountId, int64_t now) {
    SQLite::Statement find(db, "SELECT watched FROM tv_rewards WHERE account_id = ? AND day = ?");
    find.bind(1, accountId);
    find.bind(2, now / 86'400'000);
    return find.executeStep() ? find.getColumn(0).getInt() : 0;
}

UserDataRewardsDailyRewards DailyRewardState(SQLite::Database& db, const std::string& accountId, int64_t now,
                                             int ladderLength) {
    int64_t today = now / 86'400'000;
    SQLite::Statement find(db, "SELECT claimed_day, ladder_day FROM daily_rewards WHERE account_id = ?");
    find.bind(1, accountId);
    UserDataRewardsDailyRewards state;
    state.day = 1;
    state.canRescue = ladderLength > 0;
    if (!find.executeStep()) return state;
    int64_t claimed = find.getColumn(0).getInt64();
    int ladderDay = find.getColumn(1).getInt();
    if (claimed >= today) {
        state.day = ladderDay;
        state.canRescue = false;
    } else {
        state.day = ladderDay >= ladderLength ? 1 : ladderDay + 1;
    }
    return state;
}

} // namespace gf::server

// Currency, cards and the rewards every grant reply carries.
#include "core/data/DataController.h"

namespace gf {

using Origin = DataCurrencyController::Origin;

// Takes positive amounts and negates them. A caller paying in one currency passes 0 for the other,
// which leaves that balance alone.
void DataController::RemoveCoin(Origin origin, int silver, int gold) {
    if (!user) return;
    DataCurrencyController::UpdateSilver(*user, -silver, origin);
    DataCurrencyController::UpdateGold(*user, -gold, origin);
}

bool DataController::CanBuySilver(int cost) const {
    return user && user->silverCoin >= cost;
}

bool DataController::CanBuyGold(int cost) const {
    return user && user->goldCoin >= cost;
}

void DataController::AddCards(CardTypes cardType, int cardsTotal) {
    AddCards(CardTypeWord(cardType), cardsTotal);
}

// A negative count spends cards, as the upgrades do. A word that matches no card type changes
// nothing.
void DataController::AddCards(std::string_view cardType, int cardsTotal) {
    if (!user) return;
    if (int* count = user->cards.Find(cardType)) *count += cardsTotal;
}

// Applies each item of a grant to the profile, and every claim method here ends up in it. An item
// whose payload is missing, or whose type is unknown, is skipped without stopping the rest.
void DataController::ResolveRecueReward(const RescueRewardResponse& reply, Origin origin) {
    if (!user) return;
    for (auto& item : reply.items) {
        if (item.type == "car") {
            // Goes through BuyCar to get its duplicate check and weapon tags. The price of 0 takes
            // no coins, and the player's selected car stays as it is.
            if (item.car) BuyCar(*item.car, 0, "", false);
        } else if (item.type == "car_weapon") {
            if (item.carWeapon) BuyCarWeapon(*item.carWeapon, 0, "");
        } else if (item.type == "card") {
            if (item.card) AddCards(item.card->type, item.card->total);
        } else if (item.type == "chest") {
            for (auto& box : item.chests) {
                DataCurrencyController::UpdateSilver(*user, box.silver, origin);
                DataCurrencyController::UpdateGold(*user, box.gold, origin);
                for (auto& card : box.cards) AddCards(card.type, card.total);
                // The part itself is not added here. The car's list is marked as not loaded
                // instead, and a later GetCarItems brings it in.
                if (box.item && box.item->carId > 0) CleanCarItems(box.item->carId);
            }
        } else if (item.type == "silver") {
            DataCurrencyController::UpdateSilver(*user, item.silver, origin);
        } else if (item.type == "gold") {
            DataCurrencyController::UpdateGold(*user, item.gold, origin);
        } else if (item.type == "car_item") {
            if (item.carItem) CleanCarItems(item.carItem->carId);
        }
        // "chips" and "custom" are the server's alone: the profile keeps no copy to change.
    }
}

void DataController::TutorialRescue(const RescueRewardResponse& reply) {
    ResolveRecueReward(reply, Origin::Tutorial);
}

void DataController::NewLevelRescue(const RescueRewardResponse& reply) {
    // The server has cleared its flag too; kept, the pop-up and its claim would come back.
    if (user) user->hasLevelReward = false;
    ResolveRecueReward(reply, Origin::NewLevel);
}

void DataController::RedeemCodeRescue(const RescueRewardResponse& reply) {
    ResolveRecueReward(reply, Origin::RedeemCode);
}

void DataController::TrophyRoadRescue(const RescueRewardTrophyRoadResponse& reply) {
    if (!user) return;
    // A reply without the road's state keeps the one the player has, as a failed claim would; taken as it
    // came, it would wipe every claimed tile and the record.
    if (reply.userReward) user->rewards.trophyRoad = reply.userReward;
    // The road's state is stored before the items are applied, and the items are granted whether
    // or not that state came.
    ResolveRecueReward(reply, Origin::RewardTrophy);
}

void DataController::TrophyRoadRankUpRescue(const RescueRewardTrophyRoadResponse& reply) {
    if (!user) return;
    if (reply.userReward) user->rewards.trophyRoad = reply.userReward;
    ResolveRecueReward(reply, Origin::TrophyRoadRankUp);
}

void DataController::SeasonLeagueRewardsRescue(const RescueRewardResponse& reply) {
    if (!user) return;
    if (user->season.league.lastSeason) user->season.league.lastSeason->rescuedReward = true;
    ResolveRecueReward(reply, Origin::SeasonLeagueRewards);
}

// Marks last season's rewards as claimed, if there is a last season, and grants the items in
// either case.
void DataController::SeasonBattlePassRewardsRescue(const RescueRewardResponse& reply) {
    if (!user) return;
    if (auto& pass = user->season.battlePass; pass && pass->lastSeason) pass->lastSeason->rescuedReward = true;
    ResolveRecueReward(reply, Origin::SeasonBattlePassRewards);
}

// Moves the claim counter of one track and then grants the items. A type other than "free" or
// "paid" moves no counter.
void DataController::SeasonBattlePassRewardRescue(const RescueRewardResponse& reply, std::string_view type) {
    if (!user) return;
    if (auto& pass = user->season.battlePass) {
        auto& rewards = pass->rewards;
        if (type == "free") {
            std::size_t track = settings ? settings->season.battlePass.rewards.free.size() : 0;
            // Claims past the free track's end count as extra levels.
            if (rewards.free >= 0 && static_cast<std::size_t>(rewards.free) < track)
                rewards.free += 1;
            else
                rewards.extra += 1;
        } else if (type == "paid") {
            rewards.paid += 1;
        }
    }
    ResolveRecueReward(reply, Origin::SeasonBattlePassReward);
}

void DataController::ResolveBattlePass(const RescueRewardBattlePassResponse& reply) {
    if (!user) return;
    ResolveRecueReward(reply, Origin::SeasonBattlePassActivate);
    // A reply without the pass would otherwise drop the player's pass, chips and claims.
    if (reply.battlepass) user->season.battlePass = reply.battlepass;
}

// Taking one bundle clears the whole list of bundles, not just the one claimed.
void DataController::ResolveBundle(const RescueRewardResponse& reply) {
    if (!user) return;
    ResolveRecueReward(reply, Origin::Bundle);
    user->bundles.clear();
}

void DataController::BuyStoreItem(const RescueRewardResponse& reply, int changeableId) {
    if (!user) return;
    ResolveRecueReward(reply, Origin::Store);
    // An id of 0 means the item is not a changeable one, so nothing is recorded as bought.
    if (changeableId != 0) AddChangeableItem(changeableId);
}

void DataController::AddChangeableItem(int changeableId) {
    if (user) user->storeItemsBought.push_back(changeableId);
}

// The reply doesn't say which chest was opened, so the first closed one is marked: {true, false,
// false} becomes {true, true, false}. An invalid chapter marks none, but the items are still
// granted.
void DataController::StoryChestRescue(int chapter, const RescueRewardResponse& reply) {
    if (!user) return;
    if (chapter >= 1 && static_cast<std::size_t>(chapter) <= user->story.chapters.size()) {
        auto& flags = user->story.chapters[chapter - 1].chestsOpened;
        for (std::size_t i = 0; i < flags.size(); ++i)
            if (!flags[i]) {
                flags[i] = true;
                // Without this, one claim would mark every remaining chest as opened.
                break;
            }
    }
    ResolveRecueReward(reply, Origin::StoryStarChest);
}

} // namespace gf

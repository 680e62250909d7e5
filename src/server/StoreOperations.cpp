// Buying store offers: the price is taken as it stands, the contents granted, and a rotating offer counts
// once per rotation.

#include "core/data/utilities/DateUtilities.h"
#include "server/GameServer.h"
#include "server/Profile.h"
#include "server/Rewards.h"
#include "server/Store.h"

namespace gf::server {

namespace {

/// Times a player may take each free offer a day; each follows an advert that the client shows.
constexpr int kFreeOffersPerDay = 5;

/// Takes one of the day's free takes of an offer; refuses when all were taken.
void TakeFreeOffer(Call& call, int offerId) {
    std::string day = std::to_string(call.now / kDay);
    for (int n = 0; n < kFreeOffersPerDay; ++n)
        if (ClaimOnce(call.db, call.account,
                      "free-offer:" + std::to_string(offerId) + ":" + day + ":" + std::to_string(n), call.now))
            return;
    throw AlreadyDone("That free offer was taken as often as it can be today");
}

} // namespace

void GameServer::AddStoreOperations() {
    Route("POST", "/store/buy", Access::Token, [this](Call& call) {
        int id = call.Int("itemId");
        auto store = StoreAt(catalogue, call.now);
        auto* offer = OnSale(store, id);
        if (!offer) throw NotFound("That offer is not on sale");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        bool starter = !store.start.empty() && store.start[0].id == id;
        if (starter) {
            auto ends = DateUtilities::ParseDate(profile.startChestExpiration);
            if (profile.startChestPurchased || !ends || DateUtilities::ConvertToTimestamp(*ends) <= call.now)
                throw AlreadyDone("The starter pack is no longer offered");
            profile.startChestPurchased = true;
        }
        if (offer->changeableId != 0 && Has(profile.storeItemsBought, offer->changeableId))
            throw AlreadyDone("That offer was already bought");
        if (offer->costType == CostType::Free && offer->changeableId == 0) TakeFreeOffer(call, id);
        Pay(profile, offer->costType, offer->cost);
        auto reply = Grant(profile, catalogue, std::vector<RewardItem>{*offer}, dice);
        if (offer->changeableId != 0) profile.storeItemsBought.push_back(offer->changeableId);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/store/bundles/buy", Access::Token, [this](Call& call) {
        if (!call.request.has_param("bundleId")) throw Forbidden("Nothing here is sold for money");
        int packId = call.Int("bundleId");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        const UserDataBundlePack* chosen = nullptr;
        for (auto& bundle : profile.bundles) {
            auto ends = bundle.expiresAt ? DateUtilities::ParseDate(*bundle.expiresAt) : std::nullopt;
            if (ends && DateUtilities::ConvertToTimestamp(*ends) <= call.now) continue;
            for (auto& pack : bundle.packs)
                if (pack.id == packId) chosen = &pack;
        }
        if (!chosen) throw NotFound("That bundle is not offered");
        auto items = chosen->items;
        auto reply = Grant(profile, catalogue, items, dice);
        // A bundle is taken once: every offer closes, as the client's own copy does.
        profile.bundles.clear();
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });
}

} // namespace gf::server

/*
 * Computes the rotating shelves from the clock alone and finds offers on them by id. StoreAt
 * copies the catalogue's store and has Rotation fill the daily and weekly shelves, so calls within
 * one rotation give the same offers and ids, which purchases rely on to count once.
 */
#include "server/Store.h"

#include "server/Accounts.h"
#include "server/Catalogue.h"

namespace gf::server {

namespace {

/// `count` offers of a pool for rotation `index`, each with its rotation id and end.
std::vector<SettingsDataStoreItem> Rotation(const std::vector<SettingsDataStoreItem>& pool, int count, int64_t index,
                                            int64_t base, int64_t ends) {
    std::vector<SettingsDataStoreItem> offers;
    // Also keeps the modulo below from dividing by zero.
    if (pool.empty()) return offers;
    for (int slot = 0; slot < count; ++slot) {
        SettingsDataStoreItem offer = pool[size_t((index * count + slot) % int64_t(pool.size()))];
        offer.changeableId = int(base + index * 10 + slot + 1);
        offer.id = offer.changeableId;
        offer.expiresAt = FormatTime(ends);
        offers.push_back(std::move(offer));
    }
    return offers;
}

} // namespace

SettingsDataStore StoreAt(const Catalogue& catalogue, int64_t now) {
    auto& rules = catalogue.Rules().store;
    SettingsDataStore store = catalogue.Settings().store;
    // Both count from the Unix epoch, a Thursday, so weekly offers change on Thursdays at 00:00
    // UTC.
    int64_t day = now / kDay, week = now / kWeek;
    store.dailyDeal.today = Rotation(rules.dailyDeals, rules.dailyDealCount, day, 0, (day + 1) * kDay);
    // Same formula one day on, so these offers keep their ids when they become today's.
    store.dailyDeal.next = Rotation(rules.dailyDeals, rules.dailyDealCount, day + 1, 0, (day + 2) * kDay);
    store.specialOffer.today =
        Rotation(rules.specialOffers, rules.specialOfferCount, week, 1'000'000, (week + 1) * kWeek);
    store.specialOffer.next =
        Rotation(rules.specialOffers, rules.specialOfferCount, week + 1, 1'000'000, (week + 2) * kWeek);
    return store;
}

// The result points into `store`, which must outlive it.
const SettingsDataStoreItem* OnSale(const SettingsDataStore& store, int id) {
    for (auto* shelf :
         {&store.start, &store.silver, &store.gold, &store.chest, &store.dailyDeal.today, &store.specialOffer.today})
        for (auto& offer : *shelf)
            if (offer.id == id) return &offer;
    return nullptr;
}

} // namespace gf::server

/*
 * Buys from the real server's store and checks the purse and purchase records the server keeps
 * against the prices it announced. Most steps go straight through the client's requests, while one
 * test clicks a menu tile and compares the client's own profile with the stored one. Offers,
 * allowances and bundles depend on the fixture's clock, so moving it forward stands for days
 * passing. Refusals are told apart by their status code, which makes the order of purchases within
 * a test matter.
 */
#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "menus/store/MenuStore.h"
#include "menus/store/MenuStoreItem.h"
#include "server/ServerTest.h"

#include <set>

namespace gf::test {
namespace {

class StoreTest : public ServerTest {};

TEST_F(StoreTest, RotatingOffersFollowTheClockWithTheirOwnIds) {
    SignUp();
    auto today = Run(web->GetSettings()).data->store;
    ASSERT_EQ(today.dailyDeal.today.size(), 3u);
    ASSERT_EQ(today.specialOffer.today.size(), 2u);
    std::set<int> ids;
    for (auto* list :
         {&today.dailyDeal.today, &today.dailyDeal.next, &today.specialOffer.today, &today.specialOffer.next})
        for (auto& offer : *list) {
            // insert reports false for a duplicate, so an id may not repeat across the daily deals
            // and special offers of both days.
            EXPECT_TRUE(ids.insert(offer.changeableId).second) << offer.changeableId;
            ASSERT_TRUE(offer.expiresAt);
            EXPECT_TRUE(DateUtilities::ParseDate(*offer.expiresAt)) << *offer.expiresAt;
        }
    // The clock counts milliseconds, so this is exactly one day.
    now += 86'400'000;
    auto tomorrow = Run(web->GetSettings()).data->store;
    // The offer keeps its id when it moves from next to today, so the id belongs to the offer and
    // not to its place in the list.
    EXPECT_EQ(tomorrow.dailyDeal.today[0].changeableId, today.dailyDeal.next[0].changeableId);
    // Zero marks an offer that does not rotate.
    for (auto& offer : today.silver) EXPECT_EQ(offer.changeableId, 0);
}

TEST_F(StoreTest, AnOfferIsPaidAsPricedAndARotatingOneOnlyOnce) {
    std::string id = SignUpVeteran();
    auto store = Run(web->GetSettings()).data->store;
    auto deal = store.dailyDeal.today[0];
    auto before = StoredProfile(id);
    auto bought = Run(web->BuyItem(deal.id));
    ASSERT_FALSE(bought.error) << bought.error->message;
    auto after = StoredProfile(id);
    // A deal priced in anything but silver must leave the silver as it was.
    EXPECT_EQ(after.silverCoin, before.silverCoin - (deal.costType == CostType::Silver ? deal.cost : 0));
    // The request names the offer by id, but the profile records its changeableId, the id of this
    // rotation.
    EXPECT_EQ(after.storeItemsBought, std::vector<int>{deal.changeableId});
    EXPECT_EQ(Run(web->BuyItem(deal.id)).error->code, 409);
    EXPECT_EQ(Run(web->BuyItem(store.dailyDeal.next[0].id)).error->code, 404) << "not on sale yet";

    // Gold is bought with silver; a free offer costs nothing and may be taken again, a few times a day.
    auto gold = store.gold[1];
    ASSERT_EQ(gold.costType, CostType::Silver);
    int goldBefore = StoredProfile(id).goldCoin;
    ASSERT_FALSE(Run(web->BuyItem(gold.id)).error);
    EXPECT_EQ(StoredProfile(id).goldCoin, goldBefore + gold.value);
    auto freeGold = store.gold[0];
    ASSERT_EQ(freeGold.costType, CostType::Free);
    // Counts purchases up to the first refusal: if the fourth request is refused, taken is 3. The
    // limit of 100 only ends the loop should no refusal come.
    int taken = 0;
    while (taken < 100 && !Run(web->BuyItem(freeGold.id)).error) ++taken;
    EXPECT_GE(taken, 2);
    EXPECT_LT(taken, 100) << "a free offer is not an endless supply";
    // Read again after the loop, so the comparison shows that a refused request pays out nothing.
    goldBefore = StoredProfile(id).goldCoin;
    EXPECT_EQ(Run(web->BuyItem(freeGold.id)).error->code, 409);
    EXPECT_EQ(StoredProfile(id).goldCoin, goldBefore);
    EXPECT_FALSE(Run(web->BuyItem(store.silver[0].id)).error) << "each free offer has its own allowance";
    now += 86'400'000;
    EXPECT_FALSE(Run(web->BuyItem(freeGold.id)).error) << "a new day brings a new allowance";

    // The starter pack goes once, and only while its offer runs.
    auto starter = store.start[0];
    ASSERT_FALSE(Run(web->BuyItem(starter.id)).error);
    EXPECT_TRUE(StoredProfile(id).startChestPurchased);
    EXPECT_EQ(Run(web->BuyItem(starter.id)).error->code, 409);

    // The same offer was bought earlier in this test, so the empty purse is what brings 402 here.
    EditProfile(id, [](UserData& p) { p.silverCoin = 0; });
    EXPECT_EQ(Run(web->BuyItem(gold.id)).error->code, 402);
}

TEST_F(StoreTest, ATileRebuiltAwayDuringItsPurchaseStillLeavesTheWalletAsTheServerHasIt) {
    std::string id = SignUpVeteran();
    auto& data = boot->CreateRoot("Data").Add<DataController>();
    data.settings = Run(web->GetSettings()).data;
    data.user = Run(web->GetUser()).data;
    auto& store = boot->CreateRoot("Store").Add<MenuStore>();
    Node& tileNode = boot->CreateRoot("Offer");
    auto& tile = tileNode.Add<MenuStoreItemCard>();
    auto offer = data.settings->store.dailyDeal.today[0];
    ASSERT_EQ(offer.type, "card");
    // The wait below watches storeItemsBought, which records rotating offers by this id.
    ASSERT_NE(offer.changeableId, 0);
    tile.SetValue(offer);
    // The tile has its own root node, so this list is how the store knows which tiles to throw
    // away.
    store.dailyDealsItems = {&tileNode};
    Frames(1);

    // No frame runs between the click and the reset, so the tile is discarded before the client
    // can apply the reply.
    tile.Click();
    // The offer runs out while the request is on its way: the store throws its tiles away and builds anew.
    store.ResetDailyDeal();
    Frames(1);
    ASSERT_TRUE(store.dailyDealsItems.empty());
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A click gives no task to wait for, so the loop watches the client's profile. If the purchase
    // never arrives, it ends after 20 seconds and the comparisons below fail.
    while (data.user->storeItemsBought.empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    auto stored = StoredProfile(id);
    EXPECT_EQ(data.user->storeItemsBought, stored.storeItemsBought);
    EXPECT_EQ(data.user->silverCoin, stored.silverCoin);
    EXPECT_EQ(data.user->goldCoin, stored.goldCoin);
    auto kind = CardTypeWord(offer.details.card->type);
    // Find returns a pointer, so both are checked before they are read.
    ASSERT_TRUE(data.user->cards.Find(kind) && stored.cards.Find(kind));
    EXPECT_EQ(*data.user->cards.Find(kind), *stored.cards.Find(kind));
}

TEST_F(StoreTest, ABundleIsFreeAndTakenOnce) {
    std::string id = SignUp();
    auto bundles = Run(web->GetUser()).data->bundles;
    ASSERT_FALSE(bundles.empty());
    ASSERT_TRUE(bundles[0].expiresAt && DateUtilities::ParseDate(*bundles[0].expiresAt));
    auto pack = bundles[0].packs.back();
    auto before = StoredProfile(id);
    EXPECT_EQ(Run(web->BuyBundle(std::string("gearfang.pack"))).error->code, 403) << "nothing is sold for money";
    auto bought = Run(web->BuyBundle(pack.id));
    ASSERT_FALSE(bought.error) << bought.error->message;
    auto after = StoredProfile(id);
    // A lower bound, so gold from the pack's other items would not fail the check.
    EXPECT_GE(after.goldCoin, before.goldCoin + pack.items[0].value);
    // Taking one pack uses up the whole bundle, which is why the front pack is refused next.
    EXPECT_TRUE(after.bundles.empty());
    EXPECT_EQ(Run(web->BuyBundle(bundles[0].packs.front().id)).error->code, 404);

    // An offer that has run out is gone.
    device->id = "phone-2";
    // A second account that has not taken its bundle, so the refusal below comes from the expiry.
    // The clock moves only after the sign-up, eight days or 691,200,000 ms.
    SignUp();
    now += int64_t(8) * 86'400'000;
    EXPECT_EQ(Run(web->BuyBundle(pack.id)).error->code, 404);
}

} // namespace
} // namespace gf::test

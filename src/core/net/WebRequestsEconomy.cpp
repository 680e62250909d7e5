// The operations that spend or grant currency and items. The server prices and rolls everything; these
// only name what the player wants.
#include "core/net/WebRequests.h"

namespace gf {

using WebRequestsForm::Number;
using WebRequestsForm::Word;

Task<ServerReply<UserDataCar>> WebRequests::BuyCar(int carId) {
    co_return co_await Call<UserDataCar>(Make(Kind::PostAuth, "users/cars/buy", {{"carId", Number(carId)}}));
}

Task<ServerReply<CarWeaponRewardResponse>> WebRequests::BuyCarWeapon(int carId, int weaponId) {
    co_return co_await Call<CarWeaponRewardResponse>(
        Make(Kind::PostAuth, "users/cars/weapons/buy", {{"carId", Number(carId)}, {"weaponId", Number(weaponId)}}));
}

// The value of carType travels under the key "cardType", here and in UpgradeCarFree. The two calls
// send the same fields, so only the path tells a paid upgrade from a free one.
Task<ServerReply<UserDataCar>> WebRequests::UpgradeCar(int carId, std::string carType) {
    co_return co_await Call<UserDataCar>(
        Make(Kind::PostAuth, "users/cars/upgrade", {{"carId", Number(carId)}, {"cardType", carType}}));
}

Task<ServerReply<UserDataCar>> WebRequests::UpgradeCarFree(int carId, std::string carType) {
    co_return co_await Call<UserDataCar>(
        Make(Kind::PostAuth, "users/cars/upgrade/free", {{"carId", Number(carId)}, {"cardType", carType}}));
}

Task<ServerReply<UserDataCarWeapon>> WebRequests::UpgradeCarWeapon(int carId, int weaponId) {
    co_return co_await Call<UserDataCarWeapon>(
        Make(Kind::PostAuth, "users/cars/weapons/upgrade", {{"carId", Number(carId)}, {"weaponId", Number(weaponId)}}));
}

// Buying or upgrading an item replies with a RescueRewardResponse, not with the changed car as
// BuyCar and UpgradeCar do.
Task<ServerReply<RescueRewardResponse>> WebRequests::BuyCarItem(int carId, int carItemId) {
    co_return co_await Call<RescueRewardResponse>(
        Make(Kind::PostAuth, "users/cars/items/buy", {{"carId", Number(carId)}, {"carItemId", Number(carItemId)}}));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::UpgradeCarItem(int carId, int carItemId) {
    co_return co_await Call<RescueRewardResponse>(
        Make(Kind::PostAuth, "users/cars/items/upgrade", {{"carId", Number(carId)}, {"carItemId", Number(carItemId)}}));
}

Task<ServerReply<UserDataCarAllItems>> WebRequests::GetCarItems(int carId) {
    co_return co_await Call<UserDataCarAllItems>(Make(Kind::GetAuth, "users/cars/items?carId=" + Number(carId)));
}

// Builds the JSON by hand in the order items, weaponId, carId, selected. The first two are
// optional, the last two are always written: carId 7 with no items and weaponId 3 starts
// {"weaponId": 3,"carId": 7, and ends with selected.
Task<ServerReply<ServerSuccess>> WebRequests::UpdateCarItems(int carId, bool selected, int weaponId,
                                                             std::optional<UserDataCarCurrentItems> items,
                                                             std::vector<std::string> itemTypes) {
    // The server reads this exact spacing: a blank after each colon but the one of "items".
    std::string json = "{";
    // No items at all leaves the "items" key out, while items whose slots are all skipped still
    // send an empty "items":{} object.
    if (items) {
        json += "\"items\":{";
        bool first = true;
        // itemTypes decides which slots are looked at and in which order they are written; a
        // filled slot whose kind is not listed is not sent.
        for (const std::string& kind : itemTypes) {
            // slot points into items, which this coroutine holds by value, so it stays valid
            // through the loop. A null pointer or an empty slot is skipped, and its kind does not
            // appear in the JSON.
            auto* slot = items->Slot(kind);
            if (!slot || !*slot) continue;
            // The comma goes before every entry but the first one written. A flag is needed, not
            // the loop position, because the first kinds may have been skipped.
            if (!first) json += ",";
            first = false;
            int itemId = (*slot)->itemId;
            // A filled slot with itemId 0 is sent as null, which differs from a skipped one:
            // itemId 12 gives "kind": 12, itemId 0 gives "kind": null, and an empty slot gives no
            // key.
            json += "\"" + kind + "\": " + (itemId == 0 ? std::string("null") : Number(itemId));
        }
        // This comma and the one after weaponId need no check, since carId always follows. Moving
        // carId or making it optional would leave a trailing comma and break the JSON.
        json += "},";
    }
    // Zero or a negative weaponId means no weapon is named, and the key is left out.
    if (weaponId > 0) json += "\"weaponId\": " + Number(weaponId) + ",";
    json += "\"carId\": " + Number(carId) + ",\"selected\": " + Word(selected) + "}";
    co_return co_await Call<ServerSuccess>(Make(Kind::PostAuthJson, "users/cars/items", {}, json));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::OpenFreeChest() {
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuth, "users/rewards/chests/free"));
}

Task<ServerReply<RescueRewardTrophyRoadResponse>> WebRequests::RecuseRewardTrophyRoad() {
    co_return co_await Call<RescueRewardTrophyRoadResponse>(Make(Kind::PostAuth, "users/rewards/trophy-road/rescue"));
}

Task<ServerReply<RescueRewardTrophyRoadResponse>> WebRequests::RecuseNewTrophyRoadRankUpReward() {
    co_return co_await Call<RescueRewardTrophyRoadResponse>(
        Make(Kind::PostAuth, "users/rewards/trophy-road/rank/rescue"));
}

Task<ServerReply<RescueRewardTvResponse>> WebRequests::RecuseRewardTv() {
    co_return co_await Call<RescueRewardTvResponse>(Make(Kind::PostAuth, "users/rewards/tv/rescue"));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::RecuseRewardDailyRewards(bool isDouble) {
    // The std::string around the first literal makes each + a string join, whatever string type
    // Word returns; two bare character pointers cannot be added.
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuthJson, "users/rewards/daily-rewards/rescue", {},
                                                       std::string("{\"isDouble\": ") + Word(isDouble) + "}"));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::RecuseNewLevelReward() {
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuth, "users/xp/reward"));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::SeasonLeagueRewards() {
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuth, "users/rewards/season/league/rescue"));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::SeasonBattlePassReward(std::string type) {
    // The type is a path segment here, not a field, so it is encoded to keep a slash in it from
    // adding a segment: "gold" gives users/rewards/season/battle-pass/gold/rescue.
    co_return co_await Call<RescueRewardResponse>(
        Make(Kind::PostAuth, "users/rewards/season/battle-pass/" + PercentEncode(type) + "/rescue"));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::SeasonBattlePassRewards() {
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuth, "users/rewards/season/battle-pass/rescue/all"));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::BuyItem(int itemId) {
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuth, "store/buy", {{"itemId", Number(itemId)}}));
}

Task<ServerReply<RescueRewardBattlePassResponse>> WebRequests::BuySeasonBattlePass(std::string currency,
                                                                                   std::string type) {
    co_return co_await Call<RescueRewardBattlePassResponse>(
        Make(Kind::PostAuth, "store/season/battle-pass/buy", {{"currency", currency}, {"type", type}}));
}

// The two overloads share one path, and the key tells the server which id it got. The argument's
// type picks it: BuyBundle(5) sends bundleId=5, BuyBundle("5") sends storeId=5.
Task<ServerReply<RescueRewardResponse>> WebRequests::BuyBundle(int bundleId) {
    co_return co_await Call<RescueRewardResponse>(
        Make(Kind::PostAuth, "store/bundles/buy", {{"bundleId", Number(bundleId)}}));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::BuyBundle(std::string storeId) {
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuth, "store/bundles/buy", {{"storeId", storeId}}));
}

} // namespace gf

/*
 * Decodes server replies from JSON text and checks what a caller finds in them. Replies arrive in
 * an envelope with success, error and data; Decode reads it for a given payload type, and the
 * tests then look inside data. Much of the checking is about members that are null or left out,
 * which become unset optionals or zeros depending on the field. The two fixture replies are also
 * written and read again, to show that the second text equals the first.
 */
#include "core/data/Fixtures.h"
#include "core/data/records/RaceInfoResponse.h"
#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/RankingPlayerData.h"
#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/StoryRaceResult.h"
#include "core/data/records/UserRegistrationResponse.h"
#include "core/data/records/WebRequestsResponse.h"
#include "engine/content/Json.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using test::DataFixture;

// T is the type of the envelope's data member. The read is checked with EXPECT because
// GoogleTest's fatal assertions work only in functions returning void. After a failed read the
// caller still gets a reply, so tests assert on data before using it.
template <class T>
WebRequestsResponse<T> Decode(const std::string& text) {
    WebRequestsResponse<T> reply;
    std::string error;
    EXPECT_TRUE(ReadJson(text, reply, error)) << error;
    return reply;
}

TEST(WebRequestsResponse, EnvelopeWithAndWithoutError) {
    auto ok = Decode<UserProviderSync>(R"({"success": true, "data": {"updated": true, "needRefresh": false}})");
    EXPECT_FALSE(ok.Error());
    ASSERT_TRUE(ok.data);
    EXPECT_TRUE(ok.data->updated);

    auto failed = Decode<UserProviderSync>(
        R"({"success": false, "error": {"code": 106, "message": "Token expired"}, "data": null})");
    // Error() is worked out from the success flag, while the error member is just the record that
    // arrived. The cases below pull the two apart.
    ASSERT_TRUE(failed.Error());
    EXPECT_EQ(failed.Error()->code, 106);
    EXPECT_EQ(failed.Error()->message, "Token expired");
    EXPECT_FALSE(failed.data);

    auto bare = Decode<ServerSuccess>(R"({"success": false})");
    ASSERT_TRUE(bare.Error()) << "a failure without an error record still fails";
    // Error() answers with code 0 here although the error member is unset. A code of 0 therefore
    // does not mean success; whether Error() is set does.
    EXPECT_EQ(bare.Error()->code, 0);
    EXPECT_FALSE(bare.error);

    auto nothing = Decode<ServerSuccess>(R"({"success": true, "error": {"code": 0, "message": ""}})");
    EXPECT_FALSE(nothing.Error()) << "success decides";

    // The payload may also be a list. The second row leaves out selectedCar and reads as 0, so a
    // missing number and a sent zero look the same afterwards.
    auto rows = Decode<std::vector<RankingPlayerData>>(R"({"success": true, "data": [
        {"id": "u1", "username": "Vex", "trophies": 2400, "selectedCar": 5, "score": 2400, "rankingPosition": 1},
        {"id": "u2", "username": "Mole", "score": 88120, "rankingPosition": 2}]})");
    ASSERT_TRUE(rows.data);
    ASSERT_EQ(rows.data->size(), 2u);
    EXPECT_EQ((*rows.data)[1].score, 88120);
    EXPECT_EQ((*rows.data)[1].selectedCar, 0);

    // Bodies that are not JSON, such as a gateway's HTML page or an empty one, make the read
    // return false, so the result has to be checked before the reply is used.
    WebRequestsResponse<ServerSuccess> broken;
    std::string error;
    EXPECT_FALSE(ReadJson("<html>502</html>", broken, error));
    EXPECT_FALSE(ReadJson("", broken, error));
}

TEST(RescueRewardResponse, RewardReplyDecodesEveryItem) {
    auto reply = Decode<RescueRewardResponse>(DataFixture("reward-reply.json"));
    ASSERT_TRUE(reply.data);
    auto& r = *reply.data;
    EXPECT_EQ(r.transactionId, "tx-7f3a");
    // The checks below go by index, so the order of items in the fixture matters.
    ASSERT_EQ(r.items.size(), 8u);

    EXPECT_EQ(r.items[0].Kind(), RewardType::Silver);
    EXPECT_EQ(r.items[0].silver, 1200);

    auto& chest = r.items[1];
    EXPECT_EQ(chest.Kind(), RewardType::Chest);
    EXPECT_EQ(chest.chestId, 2);
    ASSERT_EQ(chest.chests.size(), 4u);
    EXPECT_EQ(chest.chests[0].cards[0].type, CardTypes::Motor);
    EXPECT_EQ(chest.chests[0].cards[0].total, 8);
    ASSERT_TRUE(chest.chests[0].Part());
    EXPECT_EQ(chest.chests[0].Part()->amount, 2);
    // Three ways to hold no part: a record with zero ids, a null, and a missing member. Part() is
    // unset for all three, while the raw item is still set for the first. Code that wants to know
    // whether something was won should ask Part().
    for (int i : {1, 2, 3}) EXPECT_FALSE(chest.chests[i].Part()) << "box " << i << " holds no part";
    EXPECT_TRUE(chest.chests[1].item) << "ids 0 arrive as a record";
    EXPECT_FALSE(chest.chests[2].item) << "null";
    EXPECT_FALSE(chest.chests[3].item) << "absent";

    EXPECT_EQ(r.items[2].card->type, CardTypes::Damage);
    ASSERT_TRUE(r.items[3].car);
    EXPECT_EQ(r.items[3].car->id, 4);
    EXPECT_EQ(r.items[3].car->weapons.at(0).tag, "EMP");
    EXPECT_FALSE(r.items[3].car->allItems);
    EXPECT_EQ(r.items[4].carWeapon->carId, 2);
    EXPECT_EQ(r.items[5].carItem->itemId, 57);
    EXPECT_EQ(r.items[6].Kind(), RewardType::Chips);
    EXPECT_EQ(r.items[7].Kind(), RewardType::Custom);
    // A custom reward arrives here with its type and none of these payloads, so a handler must not
    // dereference one.
    EXPECT_FALSE(r.items[7].card || r.items[7].car || r.items[7].carItem || r.items[7].carWeapon);

    // New parts are listed apart from the items. Part 57 appears in both, as items[5] and as the
    // second entry here.
    ASSERT_EQ(r.newCarItems.size(), 2u);
    EXPECT_EQ(r.newCarItems[1].carItemId, 57);

    RescueRewardResponse back;
    std::string error;
    // Only the payload is written, without its envelope, so it is read back as a plain
    // RescueRewardResponse.
    ASSERT_TRUE(ReadJson(WriteJson(r), back, error)) << error;
    EXPECT_EQ(WriteJson(back), WriteJson(r));
    // Null in the original reply, this item must stay unset after a write and a read, not turn
    // into a record of zeros.
    EXPECT_FALSE(back.items[1].chests[2].item);
}

TEST(RescueRewardResponse, SubclassRepliesAddTheirState) {
    // Each of these replies decodes the shared items next to a member of its own, so one read has
    // to fill both the common part and the addition.
    auto road = Decode<RescueRewardTrophyRoadResponse>(
        R"({"success": true, "data": {"items": [{"type": "gold", "gold": 20}],
            "userReward": {"maxTrophies": 300, "nextItemOrder": 4}}})");
    // The operands run left to right, so userReward is looked at only once data is known to be
    // set.
    ASSERT_TRUE(road.data && road.data->userReward);
    EXPECT_EQ(road.data->items.at(0).gold, 20);
    EXPECT_EQ(road.data->userReward->nextItemOrder, 4);

    auto tv = Decode<RescueRewardTvResponse>(R"({"success": true, "data": {"items": [], "index": 2}})");
    EXPECT_EQ(tv.data->index, 2);

    auto pass = Decode<RescueRewardBattlePassResponse>(
        R"({"success": true, "data": {"items": [], "battlepass": {"chips": 50, "subscribed": true}}})");
    ASSERT_TRUE(pass.data->battlepass);
    EXPECT_TRUE(pass.data->battlepass->subscribed);
    // A pass left out stays unset rather than becoming one with 0 chips and no subscription, which
    // would look like real state.
    auto none = Decode<RescueRewardBattlePassResponse>(R"({"success": true, "data": {"items": []}})");
    EXPECT_FALSE(none.data->battlepass);
}

TEST(RaceResultResponse, TrophyRaceCarriesRankingAndTrophyRoad) {
    auto reply = Decode<RaceResultResponse>(DataFixture("race-result.json"));
    ASSERT_TRUE(reply.data);
    auto& r = *reply.data;
    EXPECT_EQ(r.user.xp.current, 5420);
    EXPECT_TRUE(r.user.xp.newLevel);
    // total is signed: a lost race brings -12 here, so it must not be stored in an unsigned type.
    EXPECT_EQ(r.user.trophies.total, -12);
    EXPECT_EQ(r.car.trophies.current, 402);
    EXPECT_EQ(r.user.chips.position, 30);
    ASSERT_TRUE(r.user.battlePass);
    EXPECT_EQ(r.user.battlePass->chips, 640);
    EXPECT_EQ(r.user.missions->rescued, std::vector<int>{7});
    // The ranking is handed out only when it carries race timing, and the table in the next test
    // shows where that line runs.
    ASSERT_TRUE(r.RankingWithRaceTiming());
    EXPECT_EQ(r.RankingWithRaceTiming()->raceTiming->at(0).time, 94210);
    ASSERT_TRUE(r.TrophyRoad());
    EXPECT_EQ(r.TrophyRoad()->maxTrophies, 1322);
    // Season 0 stands for no league, so callers can test this one number instead of looking for
    // the league record.
    EXPECT_EQ(r.LeagueSeason(), 0) << "no league in a trophy race";

    RaceResultResponse back;
    std::string error;
    ASSERT_TRUE(ReadJson(WriteJson(r), back, error)) << error;
    EXPECT_EQ(WriteJson(back), WriteJson(r));
}

TEST(RaceResultResponse, MissingMembersLeaveTheProfileAlone) {
    // Each text becomes the user member of a reply. A ranking without raceTiming does not count,
    // but one with an empty list does. A trophyRoad that is missing or null gives nothing. A
    // league counts only with a season other than 0, so a score of 340 without a season still
    // yields 0.
    struct Case {
        const char* user;
        bool ranking, trophyRoad;
        int season;
    } cases[] = {
        {R"({})", false, false, 0},
        {R"({"ranking": {"globalPosition": 3}, "rewards": {}})", false, false, 0},
        {R"({"ranking": {"raceTiming": []}, "rewards": {"trophyRoad": null}})", true, false, 0},
        {R"({"league": {"raceScore": 12, "score": 340}})", false, false, 0},
        {R"({"league": {"season": 0, "score": 340}})", false, false, 0},
        {R"({"league": {"season": 9, "score": 352, "divisions": {"scores": [0, 200, 500]}}})", false, false, 9},
    };
    for (auto& c : cases) {
        RaceResultResponse r;
        std::string error;
        // The std::string comes first because two plain character pointers cannot be added
        // together.
        ASSERT_TRUE(ReadJson(std::string(R"({"user": )") + c.user + "}", r, error)) << error;
        // The accessors return something that is set or unset, so it is turned into a bool before
        // being compared with the table.
        EXPECT_EQ(bool(r.RankingWithRaceTiming()), c.ranking) << c.user;
        EXPECT_EQ(bool(r.TrophyRoad()), c.trophyRoad) << c.user;
        EXPECT_EQ(r.LeagueSeason(), c.season) << c.user;
    }
}

TEST(RaceInfoResponse, RaceStartReply) {
    auto reply = Decode<RaceInfoResponse>(R"({"success": true, "data": {
        "race": {"id": 5512, "scene": "SandStorm", "track": "SandStorm", "modifiers": ["Sunset"]},
        "userCar": {"id": 3, "trophies": 400, "level": {"shield": 5, "motor": 6, "turbo": 4, "rotate": 5},
                    "items": {"roof": {"itemId": 41, "carId": 3, "level": 2, "amount": 0}, "hood": null}}}})");
    ASSERT_TRUE(reply.data && reply.data->race && reply.data->userCar);
    EXPECT_EQ(reply.data->race->id, 5512);
    // The reply leaves this flag out, and a missing flag reads as false.
    EXPECT_FALSE(reply.data->race->showWaitingForPlayers);
    EXPECT_EQ(reply.data->userCar->level.motor, 6);
    // The roof slot is set although its amount is 0, while the null hood stays unset. Whether a
    // slot is filled depends on the record, not on the amount.
    EXPECT_EQ(reply.data->userCar->items.roof->itemId, 41);
    EXPECT_FALSE(reply.data->userCar->items.hood);
}

TEST(StoryRaceResult, VictoryReply) {
    auto reply = Decode<StoryRaceResult>(R"({"success": true, "data": {
        "firstTime": true, "completed": false, "stars": 7, "chapter": 2, "stage": 4,
        "stageData": {"completed": true, "objectives": [true, false]},
        "rewards": {"silver": 400, "carId": 0, "weaponId": 5},
        "gas": {"consumed": 10, "completeAt": "2026-12-29T05:40:00.000Z"},
        "user": {"xp": {"current": 900, "total": 60, "newLevel": false}}}})");
    ASSERT_TRUE(reply.data);
    auto& r = *reply.data;
    EXPECT_TRUE(r.firstTime);
    EXPECT_EQ(r.stars, 7);
    ASSERT_TRUE(r.stageData);
    // Objective takes an index into the objectives list [true, false]. The completed flag inside
    // stageData is separate from the outer one, and the two differ in this reply.
    EXPECT_TRUE(r.stageData->Objective(0));
    EXPECT_FALSE(r.stageData->Objective(1));
    EXPECT_EQ(r.rewards.silver, 400);
    EXPECT_EQ(r.rewards.weaponId, 5);
    EXPECT_EQ(r.gas->consumed, 10);
    EXPECT_EQ(r.user.xp.total, 60);

    // Here silver sits directly in data, not under a rewards record as in the victory reply.
    auto twice = Decode<StoryRaceDoubleRewardResult>(R"({"success": true, "data": {"silver": 400}})");
    EXPECT_EQ(twice.data->silver, 400);
}

TEST(RankingCarItemsResponse, PartsOfARankedPlayersCar) {
    // Slots the reply does not mention, like the roof, stay unset, so each slot needs a test
    // before it is read.
    auto reply = Decode<RankingCarItemsResponse>(R"({"success": true, "data": {"id": 2,
        "items": {"wheel": {"itemId": 3, "carId": 2, "level": 1}, "color": {"itemId": 0}}}})");
    ASSERT_TRUE(reply.data);
    EXPECT_EQ(reply.data->id, 2);
    EXPECT_EQ(reply.data->items.wheel->itemId, 3);
    EXPECT_FALSE(reply.data->items.roof);

    // The id of a registered user is text, unlike the numeric id of the car above, and has to be
    // kept as a string.
    auto registered = Decode<UserRegistrationResponse>(R"({"success": true, "data": {"id": "6651f0c2"}})");
    EXPECT_EQ(registered.data->id, "6651f0c2");
}

} // namespace
} // namespace gf

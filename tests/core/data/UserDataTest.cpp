/*
 * Decodes a stored profile into UserData and checks how the record tree behaves once it is in
 * memory. Tests that need a full profile start from ReadProfile, which gives each of them its own
 * copy to change. They cover the three ways a part can be missing (null, absent or zero ids),
 * lookup of members by kind word, and reading a second reply into a filled record. Sub-records are
 * held through shared handles, so an edit made by a reply is seen by whoever took a handle
 * earlier; several tests depend on that. The last test writes a profile out and reads it back.
 */
#include "core/data/records/UserData.h"
#include "engine/content/Json.h"
#include "support/SourceDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace gf {
namespace {

// A failed decode is recorded with EXPECT, so the caller still gets a record, filled only as far
// as the read came. A missing fixture file leaves the text empty and shows up through the same
// check.
UserData ReadProfile() {
    std::ifstream in(gf::test::SourceDir() / "tests/core/data/fixtures/profile.json");
    std::stringstream text;
    text << in.rdbuf();
    UserData user;
    std::string error;
    EXPECT_TRUE(ReadJson(text.str(), user, error)) << error;
    return user;
}

TEST(UserData, DecodesTheServersProfile) {
    UserData u = ReadProfile();
    EXPECT_EQ(u.id, "u-4821");
    EXPECT_EQ(u.externalId, "");
    EXPECT_EQ(u.trophies, 640);
    EXPECT_TRUE(u.hasLevelReward);
    EXPECT_EQ(u.goldCoin, 95);
    EXPECT_EQ(u.carsUnlocked, (std::vector<int>{1, 4}));
    EXPECT_EQ(u.storeItemsBought, (std::vector<int>{77}));
    EXPECT_TRUE(u.alreadyBought);
    EXPECT_EQ(u.authProvider.type, "google");
    EXPECT_DOUBLE_EQ(u.statistics.damage, 18250.5);

    // ASSERT rather than EXPECT, because the next line dereferences the handle and an empty one
    // would crash the whole test program.
    ASSERT_TRUE(u.rewards.trophyRoad);
    EXPECT_EQ(u.rewards.trophyRoad->nextItemOrder, 6);
    EXPECT_EQ(u.rewards.dailyRewards.day, 3);
    EXPECT_EQ(u.rewards.tvRewards.rewards.items.at(0).value, 5);

    ASSERT_TRUE(u.story.gas);
    EXPECT_EQ(u.story.gas->completeAt, "2026-12-29T05:30:00.000Z");
    auto& chapter = u.story.chapters.at(0);
    EXPECT_EQ(chapter.chestsOpened, (std::vector<bool>{true, false, false}));
    ASSERT_EQ(chapter.stages.size(), 2u) << "only stages reached are present";
    EXPECT_TRUE(chapter.stages[0]->Objective(0));
    EXPECT_FALSE(chapter.stages[1]->Objective(1));
    EXPECT_EQ(chapter.currentStage, 2);

    ASSERT_TRUE(u.ranking.raceTiming);
    EXPECT_EQ(u.ranking.raceTiming->at(0).scene, "DesertTown-Highway9");
    ASSERT_TRUE(u.missions);
    EXPECT_EQ(u.missions->current.at(0).current, 6);

    auto& car = u.cars.at(0);
    EXPECT_EQ(car.level.shield, 3);
    EXPECT_EQ(car.weapons.at(0).level.damage, 2);
    EXPECT_EQ(car.selectedWeapon, 10);

    auto& pack = u.bundles.at(0).packs.at(0);
    EXPECT_EQ(u.bundles[0].expiresAt, "2027-01-05T00:00:00.000Z");
    EXPECT_EQ(pack.id, 0);
    EXPECT_EQ(pack.storeIdPrice, "gearfang.bundle.eleanor");
    EXPECT_EQ(pack.storeIdPriceFull, "gearfang.bundle.eleanor.full");
    EXPECT_EQ(pack.items.at(0).details.car->id, 1);

    auto& league = u.season.league;
    EXPECT_EQ(u.season.season, 7);
    ASSERT_TRUE(league.divisions);
    EXPECT_EQ(league.divisions->userDivision, 3);
    ASSERT_TRUE(league.lastSeason);
    EXPECT_EQ(league.lastSeason->division, 2);
    // Both levels are tested in one expression; the short circuit keeps the bucket from being read
    // through an empty battle pass.
    ASSERT_TRUE(u.season.battlePass && u.season.battlePass->bucket);
    EXPECT_EQ(u.season.battlePass->bucket->settings.intervalMinutes, 60);
    EXPECT_EQ(u.season.battlePass->levelSettings.extraPerLevel, 5);
    EXPECT_FALSE(u.season.battlePass->lastSeason) << "no previous season";
}

// Equipped gives null both for an unknown kind and for a known kind whose slot holds no real item.
// An item counts only if its itemId and carId are both non-zero, so callers need just one null
// check.
TEST(UserData, EveryWayOfSayingNoPartLeavesTheSlotEmpty) {
    UserData u = ReadProfile();
    auto& items = u.cars.at(0).items;
    const UserDataCarItem* wheel = items.Equipped("wheel");
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->itemId, 11);
    EXPECT_EQ(wheel->level, 2);
    EXPECT_FALSE(items.Equipped("pole")) << "null";
    EXPECT_FALSE(items.Equipped("color")) << "itemId 0";
    EXPECT_FALSE(items.Equipped("front")) << "carId 0";
    EXPECT_FALSE(items.Equipped("rear")) << "absent";
    EXPECT_FALSE(items.Equipped("bumper")) << "no such kind";
    // Slot differs from Equipped: it points at the member itself, also when that member is empty,
    // and this is what lets the assignment below fill the hood.
    for (auto kind : kCarPartKinds) EXPECT_TRUE(items.Slot(kind)) << kind;

    // Equipping through the kind name writes the member of that name.
    *items.Slot("hood") = UserDataCarItem{.itemId = 7, .carId = 1, .level = 1};
    ASSERT_TRUE(items.hood);
    EXPECT_EQ(items.Equipped("hood")->itemId, 7);
}

// List has three outcomes to tell apart: a null pointer for an unknown kind (spoiler), a pointer
// to an unset list for one that was not sent (pole), and a pointer to a set list, which may be
// empty as the wheel's is.
TEST(UserData, PartListsAreLoadedOnDemandAndAbsentDiffersFromEmpty) {
    UserData u = ReadProfile();
    EXPECT_FALSE(u.cars.at(0).allItems) << "not loaded";
    ASSERT_TRUE(u.cars.at(1).allItems);
    auto& all = *u.cars[1].allItems;
    ASSERT_TRUE(all.wheel);
    EXPECT_TRUE(all.wheel->empty());
    // The pointer is tested before it is dereferenced, and then the list behind it; the next line
    // needs both.
    ASSERT_TRUE(all.List("roof") && *all.List("roof"));
    EXPECT_EQ((*all.List("roof"))->at(0).itemId, 502);
    EXPECT_FALSE(*all.List("pole"));
    EXPECT_FALSE(all.List("spoiler"));
}

// Find returns a pointer to the counter. The motor row shows why the pointer and the count are
// checked separately: a kind with 0 cards is still found. Lookup is case-sensitive, so "Shield"
// finds nothing.
TEST(UserData, CardsAreAddressedByTheirKindWord) {
    UserData u = ReadProfile();
    struct Case {
        const char* kind;
        int held;
    } cases[] = {{"shield", 12}, {"damage", 3}, {"motor", 0}, {"turbo", 7}, {"rotate", 1}};
    for (auto& c : cases) {
        ASSERT_TRUE(u.cards.Find(c.kind)) << c.kind;
        EXPECT_EQ(*u.cards.Find(c.kind), c.held) << c.kind;
    }
    EXPECT_FALSE(u.cards.Find("Shield"));
    *u.cards.Find("turbo") -= 2;
    // The write through the pointer reached the member: 7 held less 2 is 5.
    EXPECT_EQ(u.cards.turbo, 5);
}

// The division is the number of thresholds at or below the score. For 260 these are 0, 100 and
// 250, which gives 3; a score equal to a threshold counts it, so 100 gives 2. Below the first
// threshold, or with no thresholds, the result is 0, and above the last it stays at 4.
TEST(UserData, TheDivisionCountsThresholdsNotAboveTheScore) {
    UserDataSeasonLeagueDivisions divisions{.scores = {0, 100, 250, 500}};
    struct Case {
        int score, division;
    } cases[] = {{-5, 0}, {0, 1}, {99, 1}, {100, 2}, {260, 3}, {500, 4}, {90000, 4}};
    for (auto& c : cases) EXPECT_EQ(divisions.DivisionOf(c.score), c.division) << c.score;
    EXPECT_EQ(UserDataSeasonLeagueDivisions{}.DivisionOf(10), 0);
}

TEST(UserData, RepliesEditTheRecordsOthersHold) {
    UserData u = ReadProfile();
    // These handles are taken before the second read, as a screen might hold them; the checks
    // below follow the records through them and not through the profile.
    auto gas = u.story.gas;
    auto trophyRoad = u.rewards.trophyRoad;
    auto bucket = u.season.battlePass->bucket;
    auto stage = u.story.chapters.at(0).stages.at(0);

    std::string error;
    ASSERT_TRUE(ReadJson(R"({"story": {"gas": {"consumed": 0}}, "rewards": {"trophyRoad": {"canRescue": false}},
                             "season": {"battlePass": {"bucket": {"chips": 0}}}})",
                         u, error))
        << error;
    EXPECT_EQ(gas.get(), u.story.gas.get());
    EXPECT_EQ(gas->consumed, 0);
    EXPECT_EQ(gas->completeAt, "2026-12-29T05:30:00.000Z") << "missing keys keep their value";
    EXPECT_FALSE(trophyRoad->canRescue);
    EXPECT_EQ(trophyRoad->maxTrophies, 700);
    EXPECT_EQ(bucket->chips, 0);
    // The reply's story has no chapters key, so the list was not rebuilt and the old stage handle
    // still names the live record.
    EXPECT_EQ(stage.get(), u.story.chapters.at(0).stages.at(0).get()) << "untouched lists keep their records";

    // A reply's sub-record replaces the profile's by reference.
    UserDataRewards reply;
    ASSERT_TRUE(ReadJson(R"({"trophyRoad": {"maxTrophies": 760, "rank": 9}})", reply, error)) << error;
    u.rewards.trophyRoad = reply.trophyRoad;
    // Written through the reply's handle and read back through the profile's: after the assignment
    // both name one record. The trophyRoad handle taken at the start still refers to the former
    // one.
    reply.trophyRoad->canRescue = true;
    EXPECT_TRUE(u.rewards.trophyRoad->canRescue);
    EXPECT_EQ(u.rewards.trophyRoad->rank, 9);
}

// Null and a missing key both leave a sub-record unset, while an empty object or an empty list
// sets it. Code that receives a reply can therefore tell "nothing sent" from "sent, but empty".
TEST(UserData, AReplyWithoutASubRecordSaysSo) {
    struct Case {
        const char* json;
        bool trophyRoad, raceTiming;
    } cases[] = {
        {R"({})", false, false},
        {R"({"rewards": {"trophyRoad": null}, "ranking": {"globalPosition": 3}})", false, false},
        {R"({"rewards": {"trophyRoad": {}}, "ranking": {"raceTiming": []}})", true, true},
    };
    for (auto& c : cases) {
        UserData u;
        std::string error;
        ASSERT_TRUE(ReadJson(c.json, u, error)) << error;
        EXPECT_EQ(bool(u.rewards.trophyRoad), c.trophyRoad) << c.json;
        EXPECT_EQ(u.ranking.raceTiming.has_value(), c.raceTiming) << c.json;
        if (c.raceTiming) EXPECT_TRUE(u.ranking.raceTiming->empty());
    }
}

TEST(UserData, WritesBackWhatItRead) {
    UserData u = ReadProfile();
    std::string text = WriteJson(u);
    EXPECT_EQ(text.find("friends"), std::string::npos);
    EXPECT_EQ(text.find(R"("rear")"), std::string::npos) << "absent slots stay absent";
    UserData back;
    std::string error;
    ASSERT_TRUE(ReadJson(text, back, error)) << error;
    // Comparing the two texts shows that a read and a write lose nothing the writer puts out. A
    // field the writer skipped would be missing from both and go unnoticed, so a few fields are
    // also checked on the record.
    EXPECT_EQ(WriteJson(back), text);
    EXPECT_FALSE(back.cars.at(0).allItems);
    EXPECT_FALSE(back.cars.at(0).items.Equipped("color"));
    EXPECT_EQ(back.story.chapters.at(0).chestsOpened, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(back.season.battlePass->lastSeason);
}

} // namespace
} // namespace gf

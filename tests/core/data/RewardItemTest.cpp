/*
 * Checks how reward records decode from JSON, write back to text, and map between wire words and
 * enum values. A reward keeps its type as text beside a details record of optional parts, and
 * Kind() turns that text into a RewardType. The first two tests read the same trophy-road.json, so
 * an edit to that fixture moves both. The others work on literals and need no order or shared
 * state.
 */
#include "core/data/Fixtures.h"
#include "core/data/records/RewardData.h"
#include "core/data/records/StoryObjective.h"
#include "engine/content/Json.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using test::DataFixture;

TEST(RewardItem, TrophyRoadDecodesEveryKindOfReward) {
    RewardData data;
    std::string error;
    ASSERT_TRUE(ReadJson(DataFixture("trophy-road.json"), data, error)) << error;
    auto& items = data.trophiesRoad.items;
    ASSERT_EQ(items.size(), 6u);

    EXPECT_EQ(items[0].Kind(), RewardType::Silver);
    EXPECT_EQ(items[0].value, 250);
    EXPECT_EQ(items[0].trophies, 20);
    EXPECT_FALSE(items[0].details.card || items[0].details.chest || items[0].details.custom);

    // The assertion has to come before the dereference on the next line, since details.card may be
    // unset.
    ASSERT_TRUE(items[1].details.card);
    EXPECT_EQ(items[1].details.card->type, CardTypes::Turbo);
    EXPECT_EQ(items[2].details.chest->id, 2);

    EXPECT_EQ(items[3].Kind(), RewardType::CarItem);
    ASSERT_TRUE(items[3].details.carItem);
    EXPECT_EQ(items[3].details.carItem->itemId, 41);
    EXPECT_EQ(items[3].details.carItem->level, 2);

    ASSERT_TRUE(items[4].details.custom);
    // A custom reward nests a list, and its entries hold their payload directly
    // (custom[1].carItem) rather than under another details record.
    auto& custom = *items[4].details.custom;
    ASSERT_EQ(custom.size(), 2u);
    EXPECT_EQ(custom[0].Kind(), RewardType::Gold);
    EXPECT_FALSE(custom[0].carItem);
    EXPECT_EQ(custom[1].Kind(), RewardType::CarItem);
    EXPECT_EQ(custom[1].carItem->itemId, 57);

    EXPECT_EQ(items[5].Kind(), RewardType::Other) << "an unknown type still decodes and grants nothing";
    // The raw word stays in type after Kind() has fallen back to Other, which is what lets the
    // round trip below write it out unchanged.
    EXPECT_EQ(items[5].type, "sticker_pack");

    ASSERT_EQ(data.dailyRewards.items.size(), 1u);
    EXPECT_EQ(data.dailyRewards.items[0].Kind(), RewardType::Gold);
}

TEST(RewardItem, RoundTripKeepsAbsentDetailsAbsentAndWordsLowerCase) {
    RewardData data;
    std::string error;
    ASSERT_TRUE(ReadJson(DataFixture("trophy-road.json"), data, error)) << error;
    std::string text = WriteJson(data);
    EXPECT_NE(text.find(R"("card":{"type":"turbo"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("type":"car_item")"), std::string::npos) << text;
    // Both searches give the same position just when the first details object is empty. Had it
    // begun with a card, the shorter pattern would match there and the longer one later or not at
    // all.
    EXPECT_EQ(text.find(R"("details":{})"), text.find(R"("details":{)")) << "the silver reward writes no members";

    RewardData back;
    ASSERT_TRUE(ReadJson(text, back, error)) << error;
    EXPECT_EQ(WriteJson(back), text);
    EXPECT_FALSE(back.trophiesRoad.items[1].details.carItem);
    EXPECT_EQ(back.trophiesRoad.items[5].type, "sticker_pack");
}

TEST(RewardItem, WordsOfTypesAndCardKinds) {
    // Matching is case-sensitive, so "Gold" gives Other. Other is skipped on the way back because
    // two different words lead to it. The list's type comes from the first entry, the one that
    // spells out std::pair.
    for (auto [word, type] : {std::pair{"silver", RewardType::Silver},
                              {"chips", RewardType::Chips},
                              {"car_weapon", RewardType::CarWeapon},
                              {"custom", RewardType::Custom},
                              {"Gold", RewardType::Other},
                              {"", RewardType::Other}}) {
        EXPECT_EQ(ParseRewardType(word), type) << word;
        if (type != RewardType::Other) EXPECT_EQ(RewardTypeWord(type), word);
    }
    EXPECT_EQ(ParseCardType("rotate"), CardTypes::Rotate);
    EXPECT_EQ(CardTypeWord(CardTypes::Damage), "damage");
    EXPECT_FALSE(ParseCardType("Shield"));

    RewardItemCard card;
    std::string error;
    // A reward type falls back to Other, but a card kind has no fallback value, so an unknown one
    // fails the read.
    EXPECT_FALSE(ReadJson(R"({"type": "laser"})", card, error)) << "card kinds are a closed set";

    EXPECT_EQ(WireName(TagName(BattlePassTrack::Paid)), "paid");
    EXPECT_EQ(WireName(TagName(BattlePassKind::Plus)), "plus");
}

TEST(SettingsTags, SettingsNamesMatchExactly) {
    EXPECT_EQ(ParseTag<Car>("KissingBug"), Car::KissingBug);
    EXPECT_FALSE(ParseTag<Car>("kissingbug"));
    EXPECT_EQ(ParseTag<Weapon>("EMP"), Weapon::EMP);
    EXPECT_EQ(ParseTag<Weapon>("MiniGun"), Weapon::MiniGun);
    // Pins the number as well as the name: an enumerator inserted ahead of MiniGun would shift it.
    EXPECT_EQ(int(Weapon::MiniGun), 9);
    EXPECT_EQ(ParseTag<RaceSceneTrack>("MineCaves_TNTDrums"), RaceSceneTrack::MineCaves_TNTDrums);
    EXPECT_EQ(ParseTag<AmbientModifier>("NightHeavyRain"), AmbientModifier::NightHeavyRain);
    EXPECT_FALSE(ParseTag<AmbientModifier>("Dusk"));
    EXPECT_EQ(ParseTag<StoryObjective::Task>("Time"), StoryObjective::Task::Time);
    EXPECT_FALSE(ParseTag<StoryObjective::Task>("None")) << "stages skip objectives without a task";
    EXPECT_EQ(TagName(Car::PussyWagon), "PussyWagon");
    // A number without a name gives empty text, so callers can test for it.
    EXPECT_EQ(TagName(Car(17)), "");
}

TEST(RewardItem, NoPartEitherWay) {
    // A zero in either of the first two fields is enough to make the record no part.
    EXPECT_TRUE((RewardItemCarItem{41, 3, 1}.IsPart()));
    EXPECT_FALSE((RewardItemCarItem{0, 3, 1}.IsPart()));
    EXPECT_FALSE((RewardItemCarItem{41, 0, 1}.IsPart()));
}

} // namespace
} // namespace gf

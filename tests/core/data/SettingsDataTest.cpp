/*
 * Reads the settings document into SettingsData and checks the decoded values, the fallbacks, the
 * handling of unknown words and the way back to text. Fixture loads the file and ReadSettings
 * decodes it, giving each test its own copy. To try a changed document, one test edits the parsed
 * tree and has Text and Write turn it back into text, so that it passes through the same ReadJson.
 * Many expected numbers come straight from settings.json and have to change along with it.
 */
#include "core/data/records/SettingsData.h"
#include "engine/content/Json.h"
#include "support/SourceDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace gf {
namespace {

// A file that cannot be opened gives an empty string and no error here; the failure shows up in
// the parse that follows.
std::string Fixture(const char* name) {
    std::ifstream in(gf::test::SourceDir() / "tests/core/data/fixtures" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The document as text again, written by hand: rapidjson's own writer offsets a null stack pointer on its first
// push, which the undefined-behaviour checks stop at.
void Write(const rapidjson::Value& value, std::string& out) {
    auto quoted = [&](std::string_view text) {
        out += '"';
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            // Where char is signed, the bytes of a UTF-8 sequence are negative. Without the cast
            // they would fall below 0x20 and be escaped one by one.
            if (static_cast<unsigned char>(c) < 0x20) {
                // Six characters and the terminator need seven of the eight bytes.
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out += c;
            }
        }
        out += '"';
    };
    if (value.IsObject()) {
        out += '{';
        bool first = true;
        for (auto& m : value.GetObject()) {
            if (!first) out += ',';
            first = false;
            // The length is passed along so that a name containing a zero character is not cut
            // short.
            quoted({m.name.GetString(), m.name.GetStringLength()});
            out += ':';
            Write(m.value, out);
        }
        out += '}';
    } else if (value.IsArray()) {
        out += '[';
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            if (i) out += ',';
            Write(value[i], out);
        }
        out += ']';
    } else if (value.IsString()) {
        quoted({value.GetString(), value.GetStringLength()});
    } else if (value.IsBool()) {
        // The order of the number tests matters. IsNumber is true for integers too, so it comes
        // last; otherwise large integers would go through a double and lose digits. IsUint64 is
        // reached only by values too big for a signed 64-bit integer.
        out += value.GetBool() ? "true" : "false";
    } else if (value.IsInt64()) {
        out += std::to_string(value.GetInt64());
    } else if (value.IsUint64()) {
        out += std::to_string(value.GetUint64());
    } else if (value.IsNumber()) {
        char number[32];
        // Seventeen significant digits are enough for a double to read back as the same value: 0.2
        // is written as 0.20000000000000001 and parses to the same number.
        std::snprintf(number, sizeof number, "%.17g", value.GetDouble());
        out += number;
    } else {
        out += "null";
    }
}

std::string Text(const rapidjson::Value& value) {
    std::string out;
    Write(value, out);
    return out;
}

// The function returns a value, so it can only use the non-fatal check. After a failed read the
// caller goes on with whatever was filled in, and its own checks fail as well.
SettingsData ReadSettings() {
    SettingsData settings;
    std::string error;
    EXPECT_TRUE(ReadJson(Fixture("settings.json"), settings, error)) << error;
    return settings;
}

TEST(SettingsData, DecodesTheServersDocument) {
    SettingsData s = ReadSettings();
    EXPECT_EQ(s.version.min, "1.7.2");
    EXPECT_EQ(s.ratingAlert.everyRace, 10);
    EXPECT_EQ(s.notifications.smallInactivityDays, 2);
    EXPECT_EQ(s.matchmaking.search.ping.incresePerTime, 20);
    ASSERT_EQ(s.matchmaking.search.attempts.size(), 2u);
    EXPECT_FLOAT_EQ(s.matchmaking.search.attempts[1].multiplier, 2.5f);
    EXPECT_FLOAT_EQ(s.matchmaking.room.incomplete.maxTime.max, 20.5f);
    EXPECT_EQ(s.matchmaking.room.incomplete.ping.value.max, 250);
    EXPECT_FLOAT_EQ(s.matchmaking.room.complete.raceConnectingMaxTime, 12.5f);

    ASSERT_EQ(s.cars.size(), 2u);
    EXPECT_EQ(s.cars[1].tag, "KissingBug");
    EXPECT_EQ(s.cars[1].costType, CostType::Gold);
    EXPECT_EQ(s.cars[0].costType, CostType::Silver);
    EXPECT_EQ(s.carsWeapons.at(0).tag, "MiniGun");

    ASSERT_TRUE(s.carsItems);
    ASSERT_EQ(s.carsItems->size(), 2u);
    EXPECT_EQ((*s.carsItems)[0].carId, 0) << "a part common to every car";
    EXPECT_EQ((*s.carsItems)[1].tags.decal, "skull");
    // Attributes are a list, not a set: "shield" appears twice, and both the repeat and the order
    // are kept.
    EXPECT_EQ((*s.carsItems)[1].attributes, (std::vector<std::string>{"shield", "motor", "shield"}));
    EXPECT_EQ(s.carsItemsTypes.at(2).name, "roof");
    EXPECT_EQ(s.carItems.upgradeLevels.at(1).costType, CostType::Gold);
    EXPECT_EQ(s.carItems.buyRarities.size(), 3u);

    auto& chapter = s.story.chapters.at(0);
    EXPECT_FLOAT_EQ(s.story.rewardRepetitionPct, 0.25f);
    EXPECT_EQ(s.story.gas.minutesToGain, 12);
    EXPECT_EQ(chapter.chests.at(1).stars, 6);
    auto& common = chapter.stages.at(0);
    EXPECT_EQ(common.modifiers, (std::vector<std::string>{"Day", "Fire"}));
    ASSERT_EQ(common.bots.size(), 2u);
    EXPECT_EQ(common.bots[1].car, "Hovercraft") << "an undefined car name still decodes; the race leaves it out";
    EXPECT_FALSE(common.boss) << "null boss";
    // The objective stays as text at this level, so "None" decodes even though ParseTag for
    // StoryObjective::Task refuses that word.
    EXPECT_EQ(common.objectives.at(1).objective, "None");
    // The second stage is the reverse of the first: no bots but a boss, where the first has two
    // bots and a null boss.
    auto& boss = chapter.stages.at(1);
    EXPECT_TRUE(boss.final);
    EXPECT_TRUE(boss.bots.empty());
    ASSERT_TRUE(boss.boss);
    EXPECT_EQ(boss.boss->weapon, "Bazooka");

    EXPECT_EQ(s.chestsChip.chipsDouble, 20);
    EXPECT_FLOAT_EQ(s.chestsChip.reduce.costPerMinute.gold, 0.5f);
    EXPECT_EQ(s.reward.trophiesRoad.items.at(0).trophies, 50);
    EXPECT_EQ(s.missions.at(0).objective, "flips");
    // League rewards use the same details record as other rewards, so a chest is found under
    // details here too.
    EXPECT_EQ(s.season.league.divisions.at(0).rewards.at(1).details.chest->id, 2);
    EXPECT_EQ(s.season.battlePass.purchases.gold.plus, 1200);
    EXPECT_EQ(s.season.battlePass.rewards.extra.type, "chips");
    ASSERT_TRUE(s.advertising.interstitial);
    EXPECT_TRUE(s.advertising.interstitial->active);
    EXPECT_EQ(s.advertising.interstitial->nextSeconds, 240);
}

TEST(SettingsData, StoreOffersCarryPriceExpiryAndRotation) {
    SettingsData s = ReadSettings();
    auto& starter = s.store.start.at(0);
    EXPECT_EQ(starter.costType, CostType::Free);
    EXPECT_EQ(starter.type, "chest");
    EXPECT_EQ(starter.details.chest->id, 3);
    EXPECT_FALSE(starter.expiresAt) << "null never expires";
    EXPECT_FALSE(s.store.silver.at(0).expiresAt) << "absent never expires";
    EXPECT_FLOAT_EQ(s.store.silver.at(0).discount, 0.2f);
    EXPECT_EQ(s.store.gold.at(0).storeId, "gearfang.gold.100");
    auto& deal = s.store.dailyDeal.today.at(0);
    // The expiry is kept as the text that arrived; decoding does not turn it into a time.
    EXPECT_EQ(deal.expiresAt, "2026-12-30T00:00:00.000Z");
    EXPECT_EQ(deal.details.carItem->itemId, 502);

    // The deal has id 910 and the starter 900, as a later test lists them, and neither is in this
    // list. SoldOut therefore goes by something other than the offer's id. The 0 must not make the
    // persistent starter count as bought.
    std::vector<int> bought = {77, 0};
    EXPECT_TRUE(deal.SoldOut(bought));
    EXPECT_FALSE(deal.SoldOut({}));
    EXPECT_FALSE(starter.SoldOut(bought)) << "a persistent item never sells out";
}

TEST(SettingsData, UpgradeLevelsWithoutAnEntryTakeTheFallbackPrice) {
    SettingsData s = ReadSettings();
    // Levels 2 and 3 have entries. Level 4 lies above them and level 1 below, and both get 100000
    // silver and 10000 cards instead of the nearest entry's price. The returned cost does not say
    // that an entry was missing.
    struct Case {
        int level, silver, cards;
    } cases[] = {{2, 150, 4}, {3, 400, 10}, {4, 100000, 10000}, {1, 100000, 10000}};
    for (auto& c : cases) {
        auto cost = SettingsDataCarUpgradeCost::For(s.carsUpgradeCosts, c.level);
        EXPECT_EQ(cost.silver, c.silver) << c.level;
        EXPECT_EQ(cost.cards, c.cards) << c.level;
    }
}

TEST(SettingsData, APartCatalogueLeftOutIsAbsentNotEmpty) {
    // One document leaves carsItems out and the other sends an empty list. Only the second sets
    // the optional, so a caller can tell "nothing said" from "no parts".
    SettingsData absent, empty;
    std::string error;
    ASSERT_TRUE(ReadJson(R"({"cars": []})", absent, error)) << error;
    ASSERT_TRUE(ReadJson(R"({"carsItems": []})", empty, error)) << error;
    EXPECT_FALSE(absent.carsItems);
    ASSERT_TRUE(empty.carsItems);
    EXPECT_TRUE(empty.carsItems->empty());
}

TEST(SettingsData, AnUnknownCurrencyIsRefusedWithItsPlace) {
    SettingsData s;
    std::string error;
    EXPECT_FALSE(ReadJson(R"({"cars": [{"id": 1, "costType": "platinum"}]})", s, error));
    // The message carries the path to the bad value, with list positions counted from 0.
    EXPECT_NE(error.find("cars[0].costType"), std::string::npos) << error;
}

// A newer server may offer a currency or a card kind this build has never heard of: only those offers go,
// wherever they stand in the store, and the read says where.
TEST(SettingsData, AnOfferNamingAnUnknownWordIsLeftOutAndTheRestOfTheDocumentStands) {
    rapidjson::Document doc;
    std::string error;
    ASSERT_TRUE(ParseJson(Fixture("settings.json"), doc, error)) << error;
    // Whatever is pushed into the document has to use the document's own allocator, so the offers
    // are parsed with it as well.
    auto& a = doc.GetAllocator();
    auto offer = [&](const char* text) {
        // With the allocator shared, the parsed nodes outlive this local document and stay valid
        // as long as doc does.
        rapidjson::Document one(&a);
        std::string unread;
        EXPECT_TRUE(ParseJson(text, one, unread)) << unread;
        // The offer lives in the document's own allocator: taken over, not deep-copied.
        rapidjson::Value taken;
        // Swap moves the content out and leaves an empty value behind; rapidjson values cannot be
        // copied by plain assignment.
        taken.Swap(one);
        return taken;
    };
    rapidjson::Value& store = doc["store"];
    store["silver"].PushBack(offer(R"({"id": 950, "type": "silver", "value": 9, "costType": "diamonds"})"), a);
    // A good offer behind a bad one shows that reading goes on after the drop.
    store["silver"].PushBack(offer(R"({"id": 951, "type": "silver", "value": 10, "costType": "gold"})"), a);
    store["dailyDeal"]["today"].PushBack(
        offer(
            R"({"id": 952, "type": "card", "value": 3, "costType": "gold", "details": {"card": {"type": "armour"}}})"),
        a);
    // One entry of this bundle is fine and the other names an unknown card kind. The whole offer
    // goes, not just the bad entry, so nobody is sold half a bundle.
    store["dailyDeal"]["today"].PushBack(
        offer(R"({"id": 953, "type": "custom", "costType": "gold", "details": {"custom": [
                 {"type": "car_item", "carItem": {"itemId": 502, "carId": 4}},
                 {"type": "card", "card": {"type": "nitro"}}]}})"),
        a);
    store["dailyDeal"]["next"].PushBack(
        offer(
            R"({"id": 954, "type": "card", "value": 2, "costType": "silver", "details": {"card": {"type": "motor"}}})"),
        a);

    SettingsData s;
    std::vector<std::string> dropped;
    // The last argument collects the path of each offer left out. The read still returns true, so
    // this list is where a caller learns of the loss.
    ASSERT_TRUE(ReadJson(Text(doc), s, error, &dropped)) << error;
    // Positions are those in the document, not in the shortened result: offer 953 is reported as
    // today[2] although 952 before it was dropped as well.
    EXPECT_EQ(dropped,
              (std::vector<std::string>{"store.silver[1]", "store.dailyDeal.today[1]", "store.dailyDeal.today[2]"}));
    auto ids = [](const std::vector<SettingsDataStoreItem>& offers) {
        std::vector<int> out;
        for (auto& o : offers) out.push_back(o.id);
        return out;
    };
    EXPECT_EQ(ids(s.store.silver), (std::vector<int>{901, 951}));
    EXPECT_EQ(ids(s.store.dailyDeal.today), (std::vector<int>{910}));
    // This one is an ASSERT because the next line indexes the first offer.
    ASSERT_EQ(ids(s.store.dailyDeal.next), (std::vector<int>{954}));
    EXPECT_EQ(s.store.dailyDeal.next[0].details.card->type, CardTypes::Motor);
    EXPECT_EQ(ids(s.store.start), (std::vector<int>{900}));
    EXPECT_EQ(s.cars.size(), 2u) << "what follows the store is read too";
    EXPECT_EQ(s.missions.size(), ReadSettings().missions.size());

    // Elsewhere an unknown word still fails the read: a car or a part price has no place to be left out of.
    EXPECT_FALSE(ReadJson(R"({"carItems": {"buyRarities": [{"costType": "platinum"}]}})", s, error));
}

TEST(SettingsData, WritesBackWhatItRead) {
    SettingsData s = ReadSettings();
    std::string text = WriteJson(s);
    EXPECT_NE(text.find(R"("costType":"gold")"), std::string::npos);
    // Writing keeps just the members the records know, so the output is not a full copy of the
    // server's document.
    EXPECT_EQ(text.find("releasedIn"), std::string::npos) << "unknown keys are not kept";
    SettingsData back;
    std::string error;
    ASSERT_TRUE(ReadJson(text, back, error)) << error;
    // The comparison is with the first written text, not the fixture, whose extra keys are gone by
    // then.
    EXPECT_EQ(WriteJson(back), text);
    // Unset and set optionals must both survive: a null expiry stays unset and a real one stays
    // set.
    EXPECT_FALSE(back.store.start.at(0).expiresAt);
    EXPECT_TRUE(back.store.dailyDeal.today.at(0).expiresAt);
    EXPECT_FALSE(back.story.chapters.at(0).stages.at(0).boss);
}

} // namespace
} // namespace gf

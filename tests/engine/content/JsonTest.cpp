/*
 * Reads JSON text into structs with declared fields, writes them back, and checks what absent,
 * null, malformed and oversized input does. ReadJson works on an object that may already hold
 * data: keys in the text change it and missing keys leave it alone, which is why some tests read
 * into the same object twice. A failed read returns false with a reason, which names the offending
 * field where there is one.
 */
#include "engine/content/Json.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

enum class Currency { Gold, Silver, CarItem };

struct Part {
    int id = 0;
    std::string name;
    FIELDS(id, name)
};

struct Profile {
    std::string username = "guest";
    int trophies = 0;
    float xp = 0;
    Currency currency = Currency::Gold;
    // Keeps absent and empty apart: nullopt when the key was not given, an empty vector for [].
    // Writing leaves the key out for the first and gives [] for the second.
    std::optional<std::vector<int>> trophyRoad;
    std::shared_ptr<Part> equipped;
    std::vector<Part> parts;
    std::map<std::string, int> cards;
    FIELDS(username, trophies, xp, currency, trophyRoad, equipped, parts, cards)
};

// Small on the wire, large in memory: what a list of empty objects can stand for.
struct Bulky {
    int id = 0;
    // Not in FIELDS, so it costs nothing in the text while each record takes more than 65536 bytes
    // in memory.
    char pad[1 << 16] = {};
    FIELDS(id)
};

struct Crate {
    std::vector<Bulky> bulks;
    FIELDS(bulks)
};

} // namespace
} // namespace gf

// Stands outside the namespaces, with the enum's qualified name. In the text the names are lower
// case with underscores: CarItem is read from car_item and Gold is written as gold.
GF_ENUM_NAMES(gf::Currency, Gold, Silver, CarItem);

namespace gf {
namespace {

TEST(Json, KeysMapToFieldsUnknownOnesAreIgnoredAndMissingOnesKeepDefaults) {
    Profile p;
    std::string error;
    ASSERT_TRUE(ReadJson(R"({"trophies": 120, "currency": "car_item", "extra": {"deep": [1, 2]},
                             "parts": [{"id": 3, "name": "spiked"}], "cards": {"shield": 4}, "xp": 0.5})",
                         p, error))
        << error;
    EXPECT_EQ(p.username, "guest");
    EXPECT_EQ(p.trophies, 120);
    EXPECT_EQ(p.currency, Currency::CarItem);
    EXPECT_FLOAT_EQ(p.xp, 0.5f);
    ASSERT_EQ(p.parts.size(), 1u);
    EXPECT_EQ(p.parts[0].name, "spiked");
    EXPECT_EQ(p.cards.at("shield"), 4);
    EXPECT_FALSE(p.trophyRoad) << "absent stays absent";
    EXPECT_FALSE(p.equipped);
}

TEST(Json, AbsentDiffersFromEmptyAndAliasedRecordsAreEditedInPlace) {
    Profile p;
    std::string error;
    ASSERT_TRUE(ReadJson(R"({"trophyRoad": [], "equipped": {"id": 7}})", p, error)) << error;
    ASSERT_TRUE(p.trophyRoad);
    EXPECT_TRUE(p.trophyRoad->empty());
    // A second owner of the same record. If the next read replaced the record, alias would keep
    // the old one; instead the name becomes saw and the id, which that text does not mention,
    // stays 7.
    auto alias = p.equipped;
    ASSERT_TRUE(ReadJson(R"({"equipped": {"name": "saw"}})", p, error)) << error;
    EXPECT_EQ(alias.get(), p.equipped.get()) << "a reply edits the record its aliases see";
    EXPECT_EQ(alias->id, 7);
    EXPECT_EQ(alias->name, "saw");

    std::string text = WriteJson(p);
    EXPECT_NE(text.find(R"("trophyRoad":[])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("currency":"gold")"), std::string::npos) << text;
    Profile back;
    ASSERT_TRUE(ReadJson(text, back, error)) << error;
    EXPECT_EQ(back.equipped->name, "saw");
    Profile none;
    EXPECT_EQ(WriteJson(none).find("trophyRoad"), std::string::npos);
}

TEST(Json, NullMeansNoneForTextsListsAndRecordsButNotForNumbers) {
    Profile p;
    p.parts.push_back({1, "old"});
    std::string error;
    ASSERT_TRUE(ReadJson(R"({"username": null, "parts": null, "cards": null})", p, error)) << error;
    // A null is not a missing key: username goes from its default guest to an empty text, where an
    // absent key would have left guest.
    EXPECT_EQ(p.username, "");
    EXPECT_TRUE(p.parts.empty());
    EXPECT_FALSE(ReadJson(R"({"trophies": null})", p, error));
}

TEST(Json, BrokenInputFailsCleanly) {
    struct Case {
        std::string text, reason;
    } cases[] = {
        {"", "not JSON"},
        {R"({"trophies": )", "not JSON"},
        {R"({"trophies": "many"})", "'trophies' is not a whole number"},
        {R"({"trophies": 99999999999})", "'trophies' is not a whole number"},
        {R"({"parts": [{"id": 1}, {"id": "x"}]})", "'parts[1].id'"},
        {R"({"currency": "platinum"})", "'currency' is not one of its names"},
        {R"({"equipped": [1]})", "'equipped' is not an object"},
        {R"({"xp": 1e39})", "'xp' is not a number in range"}, // beyond float: it would read as infinity
        {R"({"xp": -1e300})", "'xp' is not a number in range"},
        {std::string(100000, '[') + std::string(100000, ']'), "not an object"},
    };
    // A fresh Profile for each row keeps the rows independent. The last row is well-formed but
    // 100000 levels deep, and it has to end in an error, not in an exhausted stack.
    for (auto& c : cases) {
        Profile p;
        std::string error;
        EXPECT_FALSE(ReadJson(c.text, p, error)) << c.text.substr(0, 40);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

std::string EmptyObjects(std::size_t n) {
    std::string text = "[";
    for (std::size_t i = 0; i < n; ++i) text += i ? ",{}" : "{}";
    return text + "]";
}

TEST(Json, LargeInputFailsBeforeItTakesUnboundedMemory) {
    std::string error;
    // Valid JSON apart from its size: two bytes of object and kMaxJsonBytes of spaces, so two
    // bytes over the limit.
    std::string padded = "{}" + std::string(kMaxJsonBytes, ' ');
    Profile p;
    EXPECT_FALSE(ReadJson(padded, p, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;

    // 1100 records of 64 KiB from 3 KiB of text; lists nested in records draw on the same allowance, so
    // two lists that would each fit do not fit together.
    std::vector<Bulky> bulks;
    EXPECT_FALSE(ReadJson(EmptyObjects(1100), bulks, error));
    EXPECT_NE(error.find("is too large"), std::string::npos) << error;
    // 600 records need about 37.5 MiB, so two such lists need about 75 MiB, more than the 69 MiB
    // or so refused above. The second list is the one that goes over, hence the index 1 in the
    // error.
    std::string crates = R"([{"bulks": )" + EmptyObjects(600) + R"(}, {"bulks": )" + EmptyObjects(600) + "}]";
    std::vector<Crate> read;
    EXPECT_FALSE(ReadJson(crates, read, error));
    EXPECT_NE(error.find("'[1].bulks' is too large"), std::string::npos) << error;
    // One such list fits, and what the failed reads used up does not count against this call.
    ASSERT_TRUE(ReadJson(R"([{"bulks": )" + EmptyObjects(600) + "}]", read, error)) << error;
    EXPECT_EQ(read.at(0).bulks.size(), 600u);
}

TEST(Json, NumbersNeverBecomeWhatJsonCannotSay) {
    Profile p;
    p.xp = std::nanf("");
    EXPECT_NE(WriteJson(p).find(R"("xp":null)"), std::string::npos);
    std::string error;
    ASSERT_TRUE(ReadJson(R"({"xp": -3.4e38})", p, error)) << "the widest float still reads: " << error;
    EXPECT_TRUE(std::isfinite(p.xp));

    p.xp = -0.0f;
    ASSERT_TRUE(ReadJson(WriteJson(p), p, error)) << error;
    // Zero compares equal to negative zero, so the sign bit has to be checked as well.
    EXPECT_TRUE(p.xp == 0 && std::signbit(p.xp)) << "negative zero writes as a number that reads back as it";
}

} // namespace
} // namespace gf

/*
 * Checks the version, e-mail, text and list helpers with plain GoogleTest cases that need no
 * fixture. The version and e-mail tests walk lists of inputs and stream the failing one into the
 * message, so a single run shows which inputs went wrong. The random-pick test is the only one
 * here that touches shared state: it reseeds the global generator, so the order of its draws
 * matters.
 */
#include "core/data/utilities/ArrayUtilities.h"
#include "core/data/utilities/StringUtilities.h"
#include "core/data/utilities/ValidationUtilities.h"
#include "core/data/utilities/VersionUtilities.h"

#include <gtest/gtest.h>

#include <list>
#include <set>

namespace gf {
namespace {

// A missing part ranks below a written 0, so 1.2 fails a minimum of 1.2.0 while 1.2.0 passes a
// minimum of 1.2. Parts compare as numbers: 1.10.0 passes 1.9.5 because 10 is above 9, which text
// order would reverse.
TEST(VersionUtilities, ComparesPartByPartAndAMissingPartIsLowest) {
    struct Case {
        const char* version;
        const char* minimum;
        bool valid;
    } cases[] = {
        {"1.10.0", "1.9.5", true},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", true},
        {"2.0", "2.0", true},
        {"1.9.9.9", "2.0", false},
        {"3.0.1.7", "3.0.1.6", true},
        {"0.9", "1.0", false},
        // A minimum that is no version asks for nothing; a version that is none never passes.
        {"1.0", "latest", true},
        {"1", "1.0", false},
        {"1.0.0.0.1", "1.0", false},
        {"1..2", "1.0", false},
        {"1.-2", "1.0", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(VersionUtilities::IsValid(c.version, c.minimum), c.valid) << c.version << " " << c.minimum;
}

TEST(ValidationUtilities, OnlyABareAddressIsAnEmail) {
    for (const char* good : {"rosa@gearfang.com", "r.o+sa@mail.co.uk", "a@b", "\"rosa luz\"@example.com",
                             "rosa@[192.168.0.1]", "jos\xc3\xa9@example.com"})
        EXPECT_TRUE(ValidationUtilities::IsValidEmail(good)) << good;
    // Surrounding spaces fail as well, so text typed by a player has to be trimmed before it gets
    // here.
    for (const char* bad :
         {"", "rosa", "@gearfang.com", "rosa@", "rosa@@gearfang.com", ".rosa@gearfang.com", "ro..sa@gearfang.com",
          "rosa.@gearfang.com", "rosa@gearfang..com", "Rosa <rosa@gearfang.com>", "<rosa@gearfang.com>",
          " rosa@gearfang.com", "rosa@gearfang.com ", "ro sa@gearfang.com", "rosa@gear,fang.com"})
        EXPECT_FALSE(ValidationUtilities::IsValidEmail(bad)) << bad;
}

TEST(StringUtilities, UppercaseFirst) {
    EXPECT_EQ(StringUtilities::UppercaseFirst(""), "");
    EXPECT_EQ(StringUtilities::UppercaseFirst("wheel"), "Wheel");
    EXPECT_EQ(StringUtilities::UppercaseFirst("Roof"), "Roof");
    EXPECT_EQ(StringUtilities::UppercaseFirst("cockpit_x"), "Cockpit_x");
}

TEST(ArrayUtilities, AddAtAppendsOrInserts) {
    std::vector<int> values = {1, 2, 3};
    EXPECT_EQ(ArrayUtilities::AddAt(values, 9, -1), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(ArrayUtilities::AddAt(values, 9, 0), (std::vector<int>{9, 1, 2, 3}));
    EXPECT_EQ(ArrayUtilities::AddAt(values, 9, 3), (std::vector<int>{1, 2, 3, 9}));
    // AddAt hands back a new vector; after three calls the source still has its three elements.
    EXPECT_EQ(values.size(), 3u);
    // Index 3 equals the size and still appends, as above, but 5 lies past the end and throws.
    EXPECT_THROW(ArrayUtilities::AddAt(values, 9, 5), std::out_of_range);
}

TEST(ArrayUtilities, PicksReachEveryElementAndFollowTheSeed) {
    std::vector<int> values = {10, 20, 30, 40};
    std::list<int> linked(values.begin(), values.end());
    Random::Global().Seed(7);
    std::set<int> seen, seenInList;
    std::vector<int> run;
    // With four values and an even pick, the chance that 200 draws miss a given one is 0.75 to the
    // power 200, about 1e-25.
    for (int i = 0; i < 200; ++i) {
        run.push_back(ArrayUtilities::PickRandom(values));
        seen.insert(run.back());
        seenInList.insert(ArrayUtilities::PickRandomList(linked));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
    EXPECT_EQ(seenInList, seen);

    Random::Global().Seed(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(ArrayUtilities::PickRandom(values), run[size_t(i)]) << i;
        // The result is dropped, but the call repeats the first loop's sequence of picks, so the
        // vector picks meet the same generator state as before.
        ArrayUtilities::PickRandomList(linked);
    }
    EXPECT_THROW(ArrayUtilities::PickRandom(std::vector<int>{}), std::out_of_range);
}

} // namespace
} // namespace gf

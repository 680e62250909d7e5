/*
 * Encodes each kind of room message to bytes and decodes it again, then damages packets or
 * oversteps limits to see that they do not read, and runs room filters against two sets of
 * properties. Decode returns an empty optional unless the whole packet is valid. Filters follow
 * the same pattern: Parse yields a RoomFilter or nothing, and Matches then tests it against a
 * property set.
 */
#include "engine/net/RoomProtocol.h"
#include "engine/net/RoomFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace gf::rooms {
namespace {

// One property for each of seven value types, with an empty string inside a list so that a zero
// length is covered too.
Properties SomeProperties() {
    return {{"C0", std::string("RC")},
            {"C1", int32_t(27)},
            {"f", 1.5f},
            {"b", true},
            {"ints", std::vector<int32_t>{1, -2, 3}},
            {"fs", std::vector<float>{0.25f}},
            {"items", std::vector<std::string>{"wheel", "", "pole"}}};
}

/// One message of every kind, with fields that are not their defaults.
std::vector<Message> EveryKind() {
    Args args{int32_t(-7),
              2.5f,
              false,
              std::string("scene"),
              std::vector<int32_t>{1, 2, 3, 4, 5},
              std::vector<std::string>(10, "style")};
    Actor actor{.number = 3, .user = "Vanguard", .properties = SomeProperties()};
    return {
        Hello{.version = 1, .token = "abc"},
        CreateRoom{.maxPlayers = 6,
                   .visible = false,
                   .open = true,
                   .properties = SomeProperties(),
                   .lobbyProperties = {"C0", "C1"}},
        JoinRoom{.room = "R1"},
        JoinRandom{.expectedMaxPlayers = 6, .filter = "C0 = \"RC\" AND C1 >= 12"},
        LeaveRoom{},
        SetRoomProperties{.properties = SomeProperties(), .open = false, .visible = std::nullopt},
        SetActorProperties{.properties = {{"k", int32_t(1)}}},
        SendCall{.target = Target::OthersBuffered, .view = 2001, .name = "RPC_SetSettings", .args = args},
        SendInstantiate{.view = 2002, .path = "cars/Online", .data = args},
        SendDestroy{.view = 2002},
        SendLoadLevel{.level = "DesertTown"},
        SendPose{.view = 2001, .sequence = 9, .timeMs = 1234, .values = {1, 2, -3.5f}},
        Welcome{.user = "Vanguard"},
        Refused{.request = 3, .code = Refusal::NoMatch, .message = "no room matches"},
        Joined{.room = "R1",
               .actor = 3,
               .master = 1,
               .maxPlayers = 6,
               .open = false,
               .visible = true,
               .created = false,
               .properties = SomeProperties(),
               .actors = {actor, actor}},
        ActorEntered{.actor = actor},
        ActorLeft{.actor = 2, .master = 3},
        LeftRoom{},
        RoomChanged{.properties = SomeProperties(), .open = false, .visible = true},
        ActorChanged{.actor = 4, .properties = SomeProperties()},
        Call{.sender = 2, .view = 1, .name = "RPC_StartRace", .args = args},
        Instantiated{.owner = 2, .view = 2001, .path = "cars/Online", .data = args},
        Destroyed{.view = 2001},
        LoadLevel{.sender = 1, .level = "MineCaves"},
        Pose{.sender = 2, .view = 2001, .sequence = 77, .timeMs = 99, .values = {0.5f, -0.5f}},
    };
}

TEST(RoomProtocol, EveryKindReadsBackAsWrittenAndNoCutOrGrownPacketReads) {
    auto all = EveryKind();
    ASSERT_EQ(all.size(), std::variant_size_v<Message>) << "a kind is missing from the table";
    for (const Message& m : all) {
        SCOPED_TRACE(m.index());
        std::vector<uint8_t> bytes = Encode(m);
        std::optional<Message> back = Decode(bytes);
        ASSERT_TRUE(back);
        // The bytes are compared, not the messages, so the message structs need no equality
        // operator. A field lost or changed in reading would alter the second encoding.
        EXPECT_EQ(Encode(*back), bytes);
        EXPECT_EQ(back->index(), m.index());
        // Covers each proper prefix, from zero bytes to one short of the full packet, so no
        // trailing field may be treated as optional.
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(Decode(std::span(bytes).first(cut))) << "read from the first " << cut << " bytes";
        bytes.push_back(0);
        EXPECT_FALSE(Decode(bytes)) << "a trailing byte was ignored";
    }
}

TEST(RoomProtocol, RefusesUnknownKindsBadTagsAndNonFiniteFloats) {
    // The first byte is the variant index, so the variant's size is the first number with no kind
    // behind it.
    EXPECT_FALSE(Decode(std::vector<uint8_t>{uint8_t(std::variant_size_v<Message>)}));
    EXPECT_FALSE(Decode(std::vector<uint8_t>{0xff}));

    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // A finite value stands first, so checking just the first element would let this packet
        // through.
        EXPECT_FALSE(Decode(Encode(SendPose{.view = 1001, .values = {1.0f, bad}})));
        EXPECT_FALSE(Decode(Encode(SendCall{.view = 1, .name = "x", .args = {bad}})));
    }

    // A value tag past the last type, and a bool that is neither 0 nor 1.
    std::vector<uint8_t> call = Encode(SendCall{.view = 1, .name = "x", .args = {true}});
    // The packet ends with the argument's tag and its one value byte, so size - 2 is the tag.
    // Seven types use tags 0 to 6, which makes 7 the first unknown one.
    call[call.size() - 2] = 7;
    EXPECT_FALSE(Decode(call));
    // Puts the tag of bool back, so that the value byte 2 is the one thing wrong.
    call[call.size() - 2] = 2;
    call.back() = 2;
    EXPECT_FALSE(Decode(call));
}

TEST(RoomProtocol, CountsAndLengthsPastTheirBoundsAreRefused) {
    struct Case {
        const char* what;
        Message message;
    };
    // Sizes are one past each limit and come from the constants, so the rows stay right when a
    // limit changes.
    std::vector<Case> cases = {
        {"a name past its bound", SendCall{.name = std::string(kMaxName + 1, 'n')}},
        {"a string value past its bound", SendCall{.name = "x", .args = {std::string(kMaxString + 1, 's')}}},
        {"too many arguments", SendCall{.name = "x", .args = Args(kMaxArgs + 1, int32_t(0))}},
        {"an array past its bound", SendCall{.name = "x", .args = {std::vector<int32_t>(kMaxArray + 1)}}},
        {"too many pose values", SendPose{.values = std::vector<float>(kMaxPoseValues + 1)}},
        {"a filter past its bound", JoinRandom{.filter = std::string(kMaxFilter + 1, ' ')}},
        {"too many actors", Joined{.actors = std::vector<Actor>(kMaxActors + 1)}},
        {"an empty property key", SetActorProperties{.properties = {{"", int32_t(1)}}}},
    };
    for (const Case& c : cases) EXPECT_FALSE(Decode(Encode(c.message))) << c.what;

    // A count that claims more elements than the packet holds allocates nothing and fails.
    std::vector<uint8_t> claim = Encode(SendCall{.name = "x", .args = {std::vector<int32_t>{}}});
    claim[claim.size() - 2] = kMaxArray; // u16 count, low byte
    EXPECT_FALSE(Decode(claim));

    // A key given twice, or out of order, would read differently on two clients.
    std::vector<uint8_t> twice = Encode(SetActorProperties{.properties = {{"a", int32_t(1)}, {"b", int32_t(2)}}});
    // The first byte equal to b is the second key, and editing it in place keeps the lengths
    // right. As a, the key repeats; as 0, which sorts before a, it breaks the order. Keys
    // therefore have to be strictly ascending.
    auto b = std::find(twice.begin(), twice.end(), uint8_t('b'));
    ASSERT_NE(b, twice.end());
    *b = 'a';
    EXPECT_FALSE(Decode(twice));
    *b = '0';
    EXPECT_FALSE(Decode(twice));
}

TEST(RoomFilter, ComparesListedPropertiesWithoutRunningAnything) {
    Properties rc{{"C0", std::string("RC")}, {"C1", int32_t(25)}};
    Properties lv{{"C0", std::string("LV")}, {"C1", int32_t(4)}};
    struct Case {
        const char* filter;
        bool rcMatches, lvMatches;
    };
    for (const Case& c : std::vector<Case>{
             {"", true, true},
             {"C0 = \"RC\" AND C1 >= 12 AND C1 <= 50", true, false},
             {"C0 = \"LV\" AND C1 >= 3 AND C1 <= 5", false, true},
             {"C0 = 'RC' AND C1 >= 26", false, false},
             {"C1 <= -1 OR C0 <> \"RC\"", false, true},
             {"NOT (C0 = \"RC\") AND C1 != 3", false, true},
             {"c1 > 24 and C1 < 26", false, false}, // property names are case-sensitive, keywords are not
             {"C1 > 24 and C1 < 26", true, false},
             {"C2 = 1 OR C0 = \"RC\"", true, false}, // a missing property fails its comparison alone
             {"C0 >= 0", false, false},              // a type mismatch is false, not an error
             {"C0 = \"RC\"; DROP TABLE rooms", false, false},
         }) {
        std::optional<RoomFilter> f = RoomFilter::Parse(c.filter);
        // The row with a semicolon is the one that must not parse. Its two match columns go
        // unused, as there is no filter to ask.
        if (std::string_view(c.filter).find(';') != std::string_view::npos) {
            EXPECT_FALSE(f) << c.filter;
            continue;
        }
        ASSERT_TRUE(f) << c.filter;
        EXPECT_EQ(f->Matches(rc), c.rcMatches) << c.filter;
        EXPECT_EQ(f->Matches(lv), c.lvMatches) << c.filter;
    }
}

TEST(RoomFilter, RefusesWhatDoesNotParse) {
    // Among the mistakes are a missing operand, an open quote or bracket, the operator ==, a
    // number too big for an integer, a name that starts with a digit, two comparisons with nothing
    // to join them, and a minus without digits.
    for (std::string bad : {"C0 =", "= 3", "C0 = \"RC", "C0 = 3 AND", "(C1 = 3", "C1 = 3)", "C1 == 3",
                            "C1 = 99999999999999999999", "1C = 3", "C1 = 3 C0 = 4", "C1 = -"}) {
        EXPECT_FALSE(RoomFilter::Parse(bad)) << bad;
    }
    // Two levels of brackets parse and 40 do not, so the limit lies between. NOT is bounded as
    // well: 40 in a row are refused, though the text is otherwise well formed.
    std::string deep = std::string(40, '(') + "C1 = 1" + std::string(40, ')');
    EXPECT_FALSE(RoomFilter::Parse(deep)) << "nesting is bounded";
    std::string nots;
    for (int i = 0; i < 40; ++i) nots += "NOT ";
    EXPECT_FALSE(RoomFilter::Parse(nots + "C1 = 1"));
    EXPECT_TRUE(RoomFilter::Parse("((C1 = 1))"));
}

} // namespace
} // namespace gf::rooms

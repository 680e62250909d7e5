/*
 * Checks that the saved record can be written to and read from the .NET binary formatter's stream
 * layout. Round trips use the encoder and decoder together, while hand-built streams made with
 * Bytes test other writers' layouts and malformed input. Two further tests exchange saves with a
 * real .NET runtime, one in each direction. FullRecord supplies the sample for the round trip, the
 * damage tests and the save handed to the runtime. Input that cannot be accepted must end in
 * BinaryRecordError.
 */
#include "core/storage/StorageData.h"
#include "support/SourceDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace gf {
namespace {

/// Builds streams byte by byte, the way another writer of the layout might lay them out.
struct Bytes {
    std::string s;
    Bytes& u8(int v) {
        s.push_back(char(v));
        return *this;
    }
    // Writes the lowest byte first whatever the host's byte order. Going through unsigned keeps
    // the shifts well defined for negative values: -1 becomes four 0xff bytes.
    Bytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) u8(int((std::uint32_t(v) >> (8 * i)) & 0xff));
        return *this;
    }
    // Copies the bit pattern and does not convert the number: 0.5f is 0x3f000000 and is written as
    // 00 00 00 3f.
    Bytes& f32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return i32(std::int32_t(u));
    }
    Bytes& f64(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) u8(int((u >> (8 * i)) & 0xff));
        return *this;
    }
    // The length comes first, seven bits per byte with the lowest group first, and a set high bit
    // says that another byte follows. A length of 200 is written as 0xc8 0x01, and an empty text
    // as a single zero. It counts bytes, not characters.
    Bytes& text(std::string_view t) {
        for (std::uint32_t n = std::uint32_t(t.size());; n >>= 7) {
            if (n < 0x80) {
                u8(int(n));
                break;
            }
            u8(int((n & 0x7f) | 0x80));
        }
        s += t;
        return *this;
    }
    // root is the id of the record that stands for the whole save; the record with that id may
    // come anywhere later in the stream.
    Bytes& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    // The default id 2 is the one that classOf and the hand-written class records name as their
    // library, so this goes before them.
    Bytes& library(std::int32_t id = 2) { return u8(12).i32(id).text("Gearfang, Version=1.0.0.0"); }
    Bytes& string(std::int32_t id, std::string_view t) { return u8(6).i32(id).text(t); }
    // May point forward: the tests refer to ids whose records follow later in the stream.
    Bytes& ref(std::int32_t id) { return u8(9).i32(id); }
    /// A class record with a single primitive or string member.
    Bytes& classOf(std::int32_t id, std::string_view name, std::string_view member, int binaryType, int primitive) {
        u8(5).i32(id).text(name).i32(1).text(member).u8(binaryType);
        // Only a primitive member carries this extra type byte. For other kinds the primitive
        // argument is ignored.
        if (binaryType == 0) u8(primitive);
        // Closes the class description with the library id. The member's value is not written
        // here, so the caller has to append it next.
        return i32(2);
    }
};

// Serves both as the declared type of the carItems member and as the class name of the list record
// it refers to.
const char* kCarItemsList = "System.Collections.Generic.List`1[[StorageMenuDataCarItems, Gearfang, Version=1.0.0.0, "
                            "Culture=neutral, PublicKeyToken=null]]";

// Sets nearly every member to something other than its default, so a dropped member shows up.
// refreshToken stays unset to test absence. The runtime test at the end compares printed text with
// these values, so a change here needs the same change there.
StorageData FullRecord() {
    StorageData d;
    d.installUserId = "1c6f2a70-5f0e-4a53-9d3e-2b1e77c0a4f1";
    d.userId = "user-41";
    d.provider = "google";
    d.providerId = "g-77";
    d.providerCode = "code-x";
    d.auth = std::make_shared<StorageAuthData>();
    d.auth->accessToken = "Bearer abc";
    d.auth->expiresAt = {0x48d0'1234'5678'9abcLL};
    d.menu = std::make_shared<StorageMenuData>();
    d.menu->newsId = 12;
    // The roof type and the second car have empty lists, which must come back as empty entries and
    // not disappear.
    d.menu->items = {{"car-a", {{"wheel", {1, 2}}, {"roof", {}}}}, {"car-b", {}}};
    d.menu->carItems = {{3, {{1, {10, 11}}, {7, {70}}}}, {5, {{2, {-4}}}}};
    d.sounds = std::make_shared<StorageSoundsData>(StorageSoundsData{0.25f, 1, 0.5f});
    d.racesToFeedback = 7;
    d.videoQuality = 2;
    d.vibrateOff = true;
    // The empty tip must keep its place, and é takes two bytes in UTF-8, so a length counted in
    // characters would be wrong.
    d.menuTipsShowed = {"Garage", "", "Story é"};
    d.showInterstitial = true;
    // Too large for 32 bits, so a member written or read as an int would not survive.
    d.bundleShowedSeconds = 1'900'000'000'123LL;
    d.agreePrivacyTerms = true;
    d.competitiveType = "League";
    return d;
}

TEST(BinaryRecord, EveryMemberSurvivesARoundTrip) {
    StorageData in = FullRecord();
    StorageData out = DecodeStorageData(EncodeStorageData(in));
    EXPECT_EQ(out.installUserId, in.installUserId);
    EXPECT_EQ(out.userId, in.userId);
    EXPECT_EQ(out.provider, in.provider);
    EXPECT_EQ(out.providerId, in.providerId);
    EXPECT_EQ(out.providerCode, in.providerCode);
    ASSERT_TRUE(out.auth);
    EXPECT_EQ(out.auth->accessToken, in.auth->accessToken);
    EXPECT_EQ(out.auth->refreshToken, std::nullopt) << "absent stays absent";
    EXPECT_EQ(out.auth->expiresAt, in.auth->expiresAt);
    ASSERT_TRUE(out.menu);
    EXPECT_EQ(out.menu->newsId, 12);
    ASSERT_EQ(out.menu->items.size(), 2u);
    EXPECT_EQ(out.menu->items[0].carTag, "car-a");
    ASSERT_EQ(out.menu->items[0].types.size(), 2u);
    EXPECT_EQ(out.menu->items[0].types[0].ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(out.menu->items[0].types[1].type, "roof");
    ASSERT_EQ(out.menu->carItems.size(), 2u);
    EXPECT_EQ(out.menu->carItems[0].carId, 3);
    EXPECT_EQ(out.menu->carItems[0].types[1].typeId, 7);
    EXPECT_EQ(out.menu->carItems[0].types[1].ids, std::vector<int>{70});
    EXPECT_EQ(out.menu->carItems[1].types[0].ids, std::vector<int>{-4});
    ASSERT_TRUE(out.sounds);
    EXPECT_EQ(out.sounds->musicVolPct, 0.25f);
    EXPECT_EQ(out.sounds->effectsVolPct, 0.5f);
    EXPECT_EQ(out.racesToFeedback, 7);
    EXPECT_EQ(out.videoQuality, 2);
    EXPECT_TRUE(out.vibrateOff);
    EXPECT_EQ(out.menuTipsShowed, in.menuTipsShowed);
    EXPECT_TRUE(out.showInterstitial);
    EXPECT_EQ(out.bundleShowedSeconds, in.bundleShowedSeconds);
    EXPECT_TRUE(out.agreePrivacyTerms);
    EXPECT_EQ(out.competitiveType, "League");
    // The same record writes the same bytes: nothing is left out on the way back.
    EXPECT_EQ(EncodeStorageData(out), EncodeStorageData(in));

    // A default record must come back with its optional parts still absent, not as empty objects
    // or strings.
    StorageData empty = DecodeStorageData(EncodeStorageData(StorageData{}));
    EXPECT_FALSE(empty.auth || empty.menu || empty.sounds || empty.provider || empty.installUserId);
}

TEST(BinaryRecord, StreamStartsWithTheLayoutsHeaderLibraryAndNamedClass) {
    std::string bytes = EncodeStorageData(StorageData{});
    Bytes expected;
    // The class record has id 1, the root named in the header, and announces the 16 members whose
    // names are checked next.
    expected.header().u8(12).i32(2).text(nrbf::kLibraryName).u8(5).i32(1).text("StorageData").i32(16);
    ASSERT_GE(bytes.size(), expected.s.size());
    EXPECT_EQ(bytes.substr(0, expected.s.size()), expected.s);
    // Member names in the record's order, then their types: strings, five of them, then the three records.
    std::size_t at = expected.s.size();
    for (const char* name : {"installUserId", "userId", "provider", "providerId", "providerCode", "auth", "menu",
                             "sounds", "racesToFeedback", "videoQuality", "vibrateOff", "menuTipsShowed",
                             "showInterstitial", "bundleShowedSeconds", "agreePrivacyTerms", "competitiveType"}) {
        // All these names are shorter than 128 bytes, so the length prefix is a single byte equal
        // to strlen.
        ASSERT_EQ(bytes[at], char(std::strlen(name)));
        EXPECT_EQ(bytes.substr(at + 1, std::strlen(name)), name);
        at += 1 + std::strlen(name);
    }
    // The length is given explicitly because the expected bytes contain zeros, which would
    // otherwise end the literal early.
    EXPECT_EQ(bytes.substr(at, 16),
              std::string("\x01\x01\x01\x01\x01\x04\x04\x04\x00\x00\x00\x06\x00\x00\x00\x01", 16));
    EXPECT_EQ(bytes.back(), char(11)) << "the stream ends with its end record";
}

TEST(BinaryRecord, ReadsByMemberNameWhateverTheLayoutOfTheWriter) {
    Bytes b;
    b.header().library();
    // Members out of order, one unknown, most missing, a string shared by reference.
    b.u8(5).i32(1).text("StorageData").i32(7);
    for (auto* n : {"competitiveType", "futureMember", "vibrateOff", "sounds", "menuTipsShowed", "menu", "userId"})
        b.text(n);
    // One type byte per member, in the order of the names above. The line after it adds details
    // only for those that need them: the two primitives and the two classes.
    b.u8(1).u8(0).u8(0).u8(4).u8(6).u8(4).u8(1);
    b.u8(6).u8(1).text("StorageSoundsData").i32(2).text("StorageMenuData").i32(2);
    b.i32(2);
    // The values follow the same order. The eight bytes of futureMember must be consumed although
    // nothing keeps them, or vibrateOff would be read from the wrong place. The final reference
    // reuses string 3, which is why userId is also League.
    b.string(3, "League").f64(2.5).u8(1).ref(4).ref(5).ref(6).ref(3);
    // Effects come before music here, so 0.25 belongs to effects and 0.5 to music; reading by
    // position would mix them up.
    b.u8(5).i32(4).text("StorageSoundsData").i32(2).text("effectsVolPct").text("musicVolPct").u8(0).u8(0).u8(11).u8(11);
    b.i32(2).f32(0.25f).f32(0.5f);
    // Three entries: a new string, a null and a reference back to string 3. The null is read as an
    // empty tip.
    b.u8(17).i32(5).i32(3).string(7, "tipA").u8(10).ref(3);
    b.u8(5).i32(6).text("StorageMenuData").i32(1).text("carItems").u8(3).text(kCarItemsList).i32(2).ref(8);
    // A list's backing array is longer than the list; the tail is a run of nulls.
    b.u8(4).i32(8).text(kCarItemsList).i32(3).text("_items").text("_size").text("_version");
    b.u8(4).u8(0).u8(0).text("StorageMenuDataCarItems[]").i32(2).u8(8).u8(8);
    // The list's values: its array is record 9, its size is 2 and its version is 5.
    b.ref(9).i32(2).i32(5);
    // The array has four slots, filled by two references and a run of two nulls. The list size of
    // 2 limits the result to the two real cars.
    b.u8(7).i32(9).u8(0).i32(1).i32(4).u8(4).text("StorageMenuDataCarItems").i32(2);
    b.ref(10).ref(11).u8(13).u8(2);
    b.u8(5).i32(10).text("StorageMenuDataCarItems").i32(1).text("carId").u8(0).u8(8).i32(2).i32(7);
    b.u8(1).i32(11).i32(10).i32(9); // the same class again, by its metadata id
    b.u8(11);

    StorageData d = DecodeStorageData(b.s);
    EXPECT_EQ(d.competitiveType, "League");
    EXPECT_EQ(d.userId, "League");
    EXPECT_TRUE(d.vibrateOff);
    ASSERT_TRUE(d.sounds);
    EXPECT_EQ(d.sounds->musicVolPct, 0.5f);
    EXPECT_EQ(d.sounds->voiceOverVolPct, 1.0f) << "a missing member keeps its default";
    EXPECT_EQ(d.sounds->effectsVolPct, 0.25f);
    EXPECT_EQ(d.menuTipsShowed, (std::vector<std::string>{"tipA", "", "League"}));
    ASSERT_TRUE(d.menu);
    ASSERT_EQ(d.menu->carItems.size(), 2u);
    EXPECT_EQ(d.menu->carItems[0].carId, 7);
    EXPECT_EQ(d.menu->carItems[1].carId, 9);
    EXPECT_FALSE(d.installUserId);
    EXPECT_FALSE(d.auth);
}

TEST(BinaryRecord, DamagedOrHostileStreamsFailCleanly) {
    std::string good = EncodeStorageData(FullRecord());
    // Stops one short of the full length. Even losing just the final end record has to be an
    // error.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(DecodeStorageData(good.substr(0, n)), BinaryRecordError) << "cut at " << n;
    // Any single damaged byte reads or fails, never worse.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (int flip : {0x01, 0x80, 0xff}) {
            std::string bad = good;
            bad[i] = char(bad[i] ^ flip);
            // Both outcomes are accepted, so the decoded value is ignored. Any other exception
            // type escapes the handler and fails the test.
            try {
                DecodeStorageData(bad);
            } catch (const BinaryRecordError&) {}
        }

    // Wraps the given records in a valid header, library and end record, so that the defect under
    // test is the reason for the failure and not an incomplete stream.
    auto root = [](auto&& members) {
        Bytes b;
        b.header().library();
        members(b);
        return b.u8(11).s;
    };
    std::string deep = Bytes().header().s;
    // Each array's only entry is the next array. At nine bytes apiece the whole comes to about 900
    // KB, and a reader that recursed without a depth limit would exhaust the stack.
    for (int i = 0; i < 100000; ++i) deep += Bytes().u8(16).i32(i + 1).i32(1).s;
    // Every entry refers to one record that itself lists many: small on disk, vast once bound.
    auto fanOut = root([](Bytes& b) {
        b.u8(5).i32(1).text("StorageData").i32(1).text("menu").u8(4).text("StorageMenuData").i32(2).i32(2).ref(3);
        b.u8(5).i32(3).text("StorageMenuData").i32(1).text("carItems").u8(2).i32(2).ref(4);
        b.u8(16).i32(4).i32(30000);
        for (int i = 0; i < 30000; ++i) b.ref(5);
        b.u8(5).i32(5).text("StorageMenuDataCarItems").i32(1).text("types").u8(2).i32(2).ref(6);
        b.u8(16).i32(6).i32(30000);
        for (int i = 0; i < 30000; ++i) b.ref(7);
        b.u8(5).i32(7).text("StorageMenuDataCarItemsType").i32(1).text("typeId").u8(0).u8(8).i32(2).i32(1);
    });
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Several of these claim a huge size in a few bytes: the string's prefix decodes to
    // 0xffffffff, for example. Reserving memory on such a claim could throw std::bad_alloc or
    // std::length_error, which would fail the test, because only BinaryRecordError counts.
    const Case cases[] = {
        {"a bool read as a number", root([](Bytes& b) { b.classOf(1, "StorageData", "vibrateOff", 0, 8).i32(1); })},
        {"a number where a string is due",
         root([](Bytes& b) { b.classOf(1, "StorageData", "userId", 2, 0).u8(8).u8(8).i32(3); })},
        {"an unknown class", root([](Bytes& b) { b.classOf(1, "System.Diagnostics.Process", "x", 0, 8).i32(1); })},
        {"another class at the root", root([](Bytes& b) { b.classOf(1, "StorageAuthData", "x", 0, 8).i32(1); })},
        {"a record where another is due", root([](Bytes& b) {
             // The stream is well formed in itself. The mismatch appears only when reference 3,
             // declared as StorageAuthData, turns out to be a StorageSoundsData record.
             b.u8(5).i32(1).text("StorageData").i32(1).text("auth").u8(4).text("StorageAuthData").i32(2).i32(2).ref(3);
             b.classOf(3, "StorageSoundsData", "musicVolPct", 0, 11).f32(1);
         })},
        {"a string 4 GiB long", root([](Bytes& b) { b.u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x0f); })},
        {"an array of two billion", root([](Bytes& b) { b.u8(15).i32(1).i32(0x7fffffff).u8(8); })},
        {"a run of nulls past its array", root([](Bytes& b) { b.u8(16).i32(1).i32(2).u8(14).i32(0x7fffffff); })},
        {"too many members", root([](Bytes& b) { b.u8(5).i32(1).text("StorageData").i32(0x40000000); })},
        {"members without types", root([](Bytes& b) { b.u8(3).i32(1).text("StorageData").i32(0).i32(2); })},
        {"metadata of nothing", root([](Bytes& b) { b.u8(1).i32(1).i32(99); })},
        {"a reference to nothing", root([](Bytes& b) { b.classOf(1, "StorageData", "userId", 1, 0).ref(77); })},
        {"a root that is not there", root([](Bytes& b) { b.string(5, "x"); })},
        {"a repeated id", root([](Bytes& b) { b.string(1, "x").string(1, "y"); })},
        {"a class in no library", Bytes().header().classOf(1, "StorageData", "videoQuality", 0, 8).i32(1).u8(11).s},
        {"arrays nested without end", deep},
        {"one record shared by a multitude", fanOut},
        {"a megabyte and more", std::string(nrbf::kMaxInputBytes + 1, '\0')},
        {"no header", std::string("\x11garbage", 8)},
    };
    for (const auto& c : cases) EXPECT_THROW(DecodeStorageData(c.bytes), BinaryRecordError) << c.what;
}

// A fixture that cannot be opened gives an empty string, which the decoder rejects just like the
// stream cut at 0 above.
std::string Fixture(const char* name) {
    std::ifstream in(gf::test::SourceDir().string() + "/tests/core/storage/fixtures/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Written by the .NET runtime's own binary formatter (fixtures/SaveCheck.cs): its choices of layout, shared
// strings, null entries and list capacities.
TEST(BinaryRecord, ReadsASaveThatTheDotNetRuntimeWrote) {
    StorageData d = DecodeStorageData(Fixture("runtime-written.dat"));
    EXPECT_EQ(d.installUserId, "from-the-runtime");
    EXPECT_EQ(d.userId, "u-5");
    // A null string written by the runtime is read as absent, not as empty text.
    EXPECT_EQ(d.provider, std::nullopt);
    EXPECT_EQ(d.providerCode, "pc");
    ASSERT_TRUE(d.auth);
    EXPECT_EQ(d.auth->accessToken, "at");
    EXPECT_EQ(d.auth->refreshToken, std::nullopt);
    // The raw value holds 100-nanosecond ticks since year 1 in its low 62 bits and the kind in the
    // top two. Here it is 639134605210000000 ticks plus 2^62, the mark for UTC.
    EXPECT_EQ(d.auth->expiresAt.raw, 5250820623637387904LL); // 2026-05-04 03:02:01 UTC
    ASSERT_TRUE(d.sounds);
    EXPECT_EQ(d.sounds->musicVolPct, 0.5f);
    EXPECT_EQ(d.sounds->voiceOverVolPct, 1.0f);
    ASSERT_TRUE(d.menu);
    EXPECT_EQ(d.menu->newsId, 4);
    EXPECT_TRUE(d.menu->items.empty());
    ASSERT_EQ(d.menu->carItems.size(), 2u);
    EXPECT_EQ(d.menu->carItems[0].carId, 8);
    ASSERT_EQ(d.menu->carItems[0].types.size(), 1u);
    EXPECT_EQ(d.menu->carItems[0].types[0].typeId, 2);
    EXPECT_EQ(d.menu->carItems[0].types[0].ids, (std::vector<int>{5, 6, 7}));
    EXPECT_TRUE(d.menu->carItems[1].types.empty());
    EXPECT_EQ(d.racesToFeedback, 3);
    EXPECT_TRUE(d.vibrateOff);
    // The second A and the null between the two must keep their positions.
    EXPECT_EQ(d.menuTipsShowed, (std::vector<std::string>{"A", "", "A"}));
    EXPECT_EQ(d.bundleShowedSeconds, 1234567890123LL);
    EXPECT_EQ(d.competitiveType, "League");
}

// The other way: the runtime reads what we write. Needs Debian's mono-mcs and mono-runtime.
TEST(BinaryRecord, TheDotNetRuntimeReadsOurSave) {
    // The shell returns nonzero if either tool is absent, and the test is then skipped, not
    // failed.
    if (std::system("command -v mcs >/dev/null && command -v mono >/dev/null") != 0)
        GTEST_SKIP() << "no .NET runtime here";
    // The process id keeps test runs at the same time from sharing a folder.
    auto folder = std::filesystem::temp_directory_path() / ("gearfang-save-check-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the save is completely written
    // before the runtime opens it.
    std::ofstream(folder / "gf.dat", std::ios::binary) << EncodeStorageData(FullRecord());
    std::string source = gf::test::SourceDir().string() + "/tests/core/storage/fixtures/SaveCheck.cs";
    // The output name also becomes the assembly name, which the runtime uses to find the classes
    // named in the save. The && skips the run if compiling fails, and 2>&1 puts the runtime's own
    // errors into the compared text.
    std::string command = "mcs -out:" + (folder / "Gearfang.exe").string() + " " + source + " && mono " +
                          (folder / "Gearfang.exe").string() + " read " + (folder / "gf.dat").string() + " 2>&1";
    std::string printed;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) printed.append(buffer, n);
        pclose(pipe);
    }
    // Removed before the comparison, so a mismatch leaves no files behind.
    std::filesystem::remove_all(folder);
    // Mirrors FullRecord: the unset token prints as <null>, the empty tip shows as nothing between
    // two bars, and the expiry matches down to the last 100 nanoseconds.
    EXPECT_EQ(printed,
              "install=1c6f2a70-5f0e-4a53-9d3e-2b1e77c0a4f1 user=user-41 provider=google pid=g-77 code=code-x\n"
              "auth=Bearer abc refresh=<null> expires=2013-04-28T14:32:25.7583804Z\n"
              "sounds=0.25 1 0.5\n"
              "news=12 items=2\n"
              " item car-a: wheel[1,2] roof[]\n"
              " item car-b:\n"
              " car 3: 1[10,11] 7[70]\n"
              " car 5: 2[-4]\n"
              "races=7 quality=2 vibrateOff=True tips=Garage||Story é inter=True bundle=1900000000123 "
              "privacy=True comp=League\n");
}

} // namespace
} // namespace gf

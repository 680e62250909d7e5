/*
 * Seals secrets under a key kept in a file and opens them again, with the same key, another key,
 * damaged text and a damaged key file. A restart is played by building a second store on the same
 * path. The last test covers the atomic file writes by themselves, both when they succeed and when
 * the target is blocked.
 */
#include "TempFolder.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/platform/SodiumCredentialStore.h"
#include "support/EngineTest.h"

#include <sys/stat.h>

namespace gf {
namespace {

TEST(Credentials, RoundTripUnderAKeyKeptAcrossRestarts) {
    test::TempFolder folder;
    auto keyFile = folder.path / "keys" / "credentials.key";
    // The explicit length of 8 keeps the bytes after the embedded zero; without it the string
    // would end at "bin".
    const std::string secrets[] = {"eyJhbGciOi.access.token", "", std::string("bin\0ary\xff", 8)};
    std::vector<std::string> sealed;
    {
        SodiumCredentialStore store(keyFile);
        for (auto& s : secrets) {
            sealed.push_back(store.Protect(s));
            EXPECT_EQ(store.Unprotect(sealed.back()), s);
            // An empty string is found at position 0 of any text, so the check would fail for the
            // empty secret.
            if (!s.empty()) EXPECT_EQ(sealed.back().find(s), std::string::npos);
        }
        EXPECT_NE(store.Protect(secrets[0]), sealed[0]) << "the nonce must differ each time";
    }
    struct stat st {};
    ASSERT_EQ(stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    SodiumCredentialStore again(keyFile);
    for (size_t i = 0; i < sealed.size(); ++i) EXPECT_EQ(again.Unprotect(sealed[i]), secrets[i]);
}

TEST(Credentials, AnotherKeyOrDamagedTextFailsCleanly) {
    test::TempFolder folder;
    SodiumCredentialStore mine(folder.path / "a.key"), other(folder.path / "b.key");
    std::string sealed = mine.Protect("refresh-token");
    EXPECT_EQ(other.Unprotect(sealed), std::nullopt);

    std::string flipped = sealed;
    // Picks a letter sure to differ from the one there. Both are valid base64, so the text still
    // decodes and the damage must be caught when it is opened.
    flipped[30] = flipped[30] == 'A' ? 'B' : 'A';
    // Failure is nullopt, not an empty string: the round trip above shows that "" is a valid
    // secret.
    for (const std::string& bad : {flipped, sealed.substr(0, 20), std::string("not base64 at all!"), std::string()})
        EXPECT_EQ(mine.Unprotect(bad), std::nullopt) << bad;
    EXPECT_EQ(mine.Unprotect(sealed), "refresh-token");
}

TEST(Credentials, ADamagedKeyFileIsReplaced) {
    test::TempFolder folder;
    auto keyFile = folder.path / "credentials.key";
    std::string sealed = SodiumCredentialStore(keyFile).Protect("token");
    // Five bytes instead of 32, and readable by others: the new key must restore both the size and
    // the 0600 mode. What was sealed under the old key is lost.
    ASSERT_TRUE(WriteFileAtomically(keyFile, "short", 0644));
    SodiumCredentialStore store(keyFile);
    EXPECT_EQ(store.Unprotect(sealed), std::nullopt);
    EXPECT_EQ(store.Unprotect(store.Protect("new")), "new");
    struct stat st {};
    ASSERT_EQ(stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST(PlatformFiles, AtomicWritesLeaveOnlyTheTargetAndReportFailure) {
    test::TempFolder folder;
    auto file = folder.path / "deep" / "state";
    ASSERT_TRUE(WriteFileAtomically(file, "one"));
    ASSERT_TRUE(WriteFileAtomically(file, "two", 0640));
    EXPECT_EQ(ReadWholeFile(file), "two");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);

    // A folder in the way of the file: the rename fails and says so.
    std::filesystem::create_directories(folder.path / "taken" / "inside");
    test::ExpectErrors(1);
    EXPECT_FALSE(WriteFileAtomically(folder.path / "taken", "x"));
    // Just "deep" and "taken": the failed write left no temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 2);
}

} // namespace
} // namespace gf

/*
 * Exercises saving, loading and deleting the player's record against a real temporary folder,
 * comparing the record in Storage::Data with the bytes of gf.dat. The fixture points the platform
 * at that folder, and each test adds a Storage component, which registers itself as Storage::db.
 * LoadGameData comes first, as it gives the component a record; later calls change that record and
 * write it out. Tests that cut a write short or fill the disk run the writer in a forked child and
 * judge it by the file, because a child's changes to memory do not reach the parent.
 */
#include "core/storage/Storage.h"
#include "../../engine/platform/TempFolder.h"
#include "core/audio/GameSoundMixers.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/platform/SodiumCredentialStore.h"
#include "engine/render/RenderSystem.h"
#include "support/EngineTest.h"

#include <csignal>
#include <fstream>
#include <regex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gf::test {
namespace {

class StorageTest : public EngineTest {
protected:
    StorageTest() : platform({.dataFolder = folder.path}) {}
    Storage& Create(const char* name = "Storage") { return OpenScene().CreateRoot(name).Add<Storage>(); }
    std::string FileBytes() const { return ReadWholeFile(folder.path / "gf.dat").value_or(""); }

    // Declared before platform because members are built in declaration order and the platform's
    // constructor argument reads folder.path. Destruction runs in reverse, so the platform goes
    // while the folder still exists.
    TempFolder folder;
    Platform platform;
};

TEST_F(StorageTest, FirstStartThenFirstRunSetUp) {
    auto& storage = Create();
    EXPECT_EQ(Storage::db.Get(), &storage);
    EXPECT_EQ(Storage::Path(), (folder.path / "gf.dat").string());
    // With no file in the folder, loading still leaves a record in Data: defaults, no sound
    // settings and a new install id.
    storage.LoadGameData();
    ASSERT_TRUE(storage.Data);
    EXPECT_EQ(storage.Data->competitiveType, "Normal");
    EXPECT_FALSE(storage.Data->sounds);
    ASSERT_TRUE(storage.Data->installUserId);
    // The pattern is a random (version 4) UUID: the third group starts with 4 and the fourth with
    // 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(*storage.Data->installUserId,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << *storage.Data->installUserId;
    EXPECT_NE(Storage::CreateStorage()->installUserId, storage.Data->installUserId);
    EXPECT_FALSE(storage.HasStorageData());
    EXPECT_FALSE(std::filesystem::exists(Storage::Path())) << "nothing is written before the first save";

    // Quality changes again right after CreateNewStorage, so the 1 expected below shows that the
    // record takes the setting at the moment of the call and does not follow it afterwards.
    RenderSystem::SetQuality(1);
    storage.CreateNewStorage(3, 10);
    RenderSystem::SetQuality(2);
    EXPECT_TRUE(storage.HasStorageData());
    // The two arguments of CreateNewStorage combine to 10 - 3 = 7.
    EXPECT_EQ(storage.Data->racesToFeedback, 7);
    EXPECT_EQ(storage.Data->videoQuality, 1);
    ASSERT_TRUE(storage.Data->menu);
    EXPECT_EQ(storage.Data->sounds->voiceOverVolPct, 1.0f);

    struct stat st {};
    ASSERT_EQ(stat(Storage::Path().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string install = *storage.Data->installUserId;
    // Dropping the record first means the values checked after the load come from the file and not
    // from memory.
    storage.Data.reset();
    storage.LoadGameData();
    EXPECT_EQ(storage.Data->installUserId, install);
    EXPECT_TRUE(storage.HasStorageData());
    EXPECT_EQ(storage.Data->racesToFeedback, 7);
}

TEST_F(StorageTest, SecretsAreSealedInTheFileAndNeverLogged) {
    std::vector<std::string> lines;
    // The listener captures lines by reference, so it has to be taken off again before this test
    // returns.
    Log::SetListener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto& storage = Create();
    storage.LoadGameData();
    auto auth = std::make_shared<StorageAuthData>();
    auth->accessToken = "access-SECRET-1";
    auth->refreshToken = "refresh-SECRET-2";
    storage.SaveAuthData(auth);
    storage.SaveProviderData("google", "g-1", "code-SECRET-3");
    EXPECT_TRUE(storage.HasAuthData());
    std::string bytes = FileBytes();
    EXPECT_EQ(bytes.find("SECRET"), std::string::npos);
    // This also shows that the file was written and read: an empty string would pass the search
    // for SECRET just as well.
    EXPECT_NE(bytes.find("g-1"), std::string::npos) << "ids are not secrets";

    storage.Data.reset();
    storage.LoadGameData();
    EXPECT_EQ(storage.Data->auth->accessToken, "access-SECRET-1");
    EXPECT_EQ(storage.Data->auth->refreshToken, "refresh-SECRET-2");
    EXPECT_EQ(storage.Data->providerCode, "code-SECRET-3");

    // Sealed under another install's key: forgotten, and the player signs in again.
    std::filesystem::remove(folder.path / "credentials.key");
    // The new store has no key file to read, so what the old key sealed in gf.dat can't be opened.
    // The load treats such fields as absent and keeps the rest: providerId is stored in plain text
    // and survives.
    platform.SetCredentials(std::make_unique<SodiumCredentialStore>(folder.path / "credentials.key"));
    storage.LoadGameData();
    EXPECT_FALSE(storage.HasAuthData());
    EXPECT_EQ(storage.Data->providerCode, std::nullopt);
    EXPECT_EQ(storage.Data->providerId, "g-1");
    Log::SetListener({});
    for (auto& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(StorageTest, PlainTokensOfAnOlderFileStillRead) {
    StorageData old;
    old.auth = std::make_shared<StorageAuthData>();
    old.auth->accessToken = "plain-access";
    old.providerCode = "plain-code";
    // EncodeStorageData leaves tokens as they are, which is how this test gets a plain file.
    // Sealing therefore belongs to SaveGameData, and loading has to accept both forms.
    ASSERT_TRUE(WriteFileAtomically(folder.path / "gf.dat", EncodeStorageData(old)));
    auto& storage = Create();
    storage.LoadGameData();
    EXPECT_EQ(storage.Data->auth->accessToken, "plain-access");
    EXPECT_EQ(storage.Data->providerCode, "plain-code");
    EXPECT_TRUE(storage.Data->installUserId) << "a record read without an install id gets one";
    EXPECT_EQ(storage.Data->competitiveType, "Normal");
    storage.SaveGameData();
    EXPECT_EQ(FileBytes().find("plain-"), std::string::npos) << "the next save seals them";
}

TEST_F(StorageTest, AnUnreadableFileGivesAFreshRecordAndIsReplacedAtTheNextSave) {
    ASSERT_TRUE(WriteFileAtomically(folder.path / "gf.dat", "\x00\x01\x00\x00\x00 not a save"));
    auto& storage = Create();
    storage.LoadGameData();
    ASSERT_TRUE(storage.Data);
    // Data is set but HasStorageData stays false, so callers can tell a fresh record from one that
    // came out of a save.
    EXPECT_FALSE(storage.HasStorageData());
    EXPECT_TRUE(storage.Data->installUserId);
    storage.Data->userId = "u-9";
    EXPECT_TRUE(storage.SaveGameData());
    // Decoding the bytes directly bypasses the component's own record. That works without any key
    // because userId is not sealed.
    EXPECT_EQ(DecodeStorageData(FileBytes()).userId, "u-9");
}

TEST_F(StorageTest, ProviderData) {
    auto& storage = Create();
    storage.LoadGameData();
    storage.SaveProviderData("apple", "a-1", "c-1");
    // A profile download names the same provider without a code: the code stays.
    storage.SaveProviderData("apple", "a-1", std::nullopt);
    EXPECT_EQ(storage.Data->providerCode, "c-1");
    storage.SaveProviderData("apple", "a-1", "c-2");
    EXPECT_EQ(storage.Data->providerCode, "c-2");
    // Another provider without a code drops the old code.
    storage.SaveProviderData("google", "g-1", std::nullopt);
    EXPECT_EQ(storage.Data->providerCode, std::nullopt);
    storage.SaveProviderData("google", "g-1", "c-3");
    // The provider name "none" stands for no provider: it clears name, id and code together
    // instead of being stored as a name.
    storage.SaveProviderData("none", std::nullopt, std::nullopt);
    EXPECT_EQ(storage.Data->provider, std::nullopt);
    EXPECT_EQ(storage.Data->providerId, std::nullopt);
    EXPECT_EQ(storage.Data->providerCode, std::nullopt);

    storage.SaveUserId("u-1");
    // A null auth record is accepted and simply leaves the player signed out.
    storage.SaveAuthData(nullptr);
    EXPECT_FALSE(storage.HasAuthData());
    auto noAccess = std::make_shared<StorageAuthData>();
    noAccess->refreshToken = "r";
    storage.SaveAuthData(noAccess);
    EXPECT_FALSE(storage.HasAuthData()) << "a refresh token alone is not a sign-in";
    storage.Data.reset();
    storage.LoadGameData();
    EXPECT_EQ(storage.Data->userId, "u-1");
    EXPECT_EQ(storage.Data->provider, std::nullopt);
    EXPECT_EQ(storage.Data->auth->refreshToken, "r");
}

TEST_F(StorageTest, DeleteDropsRecordAndFile) {
    auto& storage = Create();
    storage.LoadGameData();
    storage.SaveGameData();
    ASSERT_TRUE(std::filesystem::exists(Storage::Path()));
    storage.DeleteGameData();
    EXPECT_FALSE(storage.Data);
    EXPECT_FALSE(std::filesystem::exists(Storage::Path()));
    // DeleteGameData leaves Data null, and SaveGameData then returns false without creating the
    // file again.
    EXPECT_FALSE(storage.SaveGameData()) << "no record, nothing written";
    EXPECT_FALSE(std::filesystem::exists(Storage::Path()));
}

TEST_F(StorageTest, OneInstanceStaysRegistered) {
    auto& boot = OpenScene("Boot");
    auto& first = boot.CreateRoot("First").Add<Storage>();
    // Held through a Ref because the component destroys itself: the Ref then tests false, where a
    // plain reference would dangle. The removal has taken effect once the next frame has run.
    Ref<Storage> second = &boot.CreateRoot("Second").Add<Storage>();
    Frames(1);
    EXPECT_EQ(Storage::db.Get(), &first);
    EXPECT_FALSE(second) << "a second save component removes itself";
    OpenScene("Menu");
    Frames(1);
    EXPECT_EQ(Storage::db.Get(), &first) << "kept across scene loads";
    first.LoadGameData();
    // Needed before the sound checks, since a record fresh from LoadGameData has no sounds object
    // yet.
    first.CreateNewStorage(0, 0);
    // The sound mixers keep their volumes in the save's record and write through it.
    EXPECT_EQ(SoundSettingsStore::Record().get(), first.Data->sounds.get());
    SoundSettingsStore::Record()->musicVolPct = 0.3f;
    SoundSettingsStore::Save();
    EXPECT_EQ(DecodeStorageData(FileBytes()).sounds->musicVolPct, 0.3f);
    Behaviour::Destroy(first.node());
    Frames(1);
    EXPECT_FALSE(Storage::db);
}

/// Runs `body` in a child process and returns its exit code, or -signal when it was killed.
template <class Body>
int InChild(Body body, int killAfterMicroseconds = -1) {
    pid_t pid = fork();
    // The child leaves through _exit so that it runs no destructors or exit handlers of the
    // parent's fixture, such as the one for the temporary folder. An exit status keeps 8 bits, so
    // body should return 0 to 255.
    if (pid == 0) _exit(body());
    // The default of -1 lets the child run to its own end; 0 or more kills it after that many
    // microseconds.
    if (killAfterMicroseconds >= 0) {
        usleep(useconds_t(killAfterMicroseconds));
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A body that returns 7 gives 7, while a child ended by SIGKILL, signal 9, gives -9. The sign
    // keeps the two apart.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(StorageTest, AWriterKilledAtAnyMomentLeavesTheOldSaveOrTheNew) {
    auto& storage = Create();
    storage.LoadGameData();
    // Big enough that a write takes a while and can be cut anywhere.
    for (int i = 0; i < 4000; ++i) storage.Data->menuTipsShowed.push_back("tip number " + std::to_string(i));
    storage.Data->userId = "v0";
    // A complete v0 is on disk before the first kill, so there is an old save to fall back on even
    // if no child finishes a write.
    ASSERT_TRUE(storage.SaveGameData());
    std::string install = *storage.Data->installUserId;
    std::set<std::string> seen;
    // The kill comes after 2000, 5000 and so on up to 35000 microseconds, which spreads the cuts
    // over different points of a write.
    for (int round = 0; round < 12; ++round) {
        int code = InChild(
            [&] {
                for (int v = 1;; ++v) {
                    storage.Data->userId = "v" + std::to_string(v);
                    storage.SaveGameData();
                }
                // Not reached, as the loop ends by the kill alone; it gives the lambda the int
                // result that InChild passes to _exit.
                return 0;
            },
            2000 + round * 3000);
        EXPECT_EQ(code, -SIGKILL);
        auto read = DecodeStorageData(FileBytes());
        EXPECT_EQ(read.installUserId, install);
        EXPECT_EQ(read.menuTipsShowed.size(), 4000u);
        seen.insert(*read.userId);
    }
    // Each child counts from v1 again, so more than one distinct id means that the file really
    // changed between rounds.
    EXPECT_GT(seen.size(), 1u) << "the children should have got some writes through";
    // This load does the clearing of leftover temporary files, so it has to run before the folder
    // is listed.
    storage.LoadGameData();
    EXPECT_EQ(storage.Data->installUserId, install);
    for (auto& entry : std::filesystem::directory_iterator(folder.path))
        EXPECT_EQ(entry.path().filename().string().find("gf.dat.tmp"), std::string::npos)
            << "a killed writer's leftovers are cleared at the next start";
}

TEST_F(StorageTest, AFullDiskOrAFailingPathLeavesTheOldSave) {
    auto& storage = Create();
    storage.LoadGameData();
    storage.Data->userId = "old";
    ASSERT_TRUE(storage.SaveGameData());
    std::string before = FileBytes();

    // A disk that fills up halfway through the new file.
    int code = InChild([&] {
        for (int i = 0; i < 2000; ++i)
            storage.Data->menuTipsShowed.push_back("a tip that fills the disk " + std::to_string(i));
        storage.Data->userId = "new";
        // The limit is 1000 bytes above the old save, while 2000 tips of at least 27 characters
        // add 54,000 or more, so the write breaks off partway. Set in the child, the limit ends
        // with it.
        rlimit limit{rlim_t(before.size() + 1000), rlim_t(before.size() + 1000)};
        setrlimit(RLIMIT_FSIZE, &limit);
        // By default SIGXFSZ would kill the process at the limit. Ignored, it turns into a failed
        // write, and SaveGameData can report false.
        signal(SIGXFSZ, SIG_IGN);
        return storage.SaveGameData() ? 1 : 7;
    });
    EXPECT_EQ(code, 7);
    EXPECT_EQ(FileBytes(), before);

    // A data folder that cannot exist: a file stands where its parent should be.
    ASSERT_TRUE(WriteFileAtomically(folder.path / "blocker", "x"));
    // The newest Platform is the one Storage takes its path from, so from here on the same
    // component saves below the blocker.
    Platform elsewhere({.dataFolder = folder.path / "blocker" / "data"});
    ExpectErrors(1);
    EXPECT_FALSE(storage.SaveGameData());
    EXPECT_FALSE(std::filesystem::exists(Storage::Path()));
}

TEST_F(StorageTest, ASmallFilesystemThatFillsUpKeepsTheOldSave) {
    auto& storage = Create();
    storage.LoadGameData();
    // In a mount namespace of its own, the data folder becomes a 64 KiB filesystem; the child reports by code.
    int code = InChild([&] {
        // The private, recursive remount of the root keeps the tmpfs from showing up outside this
        // child. All three calls need privileges, and a refusal gives code 2, which skips the
        // test.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder.path.c_str(), "tmpfs", 0, "size=64k") != 0)
            return 2;
        // The mount hides what the folder held, so an old save has to be written into the small
        // filesystem first.
        storage.Data->userId = "old";
        if (!storage.SaveGameData()) return 3;
        // This size sets the filler: a 1000-byte save gives 65,536 - 3000 = 62,536 bytes, and the
        // 400 tips need at least 10,800 more. The old save must stay below a third of 64 KiB, or
        // the unsigned subtraction wraps.
        std::string before = FileBytes();
        // Leave less room than the new save needs beside the old one.
        std::string filler(64 * 1024 - 3 * before.size(), 'x');
        // The stream is a temporary, closed at the end of this statement, so the filler occupies
        // its space before the next save starts.
        std::ofstream(folder.path / "filler") << filler;
        for (int i = 0; i < 400; ++i)
            storage.Data->menuTipsShowed.push_back("a tip that fills the disk " + std::to_string(i));
        storage.Data->userId = "new";
        if (storage.SaveGameData()) return 4;
        if (FileBytes() != before) return 5;
        // Loading replaces the unsaved "new" record in memory with the one on disk, so "old"
        // proves that the file is still readable.
        storage.LoadGameData();
        return storage.Data->userId == "old" ? 0 : 6;
    });
    if (code == 2) GTEST_SKIP() << "no right to mount a filesystem here";
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace gf::test

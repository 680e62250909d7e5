/*
 * Checks what the desktop device and the Platform that holds the services tell the game:
 * addresses, ids, shared pictures, language, network and data folder. Opening and quitting go
 * through replaceable functions, which the tests swap for recorders so that no browser starts and
 * the test program keeps running. Environment variables are changed through a guard that puts them
 * back at the end of its scope. Ids are checked by building a second object over the same folder.
 */
#include "TempFolder.h"
#include "engine/base/Log.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Platform.h"
#include "support/EngineTest.h"

#include <stb_image.h>

namespace gf {
namespace {

// Sets a variable for one scope, then restores it. A null value unsets it, which is not the same
// as setting it to an empty string; a variable that was absent before is unset again.
struct EnvironmentVariable {
    std::string name;
    std::optional<std::string> saved;
    EnvironmentVariable(std::string n, const char* value) : name(std::move(n)) {
        // Copied into a string, since the pointer from getenv may not survive the setenv or
        // unsetenv below.
        if (const char* old = std::getenv(name.c_str())) saved = old;
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }
    ~EnvironmentVariable() {
        if (saved)
            setenv(name.c_str(), saved->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

struct DeviceFixture : ::testing::Test {
    test::TempFolder folder;
    DesktopDevice device{folder.path};
    std::vector<std::string> opened;
    DeviceFixture() {
        device.opener = [this](const std::string& a) {
            opened.push_back(a);
            return true;
        };
    }
};

TEST_F(DeviceFixture, OpensOnlyWebAndMailAddresses) {
    const std::vector<std::string> accepted = {"https://gearfang.example/privacy", "http://example.org",
                                               "HTTPS://Example.org/a?b=c", "mailto:support@example.org"};
    // Some have an allowed scheme but a bad rest: a single slash, no host, a space, a line break,
    // or no recipient.
    const std::vector<std::string> refused = {"file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "ftp://example.org",
                                              "intent://scan#Intent;end",
                                              "http:/example.org",
                                              "https:///path",
                                              "https://a b",
                                              "https://a\nb",
                                              "mailto:",
                                              "example.org",
                                              ""};
    int warnings = 0;
    Log::SetListener([&](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
    for (auto& a : accepted) EXPECT_TRUE(device.OpenAddress(a)) << a;
    for (auto& a : refused) EXPECT_FALSE(device.OpenAddress(a)) << a;
    // The listener holds a reference to the local count, so it must go before the test returns.
    Log::SetListener({});
    // Accepted addresses reach the opener unchanged and in order, even the one with a scheme in
    // capitals; refused ones never reach it.
    EXPECT_EQ(opened, accepted);
    EXPECT_EQ(warnings, int(refused.size()));
}

TEST_F(DeviceFixture, DeviceIdIsRandomAndKept) {
    std::string id = device.DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(DesktopDevice(folder.path).DeviceId(), id);
    test::TempFolder elsewhere;
    // A new folder gives a new id, so the id belongs to the folder and is not derived from the
    // machine.
    EXPECT_NE(DesktopDevice(elsewhere.path).DeviceId(), id);
}

TEST_F(DeviceFixture, SharedPicturesAreSavedWhereTheResultSays) {
    // Two pixels of four bytes. The second is half clear on purpose: had its colour been
    // multiplied by its alpha, the green 128 would come back as about 32.
    Picture picture{2, 1, {255, 0, 0, 255, 0, 128, 255, 64}};
    auto first = device.SharePicture(picture, "My best lap");
    auto second = device.SharePicture(picture, "");
    ASSERT_TRUE(first.Ready() && second.Ready());
    EXPECT_EQ(first.Value().error, "");
    EXPECT_NE(first.Value().place, second.Value().place);

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(first.Value().place.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + 8), picture.rgba);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    stbi_image_free(pixels);

    // A 2 x 2 picture needs 16 bytes and this has 3. The result is ready at once all the same, and
    // carries the error.
    auto broken = device.SharePicture({2, 2, {1, 2, 3}}, "");
    ASSERT_TRUE(broken.Ready());
    EXPECT_NE(broken.Value().error, "");
}

TEST_F(DeviceFixture, LanguageComesFromTheLocaleSettings) {
    struct Case {
        const char *language, *all, *lang;
        std::string expected;
    };
    // LANGUAGE wins and its first entry counts; an empty one is passed over. LC_ALL comes before
    // LANG. The encoding and the @ part are dropped and the underscore becomes a hyphen, so
    // "de_DE.UTF-8@euro" gives "de-DE". The C locale names no language.
    for (auto& c : std::vector<Case>{{"pt_BR:en", "de_DE.UTF-8", "fr_FR.UTF-8", "pt-BR"},
                                     {nullptr, "de_DE.UTF-8@euro", "fr_FR.UTF-8", "de-DE"},
                                     {"", nullptr, "fr_CA.UTF-8", "fr-CA"},
                                     {nullptr, "C", "C.UTF-8", ""},
                                     {nullptr, nullptr, nullptr, ""}}) {
        // LC_MESSAGES is cleared so that the setting of the machine running the test cannot sway
        // the answer.
        EnvironmentVariable language("LANGUAGE", c.language), all("LC_ALL", c.all), messages("LC_MESSAGES", nullptr),
            lang("LANG", c.lang);
        EXPECT_EQ(device.Language(), c.expected);
    }
}

TEST_F(DeviceFixture, ListsTheLoopbackInterfaceAndQuits) {
    auto interfaces = device.NetworkInterfaces();
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(),
                            [](auto& i) { return i.loopback && i.up && !i.ipv6 && i.address == "127.0.0.1"; }));
    bool quit = false;
    device.quitter = [&] { quit = true; };
    device.Quit();
    EXPECT_TRUE(quit && device.QuitRequested());
}

TEST(PlatformHolder, DataFolderFollowsXdgUnlessOverridden) {
    EnvironmentVariable home("HOME", "/home/racer");
    {
        EnvironmentVariable xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(Platform().DataFolder(), "/data/xdg/gearfang");
    }
    {
        // A relative path is ignored, and the folder falls back to the one under HOME, just as
        // when the variable is unset.
        EnvironmentVariable xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(Platform().DataFolder(), "/home/racer/.local/share/gearfang");
    }
    EnvironmentVariable xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Platform().DataFolder(), "/home/racer/.local/share/gearfang");
    EXPECT_EQ(Platform({.dataFolder = "/elsewhere"}).DataFolder(), "/elsewhere");
}

TEST(PlatformHolder, KindIsARunTimeValueOverTheSameServices) {
    test::TempFolder folder;
    EXPECT_EQ(Platform::Current(), nullptr);
    {
        Platform platform({.kind = PlatformKind::Android, .dataFolder = folder.path, .appVersion = "2.4.1"});
        EXPECT_EQ(Platform::Current(), &platform);
        EXPECT_TRUE(platform.IsMobile());
        EXPECT_EQ(platform.AppVersion(), "2.4.1");
        platform.SetKind(PlatformKind::IOS);
        EXPECT_EQ(platform.Kind(), PlatformKind::IOS);
        EXPECT_FALSE(platform.signIn().Available());
        // Callers need no special path where sign-in is unavailable: the answer is ready at once,
        // with an error in it.
        auto signIn = platform.signIn().SignIn();
        ASSERT_TRUE(signIn.Ready());
        EXPECT_NE(signIn.Value().error, "");
        std::string id = platform.analytics().AnonymousId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_NE(id, platform.device().DeviceId());
        // The short-lived second Platform reads the id the first one stored in the shared folder.
        EXPECT_EQ(Platform({.dataFolder = folder.path}).analytics().AnonymousId(), id);
        EXPECT_EQ(platform.credentials().Unprotect(platform.credentials().Protect("t")), "t");
    }
    EXPECT_EQ(Platform::Current(), nullptr);
}

} // namespace
} // namespace gf

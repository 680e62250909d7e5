/*
 * Checks how haptic requests become device pulses and controller rumble, and how the on/off switch
 * and the single instance govern them. The fixture swaps the platform's haptics for a recorder
 * that appends to a vector, and the tests compare that vector. Requests go through static
 * functions that act on the current instance, so a manager has to exist and have run a frame
 * before a pulse can be expected.
 */
#include "core/services/VibrationManager.h"
#include "../../engine/platform/TempFolder.h"
#include "core/storage/Storage.h"
#include "engine/base/Log.h"
#include "engine/platform/DesktopReporting.h"
#include "engine/platform/Platform.h"
#include "support/EngineTest.h"

#include <SDL.h>

namespace gf::test {
namespace {

/// A device with haptics that remembers what it played.
struct RecordingHaptics final : Haptics {
    // Points to the fixture's vector instead of holding its own, because the platform takes
    // ownership of the recorder while the tests still need to read the pulses.
    std::vector<HapticKind>* played;
    explicit RecordingHaptics(std::vector<HapticKind>* p) : played(p) {}
    bool Supported() const override { return true; }
    void Play(HapticKind kind) override { played->push_back(kind); }
};

class VibrationManagerTest : public EngineTest {
protected:
    VibrationManagerTest() : platform({.dataFolder = folder.path}) {
        platform.SetHaptics(std::make_unique<RecordingHaptics>(&played));
    }
    VibrationManager& Create(const char* name = "Vibration") {
        auto& v = OpenScene().CreateRoot(name).Add<VibrationManager>();
        // Gives the new component a frame to start before a test sends it requests.
        Frames(1);
        return v;
    }

    TempFolder folder;
    Platform platform;
    std::vector<HapticKind> played;
};

TEST_F(VibrationManagerTest, TheSwitchFollowsTheSavedSettingAtOnce) {
    VibrationManager::Vibrate(HapticTypes::HeavyImpact);
    EXPECT_TRUE(played.empty()) << "no instance, no pulse";

    auto& boot = OpenScene("Boot");
    auto& storage = boot.CreateRoot("Storage").Add<Storage>();
    auto& vibration = boot.CreateRoot("Vibration").Add<VibrationManager>();
    Frames(1);
    // Fills storage.Data, which is dereferenced below, so it has to come before the toggle.
    storage.LoadGameData();
    EXPECT_EQ(VibrationManager::Instance.Get(), &vibration);
    EXPECT_TRUE(vibration.active);
    VibrationManager::Vibrate(HapticTypes::HeavyImpact);
    EXPECT_EQ(played, std::vector<HapticKind>{HapticKind::HeavyImpact});

    // The settings toggle: stored, applied and saved; the next race finish plays nothing.
    storage.Data->vibrateOff = true;
    // Active is overloaded: a bool sets the switch, a haptic type plays at once. The saved flag
    // means off, hence the negation.
    vibration.Active(!storage.Data->vibrateOff);
    storage.SaveGameData();
    VibrationManager::Vibrate(HapticTypes::HeavyImpact);
    // The one pulse is still the heavy impact from before the switch went off.
    EXPECT_EQ(played.size(), 1u);
    vibration.Active(HapticTypes::Failure);
    EXPECT_EQ(played.back(), HapticKind::Failure) << "played directly, the switch is not asked";

    storage.Data->vibrateOff = false;
    vibration.Active(!storage.Data->vibrateOff);
    storage.SaveGameData();
    VibrationManager::Vibrate(HapticTypes::Success);
    EXPECT_EQ(played.back(), HapticKind::Success);

    // Dropping the record in memory forces the load to read the save again. The first save stored
    // true and the second false, so false proves the later one reached storage.
    storage.Data.reset();
    storage.LoadGameData();
    EXPECT_FALSE(storage.Data->vibrateOff);
}

TEST_F(VibrationManagerTest, KindsAndFlips) {
    Create();
    for (auto type : {HapticTypes::Success, HapticTypes::Failure, HapticTypes::LightImpact, HapticTypes::MediumImpact,
                      HapticTypes::HeavyImpact})
        VibrationManager::Vibrate(type);
    EXPECT_EQ(played, (std::vector<HapticKind>{HapticKind::Success, HapticKind::Failure, HapticKind::LightImpact,
                                               HapticKind::MediumImpact, HapticKind::HeavyImpact}));
    // Pins the numeric values, so inserting or reordering an enumerator fails here even when each
    // name still plays the right pulse.
    EXPECT_EQ(int(HapticTypes::Success), 1);
    EXPECT_EQ(int(HapticTypes::Failure), 3);
    EXPECT_EQ(int(HapticTypes::HeavyImpact), 6);

    // No flip or a single flip is silent, two give a light pulse, and three or more stay at
    // medium; five checks that the strength does not keep rising.
    const std::pair<int, std::vector<HapticKind>> flips[] = {{0, {}},
                                                             {1, {}},
                                                             {2, {HapticKind::LightImpact}},
                                                             {3, {HapticKind::MediumImpact}},
                                                             {5, {HapticKind::MediumImpact}}};
    for (auto& [count, expected] : flips) {
        played.clear();
        VibrationManager::VibrateFlips(count);
        EXPECT_EQ(played, expected) << count << " flips";
    }
}

TEST_F(VibrationManagerTest, ADeviceWithoutHapticsPlaysNothingAndSaysSo) {
    // Replaces the fixture's recorder before the manager exists, so the debug log is the only
    // evidence of what happened.
    platform.SetHaptics(std::make_unique<DesktopHaptics>());
    std::vector<std::string> lines;
    Log::SetListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Debug) lines.emplace_back(line);
    });
    auto& vibration = Create();
    VibrationManager::Vibrate(HapticTypes::MediumImpact);
    vibration.Active(false);
    VibrationManager::Vibrate(HapticTypes::HeavyImpact);
    // The listener holds a reference to the local lines, so it must be removed before the test
    // returns.
    Log::SetListener({});
    // Three lines for four actions: the last request comes after the switch went off and is
    // dropped without a message.
    EXPECT_EQ(lines, (std::vector<std::string>{"haptics: switched on",
                                               "haptics: medium impact not played, the device has no haptic feedback",
                                               "haptics: off"}));
}

TEST_F(VibrationManagerTest, EveryConnectedControllerRumblesToo) {
    auto& vibration = Create();
    // Virtual pads can only be attached while SDL's joystick support is running, which the game
    // controller subsystem brings with it.
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    // Filled in by the rumble callback: the number of calls and the strengths of the latest one.
    struct Pad {
        int rumbles = 0;
        Uint16 low = 0, high = 0;
    } pads[2];
    int attached[2];
    for (int i = 0; i < 2; ++i) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // SDL keeps this raw pointer and hands it back to the callback, so pads has to outlive the
        // attached devices.
        desc.userdata = &pads[i];
        // Without captures the lambda converts to the plain function pointer SDL wants; returning
        // 0 reports success.
        desc.Rumble = [](void* user, Uint16 low, Uint16 high) {
            auto* pad = static_cast<Pad*>(user);
            ++pad->rumbles;
            pad->low = low;
            pad->high = high;
            return 0;
        };
        attached[i] = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(attached[i], 0) << SDL_GetError();
    }
    VibrationManager::Vibrate(HapticTypes::HeavyImpact);
    EXPECT_EQ(played, std::vector<HapticKind>{HapticKind::HeavyImpact});
    for (auto& pad : pads) {
        EXPECT_EQ(pad.rumbles, 1);
        EXPECT_GT(pad.high, 0);
    }
    // Copied now because the next rumble overwrites the pad's value.
    Uint16 heavy = pads[0].high;
    VibrationManager::Vibrate(HapticTypes::LightImpact);
    EXPECT_LT(pads[1].high, heavy) << "a light tap is a lighter buzz";
    vibration.Active(false);
    VibrationManager::Vibrate(HapticTypes::Failure);
    // Heavy and light make two; the failure pulse after switching off must not reach the
    // controllers either.
    EXPECT_EQ(pads[0].rumbles, 2);
    Behaviour::Destroy(vibration.node());
    Frames(1);
    // Attaching returned device indices, and removing a lower one shifts those above it, so the
    // pads are detached from the last to the first.
    for (int i = 1; i >= 0; --i) SDL_JoystickDetachVirtual(attached[i]);
}

TEST_F(VibrationManagerTest, OneInstanceStays) {
    auto& first = Create("First");
    // The next scene brings its own: the first, kept across the load, stays.
    Ref<VibrationManager> second = &OpenScene("Next").CreateRoot("Second").Add<VibrationManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(VibrationManager::Instance.Get(), &first);
    Behaviour::Destroy(first.node());
    Frames(1);
    // Destroying the holder clears the static instance, so the request below finds no manager and
    // does nothing.
    EXPECT_FALSE(VibrationManager::Instance);
    VibrationManager::Vibrate(HapticTypes::Success);
    EXPECT_TRUE(played.empty());
}

} // namespace
} // namespace gf::test

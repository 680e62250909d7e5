/*
 * Turns a haptic kind into a pulse on the device and a rumble on the controllers. The static entry
 * points go through the one registered instance and its switch; from there the kind is mapped
 * separately for the platform and for the controllers. Awake claims the instance, Start brings up
 * the controllers for that instance only, and OnDestroy stops them and gives the instance up.
 */
#include "core/services/VibrationManager.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Singleton.h"

namespace gf {

GF_BEHAVIOUR(VibrationManager);

namespace {

const char* Name(HapticTypes type) {
    switch (type) {
    case HapticTypes::Success:
        return "success";
    case HapticTypes::Failure:
        return "failure";
    case HapticTypes::LightImpact:
        return "light impact";
    case HapticTypes::MediumImpact:
        return "medium impact";
    case HapticTypes::HeavyImpact:
        return "heavy impact";
    }
    return "?";
}

struct Rumble {
    uint16_t low, high, ms;
};

// Controllers have no taps or clicks: each kind becomes a short buzz of its weight.
Rumble RumbleFor(HapticTypes type) {
    switch (type) {
    case HapticTypes::LightImpact:
        return {0x3000, 0x5000, 40};
    case HapticTypes::MediumImpact:
        return {0x6000, 0x8000, 60};
    case HapticTypes::HeavyImpact:
        return {0xc000, 0xffff, 90};
    case HapticTypes::Failure:
        return {0xffff, 0x8000, 250};
    case HapticTypes::Success:
        return {0x4000, 0xa000, 120};
    }
    return {0, 0, 0};
}

} // namespace

HapticKind VibrationManager::Kind(HapticTypes type) {
    switch (type) {
    case HapticTypes::Success:
        return HapticKind::Success;
    case HapticTypes::Failure:
        return HapticKind::Failure;
    case HapticTypes::LightImpact:
        return HapticKind::LightImpact;
    case HapticTypes::MediumImpact:
        return HapticKind::MediumImpact;
    case HapticTypes::HeavyImpact:
        return HapticKind::HeavyImpact;
    }
    // A value outside the enumerators, such as 2 cast to HapticTypes, counts as Success here,
    // while RumbleFor gives it zeros and Name a question mark.
    return HapticKind::Success;
}

void VibrationManager::Vibrate(HapticTypes type) {
    // The instance is null before Awake and after OnDestroy, so it is tested before its switch is
    // read.
    if (Instance && Instance->active) Instance->Active(type);
}

void VibrationManager::VibrateFlips(int flips) {
    if (flips == 2)
        Vibrate(HapticTypes::LightImpact);
    else if (flips >= 3)
        Vibrate(HapticTypes::MediumImpact);
}

void VibrationManager::Active(HapticTypes type) {
    auto* platform = Platform::Current();
    if (platform && platform->haptics().Supported())
        platform->haptics().Play(Kind(type));
    else
        // No plain vibration in its place: a buzz where a tap was meant feels like a fault.
        Log::Debug("haptics: {} not played, the device has no haptic feedback", Name(type));
    // Outside the branch above, so controllers rumble even when the device itself has no haptics.
    RumbleControllers(type);
}

void VibrationManager::Active(bool _active) {
    active = _active;
    Log::Debug("haptics: {}", active ? "on" : "off");
}

void VibrationManager::RumbleControllers(HapticTypes type) {
    Rumble rumble = RumbleFor(type);
    int count = controllers.Rumble(rumble.low, rumble.high, rumble.ms);
    if (count) Log::Debug("haptics: {} rumbled on {} controllers", Name(type), count);
}

void VibrationManager::Awake() {
    if (!RegisterSingleton(Instance, *this)) return;
}

void VibrationManager::Start() {
    // An instance that is not the registered one stops here: it is not kept across scene loads and
    // its controllers are never started.
    if (Instance.Get() != this) return;
    KeepAcrossSceneLoads(*this);
    controllers.Start();
    Log::Debug("haptics: switched on");
}

void VibrationManager::OnDestroy() {
    controllers.Stop();
    // A duplicate that goes away must not clear the pointer to the instance still in use.
    if (Instance && Instance.Get() != this) return;
    Instance = nullptr;
}

} // namespace gf

/*
 * Builds the desktop form of each service and hands them out through one holder. The newest
 * Platform becomes the one Current returns, and BeginFrame polls the ads service once a frame.
 */
#include "engine/platform/Platform.h"

#include "GearfangVersion.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/DesktopReporting.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/platform/SodiumCredentialStore.h"

namespace gf {
namespace {
Platform* current = nullptr;
}

Platform::Platform(PlatformOptions options)
    : kind(options.kind),
      dataFolder(options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder),
      appVersion(options.appVersion.empty() ? GEARFANG_VERSION : options.appVersion) {
    adsService = std::make_unique<DesktopAds>();
    analyticsService = std::make_unique<DesktopAnalytics>(dataFolder / "analytics-id");
    // The lambda reads analyticsService when it is called, not now, so after SetAnalytics the
    // account asks the new service for its id.
    analyticsAccountService =
        std::make_unique<DesktopAnalyticsAccount>([this] { return analyticsService->AnonymousId(); });
    attributionService = std::make_unique<DesktopAttribution>();
    hapticsService = std::make_unique<DesktopHaptics>();
    notificationsService = std::make_unique<DesktopNotifications>(dataFolder / "notifications");
    signInService = std::make_unique<NoPlatformSignIn>();
    credentialService = std::make_unique<SodiumCredentialStore>(dataFolder / "credentials.key");
    deviceService = std::make_unique<DesktopDevice>(dataFolder);
    current = this;
}

Platform::~Platform() {
    // Only the holder that Current returns clears the pointer: destroying an older one leaves a
    // newer one in place.
    if (current == this) current = nullptr;
}

Platform* Platform::Current() {
    return current;
}

void Platform::BeginFrame() {
    adsService->Poll();
}

} // namespace gf

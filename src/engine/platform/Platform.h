#pragma once
// Everything a phone supplies, reached through one holder. The platform kind is a run-time value, so the
// Android and iOS branches of game code are compiled and tested on the desktop; the services start as
// their desktop forms, which send nothing off the machine, and a test or a port swaps in others.

#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsAccount.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/Device.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/PlatformSignIn.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gf {

enum class PlatformKind { Desktop, Android, IOS };

struct PlatformOptions {
    PlatformKind kind = PlatformKind::Desktop;
    /// Where the game keeps its files; empty: the XDG data folder.
    std::filesystem::path dataFolder;
    /// Empty: the version the project was built as.
    std::string appVersion;
};

class Platform final : public Subsystem {
public:
    explicit Platform(PlatformOptions options = {});
    ~Platform() override;

    /// The one that runs, or null when the application made none.
    static Platform* Current();

    PlatformKind Kind() const { return kind; }
    void SetKind(PlatformKind k) { kind = k; }
    bool IsMobile() const { return kind != PlatformKind::Desktop; }
    const std::filesystem::path& DataFolder() const { return dataFolder; }
    const std::string& AppVersion() const { return appVersion; }
    /// A test or the driver plays an older or newer build.
    void SetAppVersion(std::string version) { appVersion = std::move(version); }

    Ads& ads() { return *adsService; }
    Analytics& analytics() { return *analyticsService; }
    AnalyticsAccount& analyticsAccount() { return *analyticsAccountService; }
    Attribution& attribution() { return *attributionService; }
    Haptics& haptics() { return *hapticsService; }
    Notifications& notifications() { return *notificationsService; }
    PlatformSignIn& signIn() { return *signInService; }
    CredentialStore& credentials() { return *credentialService; }
    Device& device() { return *deviceService; }

    void SetAds(std::unique_ptr<Ads> s) { adsService = std::move(s); }
    void SetAnalytics(std::unique_ptr<Analytics> s) { analyticsService = std::move(s); }
    void SetAnalyticsAccount(std::unique_ptr<AnalyticsAccount> s) { analyticsAccountService = std::move(s); }
    void SetAttribution(std::unique_ptr<Attribution> s) { attributionService = std::move(s); }
    void SetHaptics(std::unique_ptr<Haptics> s) { hapticsService = std::move(s); }
    void SetNotifications(std::unique_ptr<Notifications> s) { notificationsService = std::move(s); }
    void SetSignIn(std::unique_ptr<PlatformSignIn> s) { signInService = std::move(s); }
    void SetCredentials(std::unique_ptr<CredentialStore> s) { credentialService = std::move(s); }
    void SetDevice(std::unique_ptr<Device> s) { deviceService = std::move(s); }

    /// Delivers the services' results on the main thread, with network and input.
    void BeginFrame() override;

private:
    PlatformKind kind;
    std::filesystem::path dataFolder;
    std::string appVersion;
    std::unique_ptr<Ads> adsService;
    std::unique_ptr<Analytics> analyticsService;
    std::unique_ptr<AnalyticsAccount> analyticsAccountService;
    std::unique_ptr<Attribution> attributionService;
    std::unique_ptr<Haptics> hapticsService;
    std::unique_ptr<Notifications> notificationsService;
    std::unique_ptr<PlatformSignIn> signInService;
    std::unique_ptr<CredentialStore> credentialService;
    std::unique_ptr<Device> deviceService;
};

} // namespace gf

#include "core/services/AdScriptAppLovin.h"

#include "core/services/AnalyticsUtils.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(AdScriptAppLovin);

Ads* AdScriptAppLovin::Service() const {
    auto* platform = Platform::Current();
    return platform ? &platform->ads() : nullptr;
}

float AdScriptAppLovin::RetryDelay(int attempt) {
    return std::pow(2.0f, float(std::min(6, attempt)));
}

void AdScriptAppLovin::Start() {
    // The Android ids serve the desktop too: it stands in for the Android build.
    bool ios = Platform::Current() && Platform::Current()->Kind() == PlatformKind::IOS;
    videoPlacementId = ios ? iosVideoPlacementId : androidVideoPlacementId;
    interstitialPlacementId = ios ? iosInterstitialPlacementId : androidInterstitialPlacementId;
    auto* ads = Service();
    if (!ads) return;
    ads->Initialise(key);
    // Initialisation is reported by the first frame after the call; wait for it.
    StartTask([](AdScriptAppLovin* self, Ads* service) -> Task<> {
        co_await WaitUntil([service] { return service->Initialised(); });
        self->Initialised();
    }(this, ads));
}

void AdScriptAppLovin::Initialised() {
    auto* ads = Service();
    if (!ads || listening) return;
    listening = true;
    ads->Listen(*this, [this](const AdEvent& event) { OnEvent(event); });
    Load(AdFormat::Rewarded);
    Load(AdFormat::Interstitial);
}

void AdScriptAppLovin::Load(AdFormat format) {
    if (auto* ads = Service())
        ads->Load(format, format == AdFormat::Rewarded ? videoPlacementId : interstitialPlacementId);
}

Task<> AdScriptAppLovin::LoadLater(AdFormat format, float seconds) {
    co_await SecondsRealtime(seconds);
    Load(format);
}

bool AdScriptAppLovin::HasVideo(AdvertisingNames) {
    auto* ads = Service();
    return ads && ads->IsReady(videoPlacementId);
}

bool AdScriptAppLovin::HasInterstitial(AdvertisingNames) {
    auto* ads = Service();
    return ads && ads->IsReady(interstitialPlacementId);
}

bool AdScriptAppLovin::ShowVideo(AdvertisingNames adName, AdCallback callback) {
    // One ad at a time. Taking a second request would leave its screen waiting for an answer that never comes;
    // refused, it hears false at once and its button works again, while the first still hears its own result.
    if (adCallback || !HasVideo(adName)) return false;
    adCallback = std::move(callback);
    advertisingName = adName;
    Service()->Show(videoPlacementId, EnumNames<AdvertisingNames>::names[int(adName)]);
    ShowAd();
    return true;
}

bool AdScriptAppLovin::ShowInterstitial(AdvertisingNames adName, AdCallback callback) {
    // One ad at a time: taking this one would drop the callback of the ad already on screen.
    if (adCallback || !HasInterstitial(adName)) return false;
    adCallback = std::move(callback);
    advertisingName = adName;
    Service()->Show(interstitialPlacementId, EnumNames<AdvertisingNames>::names[int(adName)]);
    ShowAd();
    return true;
}

void AdScriptAppLovin::OnEvent(const AdEvent& event) {
    bool rewarded = event.format == AdFormat::Rewarded;
    const std::string& unit = rewarded ? videoPlacementId : interstitialPlacementId;
    if (event.adUnitId != unit) return;
    const char* location = EnumNames<AdvertisingNames>::names[int(advertisingName)];
    switch (event.kind) {
    case AdEventKind::Loaded:
        retryAttempt = 0;
        break;
    case AdEventKind::LoadFailed:
        ++retryAttempt;
        Log::Info("ads: {} load failed ({}), retry in {} s", rewarded ? "rewarded" : "interstitial", event.error,
                  RetryDelay(retryAttempt));
        StartTask(LoadLater(event.format, RetryDelay(retryAttempt)));
        // The other kind failing in the background must not end the ad the player is watching.
        if (!adCallback) CallCallback(false);
        break;
    case AdEventKind::DisplayFailed:
        Load(event.format);
        CallCallback(false);
        break;
    case AdEventKind::RewardReceived:
        if (!rewarded) break;
        AnalyticsUtils::AnalyticsAdsMonetization(event, event.adUnitId, std::string(AnalyticsUtils::rewardedAdType),
                                                 location);
        CallCallback(true);
        break;
    case AdEventKind::Hidden:
        if (rewarded) {
            Load(AdFormat::Rewarded);
            CallCallback(false);
        } else {
            AnalyticsUtils::AnalyticsAdsMonetization(event, event.adUnitId,
                                                     std::string(AnalyticsUtils::interstitialAdType), location);
            Load(AdFormat::Interstitial);
            CallCallback(true);
        }
        break;
    case AdEventKind::Displayed:
    case AdEventKind::Clicked:
    case AdEventKind::RevenuePaid:
        break;
    }
}

} // namespace gf

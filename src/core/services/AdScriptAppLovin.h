#pragma once
// The adapter over the platform's ads mediation service: one rewarded and one interstitial ad are kept
// loading or loaded ahead, and a failed load is retried with a growing wait.
//
//   <AdScriptAppLovin key="..." androidVideoPlacementId="..." androidInterstitialPlacementId="..."
//                     iosVideoPlacementId="..." iosInterstitialPlacementId="..."/>

#include "core/services/AdScript.h"
#include "engine/platform/Ads.h"

#include <string>

namespace gf {

class AdScriptAppLovin final : public AdScript {
public:
    std::string key;
    std::string androidVideoPlacementId, androidInterstitialPlacementId;
    std::string iosVideoPlacementId, iosInterstitialPlacementId;
    FIELDS(key, androidVideoPlacementId, androidInterstitialPlacementId, iosVideoPlacementId,
           iosInterstitialPlacementId)

    /// The ad-unit ids in use.
    std::string videoPlacementId, interstitialPlacementId;
    /// Failed loads in a row, of either kind.
    int retryAttempt = 0;

    bool HasVideo(AdvertisingNames adName) override;
    bool ShowVideo(AdvertisingNames adName, AdCallback callback) override;
    bool HasInterstitial(AdvertisingNames adName) override;
    bool ShowInterstitial(AdvertisingNames adName, AdCallback callback) override;

    /// Seconds before the next load after `attempt` failures in a row: 2, 4, 8 ... up to 64.
    static float RetryDelay(int attempt);

protected:
    void Start() override;

private:
    Ads* Service() const;
    void Initialised();
    void OnEvent(const AdEvent& event);
    void Load(AdFormat format);
    Task<> LoadLater(AdFormat format, float seconds);
    bool listening = false;
};

} // namespace gf

#pragma once
// One ad-revenue report, fanned out to attribution and analytics.

#include "engine/platform/Ads.h"

#include <string>
#include <string_view>

namespace gf {

class AnalyticsUtils {
public:
    /// How the reports name the ads mediation service.
    static constexpr std::string_view mediationName = "AppLovin";
    static constexpr std::string_view currency = "USD";
    /// Ad types as the reports spell them.
    static constexpr std::string_view rewardedAdType = "incentivizedInterstitial";
    static constexpr std::string_view interstitialAdType = "interstitial";

    /// Attribution first (revenue record and impression), then the analytics event with the revenue as text.
    static void AnalyticsAdsMonetization(const AdEvent& adInfo, const std::string& adUnitId, const std::string& adType,
                                         const std::string& adLocation);

    /// The shortest text that reads back as the same number, whatever the locale.
    static std::string RevenueText(double revenue);
};

} // namespace gf

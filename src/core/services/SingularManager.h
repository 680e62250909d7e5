#pragma once
// Attribution events and ad revenue, sent to the platform's attribution service; dropped when there is
// none.

#include "engine/platform/Ads.h"

#include <string>

namespace gf {

class SingularManager {
public:
    /// The engine's attribution service has no call of its own for ad revenue, so the revenue record
    /// travels as this event, its amount a number; a port's service turns it into its revenue call.
    static constexpr const char* adRevenueEvent = "ad_revenue";

    /// The revenue record of the ad, then "tp_ads_impression".
    static void Advertising(const AdEvent& adInfo, const std::string& impressionId, const std::string& adType,
                            const std::string& adLocation);
    static void TutorialFinished();
};

} // namespace gf

/*
 * Splits one ad event in two: attribution takes it whole, analytics gets its network name and its
 * revenue as text.
 */
#include "core/services/AnalyticsUtils.h"

#include "core/services/FirebaseManager.h"
#include "core/services/SingularManager.h"

#include <fmt/format.h>

namespace gf {

void AnalyticsUtils::AnalyticsAdsMonetization(const AdEvent& adInfo, const std::string& adUnitId,
                                              const std::string& adType, const std::string& adLocation) {
    SingularManager::Advertising(adInfo, adUnitId, adType, adLocation);
    // Without a manager only the analytics event is skipped; attribution has already had its
    // report.
    if (FirebaseManager::Instance)
        FirebaseManager::Instance->AnalyticsAdsMonetization(adType, adLocation, adInfo.networkName, adUnitId,
                                                            RevenueText(adInfo.revenue));
}

std::string AnalyticsUtils::RevenueText(double revenue) {
    // 0.0125 becomes "0.0125", with no padding zeros.
    return fmt::format("{}", revenue);
}

} // namespace gf

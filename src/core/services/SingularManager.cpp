/*
 * Reports ad impressions and the end of the tutorial as attribution events. Both public methods go
 * through one helper, which looks up the current platform on each call and holds nothing between
 * calls. An event is handed over at once or not at all, since there is no queue here.
 */
#include "core/services/SingularManager.h"

#include "core/services/AnalyticsUtils.h"
#include "engine/platform/Platform.h"

namespace gf {
namespace {

void Track(const std::string& name, const AnalyticsParameters& attributes = {}) {
    if (auto* platform = Platform::Current()) platform->attribution().TrackEvent(name, attributes);
}

} // namespace

void SingularManager::Advertising(const AdEvent& adInfo, const std::string& impressionId, const std::string& adType,
                                  const std::string& adLocation) {
    // The record carries what the mediation service reported; the impression event what the caller names.
    Track(adRevenueEvent, {{"mediation_platform", std::string(AnalyticsUtils::mediationName)},
                           {"currency", std::string(AnalyticsUtils::currency)},
                           {"revenue", adInfo.revenue},
                           {"ad_unit_id", adInfo.adUnitId},
                           {"network_name", adInfo.networkName},
                           {"placement", adInfo.placement}});
    // Sent second, after the revenue record. The network name is the one value both events carry,
    // and both take it from adInfo.
    Track("tp_ads_impression", {{"timpression_id", impressionId},
                                {"tadtype", adType},
                                {"tadnetwork", adInfo.networkName},
                                {"tadlocation", adLocation}});
}

void SingularManager::TutorialFinished() {
    Track("tutorial_finished");
}

} // namespace gf

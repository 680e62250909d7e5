#pragma once
// Switches crash reports and analytics collection on at start, and hands the analytics identity and
// events to the platform's analytics service. Kept across scene loads; a second one removes itself.
//
//   <FirebaseManager/>   (in the first scene)

#include "core/services/AnalyticsApp.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class FirebaseManager final : public Behaviour {
public:
    /// The instance, kept across scene loads; null when absent.
    static inline Ref<FirebaseManager> Instance;

    FIELDS()

    /// The platform's start-up; the desktop form unless one is set before Start.
    std::unique_ptr<AnalyticsApp> app;
    /// What the dependency check answered; empty while it runs.
    std::optional<AnalyticsDependencies> dependencies;

    void SetAnalyticsInstallId(const std::string& id);
    void SetAnalyticsSession(const std::string& id);
    void SetAnalyticsUser(const std::string& id);
    /// The first segment names the player's audience; an empty list sets nothing.
    void SetAnalyticsSegments(const std::vector<std::string>& segments);
    /// `userSegment`: every segment, joined with ",".
    void AnalyticsSessionStart(const std::string& sessionId, const std::string& userSegment);
    /// `revenue` is already text; the mediation service's name is filled in here.
    void AnalyticsAdsMonetization(const std::string& type, const std::string& location, const std::string& network,
                                  const std::string& impressionId, const std::string& revenue);

protected:
    void Awake() override;
    void Start() override;

private:
    Task<> StartAnalytics();
};

} // namespace gf

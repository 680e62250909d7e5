/*
 * Keeps one analytics manager alive and turns its calls into user properties and events of the
 * platform's service. Awake claims the Instance slot; Start keeps the object across scene loads
 * and launches StartAnalytics, which waits for the dependency check. The setters and event methods
 * do not depend on that task: they go through SetProperty and Send, which look the service up anew
 * on each call.
 */
#include "core/services/FirebaseManager.h"

#include "core/services/AnalyticsUtils.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// A service that is not there drops what it is given.
Analytics* Service() {
    auto* platform = Platform::Current();
    return platform ? &platform->analytics() : nullptr;
}

void SetProperty(const char* name, const std::string& value) {
    if (auto* analytics = Service()) analytics->SetUserProperty(name, value);
}

void Send(const char* name, const AnalyticsParameters& parameters) {
    if (auto* analytics = Service()) analytics->LogEvent(name, parameters);
}

} // namespace

GF_BEHAVIOUR(FirebaseManager);

void FirebaseManager::Awake() {
    RegisterSingleton(Instance, *this); // the first one stays: it has already switched the services on
}

void FirebaseManager::Start() {
    // A duplicate that still reaches Start stops here, so the services are not switched on twice.
    if (Instance.Get() != this) return;
    KeepAcrossSceneLoads(*this);
    // An `app` set beforehand is kept; one must exist by now, because the task below uses it
    // without a null check.
    if (!app) app = std::make_unique<DesktopAnalyticsApp>();
    StartTask(StartAnalytics());
}

Task<> FirebaseManager::StartAnalytics() {
    // Asked for ahead of the wait, so crash reports do not depend on how or when the check
    // answers.
    app->SetCrashReporting(true);
    // Nothing else waits for the check: properties and events go to the service as they occur.
    AnalyticsDependencies status = co_await app->CheckDependencies();
    dependencies = status;
    // Collection goes on whatever the check answered; only the default instance needs Available.
    app->SetCollection(true);
    if (status == AnalyticsDependencies::Available)
        app->CreateDefaultInstance();
    else
        Log::Error("analytics: its services are not available ({}); going on without it", DependenciesName(status));
}

void FirebaseManager::SetAnalyticsInstallId(const std::string& id) {
    SetProperty("ek_install_id", id);
}

void FirebaseManager::SetAnalyticsSession(const std::string& id) {
    SetProperty("ek_session_id", id);
}

void FirebaseManager::SetAnalyticsUser(const std::string& id) {
    SetProperty("ek_user_id", id);
}

void FirebaseManager::SetAnalyticsSegments(const std::vector<std::string>& segments) {
    // front() needs an element, hence the test. Of "a" and "b" only "a" is sent, and an empty list
    // leaves an earlier value standing.
    if (!segments.empty()) SetProperty("ek_segment_id", segments.front());
}

void FirebaseManager::AnalyticsSessionStart(const std::string& sessionId, const std::string& userSegment) {
    Send("ek_session_start", {{"ek_session_id", sessionId}, {"ek_user_segment", userSegment}});
}

void FirebaseManager::AnalyticsAdsMonetization(const std::string& type, const std::string& location,
                                               const std::string& network, const std::string& impressionId,
                                               const std::string& revenue) {
    // The currency is a constant and nothing is converted here, so the amount goes out exactly as
    // the caller wrote it.
    Send("ek_ad_monetization", {{"ad_type", type},
                                {"ad_location", location},
                                {"ad_network", network},
                                {"ad_mediation", std::string(AnalyticsUtils::mediationName)},
                                {"ek_impression_id", impressionId},
                                {"currency", std::string(AnalyticsUtils::currency)},
                                {"revenue", revenue}});
}

} // namespace gf

/*
 * Gives the desktop form of the analytics start-up, whose switches do nothing but write debug
 * lines, and the wording that FirebaseManager logs when the dependency check finds a problem.
 */
#include "core/services/AnalyticsApp.h"

#include "engine/base/Log.h"

namespace gf {

std::string DependenciesName(AnalyticsDependencies status) {
    switch (status) {
    case AnalyticsDependencies::Available:
        return "available";
    case AnalyticsDependencies::Missing:
        return "missing";
    case AnalyticsDependencies::UpdateRequired:
        return "update required";
    case AnalyticsDependencies::Disabled:
        return "disabled";
    // With no default label, a compiler can warn when a new enumerator has no name here; Unknown
    // shares the fallback below.
    case AnalyticsDependencies::Unknown:
        break;
    }
    return "unknown";
}

void DesktopAnalyticsApp::SetCrashReporting(bool on) {
    Log::Debug("analytics: crash reports {}", on ? "on" : "off");
}

Pending<AnalyticsDependencies> DesktopAnalyticsApp::CheckDependencies() {
    Pending<AnalyticsDependencies> result;
    // Resolved before it is returned, so the start-up task that awaits it already has its answer.
    result.Resolve(AnalyticsDependencies::Available);
    return result;
}

void DesktopAnalyticsApp::SetCollection(bool on) {
    Log::Debug("analytics: collection {}", on ? "on" : "off");
}

void DesktopAnalyticsApp::CreateDefaultInstance() {
    Log::Debug("analytics: default app instance made");
}

} // namespace gf

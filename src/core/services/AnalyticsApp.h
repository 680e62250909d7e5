#pragma once
// The analytics platform's own start-up, which the engine's analytics service does not cover: crash
// reports, a check of the services the platform depends on, and the switch that lets it collect.

#include "engine/tasks/Task.h"

#include <string>

namespace gf {

/// What the dependency check found.
enum class AnalyticsDependencies { Available, Missing, UpdateRequired, Disabled, Unknown };

class AnalyticsApp {
public:
    virtual ~AnalyticsApp() = default;
    virtual void SetCrashReporting(bool on) = 0;
    /// Checks, and repairs where it can, the services the platform needs. It runs in the background; the
    /// answer is delivered on the main thread.
    virtual Pending<AnalyticsDependencies> CheckDependencies() = 0;
    virtual void SetCollection(bool on) = 0;
    /// Makes the platform's default app instance, once its dependencies are there.
    virtual void CreateDefaultInstance() = 0;
};

/// On the desktop there is nothing to depend on: debug log lines, and the check answers at once.
class DesktopAnalyticsApp final : public AnalyticsApp {
public:
    void SetCrashReporting(bool on) override;
    Pending<AnalyticsDependencies> CheckDependencies() override;
    void SetCollection(bool on) override;
    void CreateDefaultInstance() override;
};

std::string DependenciesName(AnalyticsDependencies status);

} // namespace gf

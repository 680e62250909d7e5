#pragma once
// The desktop forms of analytics, attribution and haptics: debug log lines, nothing sent off the machine.

#include "engine/platform/Analytics.h"

#include <filesystem>

namespace gf {

class DesktopAnalytics final : public Analytics {
public:
    /// The anonymous id is kept in that file.
    explicit DesktopAnalytics(std::filesystem::path idFile) : idFile(std::move(idFile)) {}

    std::string AnonymousId() override;
    void SetUserId(const std::string& id) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    std::filesystem::path idFile;
    std::string id;
};

class DesktopAttribution final : public Attribution {
public:
    void Initialise(const std::string& appKey, const std::string& installId) override;
    void SetCustomUserId(const std::string& id) override;
    void TrackEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};

class DesktopHaptics final : public Haptics {
public:
    bool Supported() const override { return false; }
    void Play(HapticKind kind) override;
};

} // namespace gf

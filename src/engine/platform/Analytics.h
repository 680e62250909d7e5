#pragma once
// App analytics and install attribution: named events with parameters, user ids and properties.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace gf {

using AnalyticsValue = std::variant<std::string, int64_t, double>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    virtual ~Analytics() = default;
    /// An id of this install that stays the same from run to run and names no person.
    virtual std::string AnonymousId() = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Initialise(const std::string& appKey, const std::string& installId) = 0;
    virtual void SetCustomUserId(const std::string& id) = 0;
    virtual void TrackEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
};

enum class HapticKind { Success, Failure, LightImpact, MediumImpact, HeavyImpact };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool Supported() const = 0;
    virtual void Play(HapticKind kind) = 0;
};

/// "name a=1 b=text": how the desktop forms write an event into the debug log.
std::string DescribeEvent(const std::string& name, const AnalyticsParameters& parameters);

} // namespace gf

/*
 * Turns analytics, attribution and haptics calls into debug log lines, with DescribeEvent giving
 * both kinds of event the same text form. The only state is the anonymous id, which is loaded or
 * created on first request and then held in memory.
 */
#include "engine/platform/DesktopReporting.h"

#include "engine/base/Log.h"
#include "engine/platform/PlatformFiles.h"

namespace gf {

// Parameters keep their given order: "level" with n = 3 and mode = "easy" becomes "level n=3
// mode=easy".
std::string DescribeEvent(const std::string& name, const AnalyticsParameters& parameters) {
    std::string out = name;
    for (auto& [key, value] : parameters) {
        out += ' ';
        out += key;
        out += '=';
        std::visit(
            [&](auto& v) {
                // Numbers need formatting, because += would convert one to a single character.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    out += v;
                else
                    out += fmt::format("{}", v);
            },
            value);
    }
    return out;
}

std::string DesktopAnalytics::AnonymousId() {
    if (id.empty()) id = LoadOrCreateId(idFile);
    return id;
}

void DesktopAnalytics::SetUserId(const std::string& user) {
    Log::Debug("analytics: user id {}", user);
}

void DesktopAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Log::Debug("analytics: user property {}={}", name, value);
}

void DesktopAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Log::Debug("analytics: {}", DescribeEvent(name, parameters));
}

// Only the install id is logged; the app key is left out.
void DesktopAttribution::Initialise(const std::string& appKey, const std::string& installId) {
    Log::Debug("attribution: initialised for install {}", installId);
}

void DesktopAttribution::SetCustomUserId(const std::string& id) {
    Log::Debug("attribution: user id {}", id);
}

void DesktopAttribution::TrackEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Log::Debug("attribution: {}", DescribeEvent(name, parameters));
}

void DesktopHaptics::Play(HapticKind kind) {
    // Indexed by the enum's value, so the names must keep the order of HapticKind, and a new kind
    // needs a name here.
    static constexpr const char* names[] = {"success", "failure", "light impact", "medium impact", "heavy impact"};
    Log::Debug("haptics: {}", names[int(kind)]);
}

} // namespace gf

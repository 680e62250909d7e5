#pragma once
// The minimum-version test of the settings document.

#include <string_view>

namespace gf {

class VersionUtilities {
public:
    /// True when `version` is at or above `minimum`. Versions are two to four dot-separated numbers; a missing
    /// part counts below 0, so 1.2 is below 1.2.0. A version text that does not parse is never valid; a
    /// minimum that does not parse asks for nothing, so a bad setting cannot lock every player out.
    static bool IsValid(std::string_view version, std::string_view minimum);
};

} // namespace gf

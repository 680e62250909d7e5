/*
 * Compares dotted version numbers part by part: Parse turns each text into four integers and the
 * lexicographic order of the arrays decides, so 1.10 ranks above 1.9.
 */
#include "core/data/utilities/VersionUtilities.h"

#include <array>
#include <charconv>
#include <optional>

namespace gf {

namespace {

std::optional<std::array<int, 4>> Parse(std::string_view text) {
    std::array<int, 4> parts = {-1, -1, -1, -1};
    int count = 0;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        // The digit test comes before from_chars, which would accept a minus sign; this line also
        // stops an empty part, as in "1..2" or "1.".
        if (count == 4 || at == end || *at < '0' || *at > '9') return std::nullopt;
        auto [next, error] = std::from_chars(at, end, parts[size_t(count)]);
        if (error != std::errc()) return std::nullopt;
        ++count;
        at = next;
        if (at == end) break;
        if (*at != '.') return std::nullopt;
        ++at;
    }
    if (count < 2) return std::nullopt;
    return parts;
}

} // namespace

bool VersionUtilities::IsValid(std::string_view version, std::string_view minimum) {
    auto have = Parse(version);
    auto need = Parse(minimum);
    if (!have) return false;
    return !need || *have >= *need;
}

} // namespace gf

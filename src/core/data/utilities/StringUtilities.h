#pragma once

#include <string>
#include <string_view>

namespace gf {

class StringUtilities {
public:
    /// "wheel" -> "Wheel"; only an ASCII first letter changes.
    static std::string UppercaseFirst(std::string_view s) {
        std::string result(s);
        if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = char(result[0] - 'a' + 'A');
        return result;
    }
};

} // namespace gf

#pragma once
// E-mail syntax for the login and password-recovery forms.

#include <string_view>

namespace gf {

class ValidationUtilities {
public:
    /// True when the whole text is one bare address (local part "@" domain): no display name, no angle
    /// brackets, no spaces around it.
    static bool IsValidEmail(std::string_view email);
};

} // namespace gf

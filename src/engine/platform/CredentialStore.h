#pragma once
// Secrets (sign-in tokens) kept in the save only in a protected form that this install alone can read.

#include <optional>
#include <string>
#include <string_view>

namespace gf {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    /// Text safe to keep in a file; the same secret protects to a different text each time.
    virtual std::string Protect(std::string_view secret) = 0;
    /// The secret back; nothing when the text is damaged or was protected by another install.
    virtual std::optional<std::string> Unprotect(std::string_view protectedText) = 0;
};

} // namespace gf

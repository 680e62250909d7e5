#pragma once
// Credential storage on the desktop: libsodium's secretbox (XSalsa20-Poly1305) under a random key made on
// first use and kept in a file of mode 0600. Protected text is base64 of nonce then box.

#include "engine/platform/CredentialStore.h"

#include <array>
#include <filesystem>

namespace gf {

class SodiumCredentialStore final : public CredentialStore {
public:
    explicit SodiumCredentialStore(std::filesystem::path keyFile);
    ~SodiumCredentialStore() override;

    std::string Protect(std::string_view secret) override;
    std::optional<std::string> Unprotect(std::string_view protectedText) override;

private:
    /// Reads the key, or makes and writes one; false when neither worked.
    bool EnsureKey();

    std::filesystem::path keyFile;
    std::array<unsigned char, 32> key{};
    bool haveKey = false;
};

} // namespace gf

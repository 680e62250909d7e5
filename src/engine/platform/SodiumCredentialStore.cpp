/*
 * Seals secrets into base64 text and opens them again under one key that is loaded on first need
 * and kept in memory. Both directions go through EnsureKey, and the destructor wipes the key.
 */
#include "engine/platform/SodiumCredentialStore.h"

#include "engine/base/Log.h"
#include "engine/platform/PlatformFiles.h"

#include <sodium.h>
#include <sys/stat.h>
#include <vector>

namespace gf {

// The header fixes the key array at 32 bytes without including libsodium; this ties the two sizes
// together.
static_assert(crypto_secretbox_KEYBYTES == 32);

SodiumCredentialStore::SodiumCredentialStore(std::filesystem::path file) : keyFile(std::move(file)) {
    if (sodium_init() < 0) Log::Error("the cryptography library could not start");
}

SodiumCredentialStore::~SodiumCredentialStore() {
    sodium_memzero(key.data(), key.size());
}

bool SodiumCredentialStore::EnsureKey() {
    if (haveKey) return true;
    if (auto bytes = ReadWholeFile(keyFile)) {
        if (bytes->size() == key.size()) {
            std::copy(bytes->begin(), bytes->end(), key.begin());
            sodium_memzero(bytes->data(), bytes->size());
            // Someone widened the file's mode: the key is still ours, but only we may read it.
            struct stat st {};
            if (stat(keyFile.c_str(), &st) == 0 && (st.st_mode & 0077)) chmod(keyFile.c_str(), 0600);
            return haveKey = true;
        }
        // A damaged key cannot open anything it sealed; the secrets are lost either way, so start afresh.
        Log::Warning("{} is damaged; a new key replaces it and the stored sign-in is forgotten", keyFile.string());
    }
    crypto_secretbox_keygen(key.data());
    std::string bytes(key.begin(), key.end());
    bool written = WriteFileAtomically(keyFile, bytes, 0600);
    // The string is a second copy of the key, so it is wiped whether or not the write worked.
    sodium_memzero(bytes.data(), bytes.size());
    // Without a key on disk a secret sealed now could not be read after a restart: refuse to seal.
    return haveKey = written;
}

// Returns empty text when there is no key. Even an empty secret otherwise gives text, since the
// nonce and the authentication tag are always present.
std::string SodiumCredentialStore::Protect(std::string_view secret) {
    if (!EnsureKey()) return {};
    // The layout is nonce (24 bytes), tag (16), then ciphertext as long as the secret: 5 bytes
    // become 45, which is 60 base64 characters.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    unsigned char* nonce = sealed.data();
    // A nonce must not repeat under one key; a random one for each call also makes equal secrets
    // give different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(secret.data()),
                          secret.size(), nonce, key.data());
    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the terminating zero
    return text;
}

std::optional<std::string> SodiumCredentialStore::Unprotect(std::string_view text) {
    constexpr size_t overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Text too short for a nonce and a tag is refused before EnsureKey, so empty input does not
    // create a key file.
    if (text.size() + 1 < sodium_base64_ENCODED_LEN(overhead, sodium_base64_VARIANT_ORIGINAL)) return std::nullopt;
    if (!EnsureKey()) return std::nullopt;
    std::vector<unsigned char> sealed(text.size());
    size_t length = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    // The sizes below are unsigned subtractions; without this check a short input would wrap them
    // to huge values.
    if (length < overhead) return std::nullopt;
    const unsigned char* nonce = sealed.data();
    const unsigned char* box = nonce + crypto_secretbox_NONCEBYTES;
    size_t boxLength = length - crypto_secretbox_NONCEBYTES;
    std::string secret(boxLength - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified here, so altered text or text sealed under another key gives nothing,
    // not garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()), box, boxLength, nonce,
                                   key.data()) != 0)
        return std::nullopt;
    return secret;
}

} // namespace gf

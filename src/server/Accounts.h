#pragma once
// Accounts, their tokens and their stored profiles. Ids and tokens are random; only a token's hash is kept,
// and a password only as an Argon2id hash.

#include "core/data/records/UserData.h"
#include "engine/content/Fields.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <optional>
#include <string>

namespace gf::server {

class Catalogue;

/// The reply of every sign-in and refresh.
struct AuthTokens {
    std::string accessToken;
    std::string refreshToken;
    /// When the access token runs out.
    std::string expiresAt;
    FIELDS(accessToken, refreshToken, expiresAt)
};

/// How long tokens last, in milliseconds.
struct TokenLifetimes {
    int64_t access = int64_t(60) * 60 * 1000;
    int64_t refresh = int64_t(60) * 24 * 60 * 60 * 1000;
};

namespace Accounts {

/// A new account for a device, with the newcomer's profile; returns its id.
std::string Create(SQLite::Database& db, const Catalogue& catalogue, const std::string& username,
                   const std::string& deviceId, int64_t now);

bool Exists(SQLite::Database& db, const std::string& id);
/// The device the account was registered from; none when there is no such account.
std::optional<std::string> DeviceOf(SQLite::Database& db, const std::string& id);

/// A fresh access token and refresh token for the account.
AuthTokens Issue(SQLite::Database& db, const std::string& accountId, int64_t now, const TokenLifetimes& lifetimes);
/// A new access token for a refresh token that is still good; the refresh token itself stays good, so that
/// two refreshes sent together both succeed. Throws code 106 otherwise.
AuthTokens Refresh(SQLite::Database& db, const std::string& refreshToken, int64_t now, const TokenLifetimes& lifetimes);
/// The account an access token belongs to; throws code 106 when it is unknown or has run out.
std::string Authenticate(SQLite::Database& db, const std::string& accessToken, int64_t now);

UserData LoadProfile(SQLite::Database& db, const std::string& id);
void SaveProfile(SQLite::Database& db, const std::string& id, const UserData& profile);

/// Sets the sign-in e-mail and password; throws when the address belongs to another account.
void SetPassword(SQLite::Database& db, const std::string& id, const std::string& email, const std::string& password);
/// The account of an e-mail and password, none when either is wrong.
std::optional<std::string> CheckPassword(SQLite::Database& db, const std::string& email, const std::string& password);

/// The account linked to a sign-in provider's code, none when there is none.
std::optional<std::string> FindByProvider(SQLite::Database& db, const std::string& type, const std::string& code);

/// Links a sign-in provider's code to the account, replacing any link it had.
void Link(SQLite::Database& db, const std::string& id, const std::string& type, const std::string& code);
/// The account registered last from a device.
std::optional<std::string> NewestOfDevice(SQLite::Database& db, const std::string& deviceId);

void Delete(SQLite::Database& db, const std::string& id);

/// The lower-case address with its blanks trimmed; empty when it is no plausible e-mail address.
std::string NormalEmail(std::string_view email);

} // namespace Accounts

/// Dates as the game reads them.
std::string FormatTime(int64_t unixMilliseconds);

} // namespace gf::server

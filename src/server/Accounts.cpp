/*
 * Keeps player accounts in two SQLite tables: accounts, which holds the whole profile as JSON
 * beside a few plain columns, and tokens, which holds hashes of what players carry. Create stores
 * a newcomer's profile and returns its id; Issue gives that id an access and a refresh token,
 * Refresh trades the second for another access token, and Authenticate turns an access token back
 * into the id that LoadProfile and SaveProfile take. No state is held between calls: the caller
 * passes the database and, where time matters, now in Unix milliseconds.
 */
#include "server/Accounts.h"

#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Json.h"
#include "server/Catalogue.h"
#include "server/Refusal.h"
#include "server/Season.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace gf::server {

namespace {

// Encodes the random bytes as URL-safe base64, so 16 bytes give a 22-character id and 32 bytes a
// 43-character token. The macro's length also counts the closing NUL (23 and 44), which is why the
// text is cut back at the end; otherwise the NUL would be stored and hashed with it.
std::string RandomText(std::size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    std::string text(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// Uses no key and no salt, so a token gives the same 64 hex digits each time and its row can be
// found by comparing hashes in SQL. Changing the algorithm or the length would orphan the tokens
// already stored.
std::string TokenHash(std::string_view token) {
    unsigned char hash[32];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    char hex[sizeof hash * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

void Store(SQLite::Database& db, const std::string& token, const std::string& accountId, const char* kind,
           int64_t expiresAt) {
    SQLite::Statement insert(db, "INSERT INTO tokens(hash, account_id, kind, expires_at) VALUES (?, ?, ?, ?)");
    insert.bind(1, TokenHash(token));
    insert.bind(2, accountId);
    insert.bind(3, kind);
    insert.bind(4, expiresAt);
    insert.exec();
}

/// The account of a token of that kind that is still good.
std::optional<std::string> Holder(SQLite::Database& db, const std::string& token, const char* kind, int64_t now) {
    // The kind is part of the match, so a refresh token does not pass as an access token, nor the
    // other way round. A token whose time equals now has run out, which agrees with the sweep in
    // Issue.
    SQLite::Statement find(db, "SELECT account_id FROM tokens WHERE hash = ? AND kind = ? AND expires_at > ?");
    find.bind(1, TokenHash(token));
    find.bind(2, kind);
    find.bind(3, now);
    if (!find.executeStep()) return std::nullopt;
    return find.getColumn(0).getString();
}

UserDataCar NewCar(const Catalogue& catalogue, const SettingsDataCar& car) {
    UserDataCar owned;
    owned.id = car.id;
    owned.level = {car.levelStart, car.levelStart, car.levelStart, car.levelStart};
    if (auto* weapon = catalogue.StartWeapon(car.id)) {
        owned.weapons.push_back({weapon->id, weapon->tag, {car.levelStart}, car.id});
        owned.selectedWeapon = weapon->id;
    }
    return owned;
}

} // namespace

std::string FormatTime(int64_t unixMilliseconds) {
    return DateUtilities::FormatDate(DateTime(std::chrono::milliseconds(unixMilliseconds)));
}

namespace Accounts {

std::string Create(SQLite::Database& db, const Catalogue& catalogue, const std::string& username,
                   const std::string& deviceId, int64_t now) {
    auto& rules = catalogue.Rules().newcomer;
    UserData profile;
    profile.id = RandomText(16);
    profile.username = username;
    profile.createDate = FormatTime(now);
    profile.silverCoin = rules.silverCoin;
    profile.goldCoin = rules.goldCoin;
    profile.selectedCar = rules.carId;
    // Car returns null for an unknown id; the dereference rests on Catalogue::Check, which faults
    // a catalogue without the newcomer's car.
    profile.cars.push_back(NewCar(catalogue, *catalogue.Car(rules.carId)));
    profile.missions = std::make_shared<UserDataMissions>();
    // The story opens at its first chapter, with a full tank.
    profile.story.gas = std::make_shared<UserDataStoryGas>(UserDataStoryGas{0, FormatTime(now)});
    UserDataStoryChapter first;
    first.chapter = 1;
    first.chestsOpened = {false, false, false};
    first.currentStage = 1;
    profile.story.chapters.push_back(first);
    profile.rewards.trophyRoad =
        std::make_shared<UserDataRewardsTrophyRoad>(UserDataRewardsTrophyRoad{0, 1, 1, false, false});
    profile.authProvider.type = "none";
    StartSeason(profile, catalogue, now);
    // Days are widened to 64 bits before multiplying: 25 days are 2,160,000,000 ms, already more
    // than a 32-bit int holds.
    for (auto& offered : catalogue.Rules().bundles)
        profile.bundles.push_back({offered.name, FormatTime(now + int64_t(offered.days) * 86'400'000), offered.packs});
    profile.lastFreeCarUpgrade = FormatTime(0); // a date the menus can read: the free upgrade is ready
    profile.startChestExpiration = FormatTime(now + int64_t(catalogue.Settings().storeStartChestDays) * 86'400'000);

    SQLite::Statement insert(db,
                             "INSERT INTO accounts(id, device_id, created_at, profile, season) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, profile.id);
    insert.bind(2, deviceId);
    insert.bind(3, now);
    insert.bind(4, WriteJson(profile));
    insert.bind(5, profile.season.season);
    insert.exec();
    return profile.id;
}

bool Exists(SQLite::Database& db, const std::string& id) {
    return DeviceOf(db, id).has_value();
}

std::optional<std::string> DeviceOf(SQLite::Database& db, const std::string& id) {
    SQLite::Statement find(db, "SELECT device_id FROM accounts WHERE id = ?");
    find.bind(1, id);
    if (!find.executeStep()) return std::nullopt;
    return find.getColumn(0).getString();
}

AuthTokens Issue(SQLite::Database& db, const std::string& accountId, int64_t now, const TokenLifetimes& lifetimes) {
    // Clears this account's expired tokens; those still good, perhaps on another device, stay.
    SQLite::Statement sweep(db, "DELETE FROM tokens WHERE account_id = ? AND expires_at <= ?");
    sweep.bind(1, accountId);
    sweep.bind(2, now);
    sweep.exec();
    // With the default lifetimes the access token lasts 3,600,000 ms, one hour, and the refresh
    // token 5,184,000,000 ms, sixty days. The plain texts leave in this reply and cannot be read
    // back from the table later.
    AuthTokens tokens{RandomText(32), RandomText(32), FormatTime(now + lifetimes.access)};
    Store(db, tokens.accessToken, accountId, "access", now + lifetimes.access);
    Store(db, tokens.refreshToken, accountId, "refresh", now + lifetimes.refresh);
    return tokens;
}

AuthTokens Refresh(SQLite::Database& db, const std::string& refreshToken, int64_t now,
                   const TokenLifetimes& lifetimes) {
    auto account = Holder(db, refreshToken, "refresh", now);
    if (!account) throw Refusal(401, kTokenInvalid, "The refresh token is not valid; sign in again");
    // The refresh token's row is not touched, so its end does not move: with the default sixty
    // days the player must sign in again after that time, however often the access token was
    // renewed.
    AuthTokens tokens{RandomText(32), refreshToken, FormatTime(now + lifetimes.access)};
    Store(db, tokens.accessToken, *account, "access", now + lifetimes.access);
    return tokens;
}

std::string Authenticate(SQLite::Database& db, const std::string& accessToken, int64_t now) {
    // Issued tokens have 43 characters, so this turns away empty or oversized text before it is
    // hashed and looked up.
    if (accessToken.empty() || accessToken.size() > 256)
        throw Refusal(401, kTokenInvalid, "The access token is missing or not valid");
    auto account = Holder(db, accessToken, "access", now);
    if (!account) throw Refusal(401, kTokenInvalid, "The access token is not valid or has expired");
    return *account;
}

UserData LoadProfile(SQLite::Database& db, const std::string& id) {
    SQLite::Statement find(db, "SELECT profile FROM accounts WHERE id = ?");
    find.bind(1, id);
    if (!find.executeStep()) throw NotFound("No such player");
    UserData profile;
    std::string error;
    if (!ReadJson(find.getColumn(0).getString(), profile, error))
        throw Refusal(500, kInternal, "A stored profile could not be read");
    return profile;
}

void SaveProfile(SQLite::Database& db, const std::string& id, const UserData& profile) {
    // Replaces the whole JSON instead of merging, so pass the full profile from LoadProfile with
    // the changes made to it. Trophies, region and season repeat fields of that JSON and are
    // written in the same statement, so columns and profile stay in step.
    SQLite::Statement update(db, "UPDATE accounts SET profile = ?, trophies = ?, region = ?, season = ? WHERE id = ?");
    update.bind(1, WriteJson(profile));
    update.bind(2, profile.trophies);
    update.bind(3, profile.region);
    update.bind(4, profile.season.season);
    update.bind(5, id);
    // SQLite counts a matched row even when its values do not change, so a count of 0 means that
    // the id is unknown.
    if (update.exec() != 1) throw NotFound("No such player");
}

void SetPassword(SQLite::Database& db, const std::string& id, const std::string& email, const std::string& password) {
    SQLite::Statement owner(db, "SELECT id FROM accounts WHERE email = ?");
    owner.bind(1, email);
    // Finding the player's own id is fine: that is a new password under the same address.
    if (owner.executeStep() && owner.getColumn(0).getString() != id)
        throw AlreadyDone("That e-mail address belongs to another account");
    char hash[crypto_pwhash_STRBYTES];
    // The resulting string carries its own salt and cost limits. Hashing needs a large block of
    // memory, and failing to get it is the usual cause of a non-zero result, hence a 503 that
    // invites another try.
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Refusal(503, kInternal, "The server is too busy to store a password; try again");
    SQLite::Statement update(db, "UPDATE accounts SET email = ?, password_hash = ? WHERE id = ?");
    update.bind(1, email);
    update.bind(2, std::string(hash));
    update.bind(3, id);
    update.exec();
}

std::optional<std::string> CheckPassword(SQLite::Database& db, const std::string& email, const std::string& password) {
    SQLite::Statement find(db, "SELECT id, password_hash FROM accounts WHERE email = ? AND password_hash IS NOT NULL");
    find.bind(1, email);
    if (!find.executeStep()) return std::nullopt;
    std::string hash = find.getColumn(1).getString();
    // Salt and limits are read from the stored string, so hashes made with other limits still
    // verify.
    if (crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) != 0) return std::nullopt;
    return find.getColumn(0).getString();
}

std::optional<std::string> FindByProvider(SQLite::Database& db, const std::string& type, const std::string& code) {
    SQLite::Statement find(db, "SELECT id FROM accounts WHERE provider_type = ? AND provider_code = ?");
    find.bind(1, type);
    find.bind(2, code);
    if (!find.executeStep()) return std::nullopt;
    return find.getColumn(0).getString();
}

void Link(SQLite::Database& db, const std::string& id, const std::string& type, const std::string& code) {
    SQLite::Statement update(db, "UPDATE accounts SET provider_type = ?, provider_code = ? WHERE id = ?");
    update.bind(1, type);
    update.bind(2, code);
    update.bind(3, id);
    update.exec();
}

std::optional<std::string> NewestOfDevice(SQLite::Database& db, const std::string& deviceId) {
    // Two accounts can share a created_at millisecond; the higher rowid then decides.
    SQLite::Statement find(db, "SELECT id FROM accounts WHERE device_id = ? ORDER BY created_at DESC, rowid DESC");
    find.bind(1, deviceId);
    if (!find.executeStep()) return std::nullopt;
    return find.getColumn(0).getString();
}

void Delete(SQLite::Database& db, const std::string& id) {
    SQLite::Statement remove(db, "DELETE FROM accounts WHERE id = ?");
    remove.bind(1, id);
    remove.exec();
}

std::string NormalEmail(std::string_view email) {
    while (!email.empty() && std::isspace(static_cast<unsigned char>(email.front()))) email.remove_prefix(1);
    while (!email.empty() && std::isspace(static_cast<unsigned char>(email.back()))) email.remove_suffix(1);
    auto at = email.find('@');
    // Needs exactly one @ with text on both sides: "@b" fails at position 0, "a@" because 1 + 1
    // reaches its size of 2, and "a@b@c" on the second search. The length is that of the trimmed
    // address.
    if (email.size() > 254 || at == std::string_view::npos || at == 0 || at + 1 >= email.size() ||
        email.find('@', at + 1) != std::string_view::npos)
        return {};
    std::string normal;
    for (char c : email) {
        // Blanks and control characters inside the address are refused, not removed. Without the
        // cast, bytes above 127 could count as negative, fail this test and be undefined input for
        // tolower.
        if (static_cast<unsigned char>(c) <= ' ') return {};
        normal += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return normal;
}

} // namespace Accounts

} // namespace gf::server

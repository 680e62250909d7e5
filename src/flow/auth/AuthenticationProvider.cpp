/*
 * Carries out the sign-ins against the game server and writes their outcome to the save. The
 * temporary and password paths send their own request and store the result; provider subclasses
 * send theirs and hand the reply to ResolveAuthenticateResult, which may fall back to
 * RegistrateTemporary. AuthenticateSyncProvider can drop the stored identity and restart the game.
 * Throughout, a status that holds no error means success.
 */
#include "flow/auth/AuthenticationProvider.h"

#include "core/data/DataController.h"
#include "core/storage/Storage.h"
#include "engine/base/Log.h"
#include "flow/startup/Gearfang.h"

namespace gf {

namespace {

// The member pointer selects the field to read. Missing storage and an unset field both give
// nullopt, so callers need one check.
std::optional<std::string> Stored(std::optional<std::string> StorageData::*field) {
    if (!Storage::db || !Storage::db->Data) return std::nullopt;
    return (*Storage::db->Data).*field;
}

// DataController does the saving when it exists, and Storage is used directly otherwise; the two
// helpers below choose the same way. A null record is passed to drop the tokens.
void SaveAuth(std::shared_ptr<StorageAuthData> auth) {
    if (DataController::data)
        DataController::data->SaveAuthData(std::move(auth));
    else if (Storage::db)
        Storage::db->SaveAuthData(std::move(auth));
}

void SaveUserId(std::optional<std::string> id) {
    if (DataController::data)
        DataController::data->SaveUserId(std::move(id));
    else if (Storage::db)
        Storage::db->SaveUserId(std::move(id));
}

// Three nullopts are passed for a temporary or password account, which has no platform provider.
void SaveProvider(std::optional<std::string> provider, std::optional<std::string> id, std::optional<std::string> code) {
    if (DataController::data)
        DataController::data->SaveProviderData(std::move(provider), std::move(id), std::move(code));
    else if (Storage::db)
        Storage::db->SaveProviderData(std::move(provider), std::move(id), std::move(code));
}

std::optional<std::string> OrNone(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return text;
}

ServerError NoClient() {
    return ServerError{1, "ConnectionError: no game server client"};
}

} // namespace

Task<ServerStatus> AuthenticationProvider::RegistrateTemporary() {
    if (!WebRequests::service) co_return NoClient();
    auto [error, reply] = co_await WebRequests::service->Registration(USERNAME_DEFAULT);
    if (error) co_return error;
    if (!reply || reply->id.empty()) co_return ServerError{1, "the registration named no account"};
    // The id must be saved first: AuthenticateTemporary takes no argument and reads it back from
    // the save.
    SaveUserId(reply->id);
    co_return co_await AuthenticateTemporary();
}

Task<ServerStatus> AuthenticationProvider::AuthenticateTemporary() {
    auto userId = Stored(&StorageData::userId);
    // Tested before the client, so a missing id gives code 200 even when there is no connection.
    if (!userId || userId->empty()) co_return ServerError{kNoTemporaryUser, "no temporary account is stored"};
    if (!WebRequests::service) co_return NoClient();
    auto [error, auth] = co_await WebRequests::service->AuthenticateTemporary(*userId);
    // The save changes only on success. The user id is left alone, because the next temporary
    // sign-in needs it.
    if (!error && auth) {
        SaveAuth(auth);
        SaveProvider(std::nullopt, std::nullopt, std::nullopt);
    }
    // A reply with neither error nor tokens must become an error, or the caller would read the
    // empty status as success.
    co_return error ? error : (auth ? ServerStatus{} : ServerError{1, "the sign-in returned no tokens"});
}

Task<ServerStatus> AuthenticationProvider::AuthenticatePassword(std::string email, std::string password) {
    if (!WebRequests::service) co_return NoClient();
    auto [error, auth] = co_await WebRequests::service->AuthenticateComplete(std::move(email), std::move(password));
    if (!error && auth) {
        // A temporary id left in the save would let a later AuthenticateTemporary sign in to the
        // earlier account.
        SaveUserId(std::nullopt);
        SaveAuth(auth);
        SaveProvider(std::nullopt, std::nullopt, std::nullopt);
    }
    co_return error ? error : (auth ? ServerStatus{} : ServerError{1, "the sign-in returned no tokens"});
}

bool AuthenticationProvider::HasStorageProvider() {
    auto provider = Stored(&StorageData::provider);
    return provider && !provider->empty();
}

bool AuthenticationProvider::IsCurrentUserProvider(const std::string& provider, const std::string& userId) const {
    return provider == Provider && userId == UserId;
}

void AuthenticationProvider::ResetProviderData() {
    UserId.clear();
    Provider.clear();
}

Task<ServerStatus> AuthenticationProvider::ResolveAuthenticateResult(ServerStatus error,
                                                                     std::shared_ptr<StorageAuthData> data,
                                                                     bool registerIfError) {
    // This comes before the fallback test, so missing tokens also lead to a new temporary account
    // when registerIfError is set. The fallback's own status then replaces the first error.
    if (!error && !data) error = ServerError{1, "the sign-in returned no tokens"};
    if (error && registerIfError) co_return co_await RegistrateTemporary();
    if (error) co_return error;
    SaveAuth(std::move(data));
    SaveProvider(OrNone(Provider), OrNone(UserId), OrNone(Code));
    co_return std::nullopt;
}

Task<> AuthenticationProvider::AuthenticateSyncProvider(std::string code) {
    if (!WebRequests::service) co_return;
    auto [error, sync] = co_await WebRequests::service->AuthenticateSyncProvider(Provider, code);
    // A failed sync is tried again at the next start.
    if (error || !sync) co_return;
    // With updated set, the tokens stay and only the provider record changes; a reply with neither
    // flag leaves the save as it is.
    if (sync->updated) {
        SaveProvider(OrNone(Provider), OrNone(UserId), OrNone(code));
    } else if (sync->needRefresh) {
        Log::Info("the {} account belongs to another player: starting over to sign in to it", Provider);
        // Tokens, user id and provider are dropped before the reload, or the restarted game would
        // find the previous player's credentials again.
        SaveAuth(nullptr);
        SaveUserId(std::nullopt);
        SaveProvider(std::nullopt, std::nullopt, std::nullopt);
        if (Gearfang::Instance) co_await Gearfang::Instance->ReloadGame(true);
    }
}

} // namespace gf

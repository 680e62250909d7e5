#pragma once
// Signing in to the game server: a temporary account (registered by the game, signed in again with its stored
// id), a platform sign-in provider, or an e-mail and password. Every sign-in stores the tokens it returns in
// the local save, so that the next start signs in with them.
//
// A provider is a behaviour on the Authentication object; the subclasses wrap one platform's sign-in.

#include "core/data/records/UserRegistrationResponse.h"
#include "core/net/WebRequests.h"
#include "core/storage/StorageData.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>

namespace gf {

class AuthenticationProvider : public Behaviour {
public:
    /// The user name of every new account.
    static constexpr const char* USERNAME_DEFAULT = "Vanguard";
    /// Made here, not by the server: the save holds no temporary user id.
    static constexpr int kNoTemporaryUser = 200;
    /// The server's refusal of a temporary sign-in: the account was registered from another device.
    static constexpr int kOtherDevice = 403;

    /// The platform account's id, once signed in.
    std::string UserId;
    /// The sign-in kind sent to the server: "google", "apple" or "fake".
    std::string Provider;
    /// The one-time code or token the server verifies.
    std::string Code;
    /// The platform set-up has finished, with or without a signed-in player.
    bool Completed = false;

    virtual void StartName() = 0;
    virtual void Setup() = 0;
    virtual bool IsProviderAuthenticated() = 0;
    /// Signs in through the provider; a refusal falls back to a new temporary account.
    virtual Task<ServerStatus> RegistrateProvider() = 0;
    /// Signs in through the provider; a refusal is reported.
    virtual Task<ServerStatus> AuthenticateProvider() = 0;
    virtual Task<> SyncProvider() = 0;

    /// Registers a new account "Vanguard", then signs in with it.
    static Task<ServerStatus> RegistrateTemporary();
    /// Signs in with the stored temporary user id; code 200 when none is stored or the server has no such account,
    /// 403 when it belongs to another device.
    static Task<ServerStatus> AuthenticateTemporary();
    static Task<ServerStatus> AuthenticatePassword(std::string email, std::string password);
    /// The save names a sign-in provider.
    static bool HasStorageProvider();

    bool IsCurrentUserProvider(const std::string& provider, const std::string& userId) const;
    void ResetProviderData();
    /// The end of every provider sign-in: stores the tokens and the provider, or reports the refusal (or, with
    /// `registerIfError`, registers a temporary account instead).
    Task<ServerStatus> ResolveAuthenticateResult(ServerStatus error, std::shared_ptr<StorageAuthData> data,
                                                 bool registerIfError);
    /// Tells the server which provider account this device now signs in with; when that account belongs to
    /// another player, drops the credentials and starts the game over to reach it.
    Task<> AuthenticateSyncProvider(std::string code);
};

} // namespace gf

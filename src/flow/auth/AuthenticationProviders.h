#pragma once
// The sign-in providers of each platform: Android game services, the iOS system account, and the
// development provider that a desktop build started with --dev may use against a development server.

#include "flow/auth/AuthenticationProvider.h"

namespace gf {

/// Android's game-services sign-in: its server code is good for one sign-in only.
class AuthenticationProviderGoogle final : public AuthenticationProvider {
public:
    FIELDS()

    void StartName() override { Provider = "google"; }
    void Setup() override;
    bool IsProviderAuthenticated() override;
    Task<ServerStatus> RegistrateProvider() override { return SignIn(true); }
    Task<ServerStatus> AuthenticateProvider() override { return SignIn(false); }
    Task<> SyncProvider() override { return AuthenticateSyncProvider(Code); }

private:
    Task<> SetupPlatform();
    Task<ServerStatus> SignIn(bool registerIfError);
};

/// The iOS system sign-in.
class AuthenticationProviderApple final : public AuthenticationProvider {
public:
    std::string username = USERNAME_DEFAULT;
    FIELDS(username)

    void StartName() override { Provider = "apple"; }
    void Setup() override;
    bool IsProviderAuthenticated() override { return !UserId.empty() && !Code.empty(); }
    Task<ServerStatus> RegistrateProvider() override { return SignIn(true); }
    Task<ServerStatus> AuthenticateProvider() override { return SignIn(false); }
    Task<> SyncProvider() override { return AuthenticateSyncProvider(Code); }

private:
    Task<> SetupPlatform();
    Task<ServerStatus> SignIn(bool registerIfError);
};

/// A test player of the development server: its code is the name, "-" and the id.
class AuthenticationProviderEditor final : public AuthenticationProvider {
public:
    bool useFakeProvider = true;
    std::string id;
    std::string username;
    FIELDS(useFakeProvider, id, username)

    void StartName() override { Provider = "fake"; }
    void Setup() override;
    bool IsProviderAuthenticated() override { return !Code.empty(); }
    Task<ServerStatus> RegistrateProvider() override { return SignIn(true); }
    Task<ServerStatus> AuthenticateProvider() override { return SignIn(false); }
    Task<> SyncProvider() override { return AuthenticateSyncProvider(Code); }

private:
    Task<ServerStatus> SignIn(bool registerIfError);
};

} // namespace gf

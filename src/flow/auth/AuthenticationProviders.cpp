/*
 * Wraps each platform's sign-in in the same two steps. Setup obtains an account id and a code and
 * ends with Completed set; SignIn trades the code for game-server tokens and passes the outcome to
 * ResolveAuthenticateResult. Setup has to finish first, because SignIn takes its code from the
 * Code field. Google and Apple may wait in a task that Setup starts, while the editor provider
 * finishes within the call.
 */
#include "flow/auth/AuthenticationProviders.h"

#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"

namespace gf {

GF_BEHAVIOUR(AuthenticationProviderGoogle);
GF_BEHAVIOUR(AuthenticationProviderApple);
GF_BEHAVIOUR(AuthenticationProviderEditor);

namespace {

// The code is 0, yet this is still a failure: success is a status that holds no ServerError, not
// one with a zero code.
ServerError NoCode() {
    return ServerError{0, "the platform gave no sign-in code"};
}

} // namespace

void AuthenticationProviderGoogle::Setup() {
    // Cleared before the task starts, so that a repeated set-up is waited for and the flag of the
    // last one is not taken for its answer.
    Completed = false;
    StartTask(SetupPlatform());
}

bool AuthenticationProviderGoogle::IsProviderAuthenticated() {
    // The platform is asked each time, so the answer can stay true after SignIn has used up Code.
    auto* platform = Platform::Current();
    return platform && platform->signIn().SignedIn();
}

Task<> AuthenticationProviderGoogle::SetupPlatform() {
    auto* platform = Platform::Current();
    if (!platform) {
        // Without a platform the set-up still counts as finished, or StartAuthenticateProvider
        // would wait for ever.
        Completed = true;
        co_return;
    }
    PlatformSignIn& signIn = platform->signIn();
    if (signIn.SignedIn()) {
        SignInResult refreshed = co_await signIn.RefreshCode();
        if (!refreshed.serverCode.empty())
            Code = refreshed.serverCode;
        else
            ResetProviderData();
    } else {
        SignInResult result = co_await signIn.SignIn();
        if (result.error.empty()) {
            UserId = result.playerId;
            Code = result.serverCode;
        }
    }
    Completed = true;
}

Task<ServerStatus> AuthenticationProviderGoogle::SignIn(bool registerIfError) {
    // The code is good for one sign-in: a second one needs a new set-up.
    std::string code = std::exchange(Code, {});
    ServerStatus error;
    std::shared_ptr<StorageAuthData> tokens;
    if (code.empty())
        error = NoCode();
    else if (!WebRequests::service)
        error = ServerError{1, "ConnectionError: no game server client"};
    else {
        // Code is already empty while this request runs, so a second SignIn in the meantime ends
        // with NoCode.
        auto reply = co_await WebRequests::service->AuthenticateGoogleProvider(code);
        error = reply.error;
        tokens = reply.data;
    }
    // Failures found before any request pass through here as well, so registerIfError can answer a
    // missing code with a temporary registration.
    co_return co_await ResolveAuthenticateResult(error, tokens, registerIfError);
}

void AuthenticationProviderApple::Setup() {
    // SignIn leaves Code in place here, unlike the Google provider, so a later Setup ends at once
    // without asking the system again.
    if (IsProviderAuthenticated()) {
        Completed = true;
        return;
    }
    Completed = false;
    StartTask(SetupPlatform());
}

Task<> AuthenticationProviderApple::SetupPlatform() {
    // The set-up completes whether or not the player signs in, so the start-up never waits on it for good.
    if (auto* platform = Platform::Current()) {
        SignInResult result = co_await platform->signIn().SignIn();
        if (result.error.empty()) {
            UserId = result.playerId;
            Code = result.serverCode;
        }
    }
    Completed = true;
}

Task<ServerStatus> AuthenticationProviderApple::SignIn(bool registerIfError) {
    ServerStatus error;
    std::shared_ptr<StorageAuthData> tokens;
    if (Code.empty())
        error = NoCode();
    else if (!WebRequests::service)
        error = ServerError{1, "ConnectionError: no game server client"};
    else {
        auto reply = co_await WebRequests::service->AuthenticateAppleProvider(Code, username);
        error = reply.error;
        tokens = reply.data;
    }
    co_return co_await ResolveAuthenticateResult(error, tokens, registerIfError);
}

void AuthenticationProviderEditor::Setup() {
    if (!useFakeProvider || id.empty() || username.empty()) {
        ResetProviderData();
    } else {
        UserId = id;
        // With username "tester" and id "42" the code is "tester-42".
        Code = username + "-" + id;
    }
    Completed = true;
}

Task<ServerStatus> AuthenticationProviderEditor::SignIn(bool registerIfError) {
    ServerStatus error;
    std::shared_ptr<StorageAuthData> tokens;
    if (!WebRequests::service)
        error = ServerError{1, "ConnectionError: no game server client"};
    else {
        auto reply = co_await WebRequests::service->AuthenticateFakeProvider(Code);
        error = reply.error;
        tokens = reply.data;
    }
    co_return co_await ResolveAuthenticateResult(error, tokens, registerIfError);
}

} // namespace gf

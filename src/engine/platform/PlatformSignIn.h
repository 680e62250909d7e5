#pragma once
// The phone's own sign-in (game services on Android, the system account on iOS): it yields a code that the
// game server exchanges for the player's identity.

#include "engine/tasks/Task.h"

#include <string>

namespace gf {

struct SignInResult {
    /// Empty when the sign-in succeeded.
    std::string error;
    std::string serverCode;
    std::string playerId;
};

class PlatformSignIn {
public:
    virtual ~PlatformSignIn() = default;
    /// False where the device has no such sign-in.
    virtual bool Available() const = 0;
    /// The platform's player is signed in now.
    virtual bool SignedIn() const = 0;
    /// Signs the player in, asking at most once; answers with the player id and a one-time server code.
    virtual Pending<SignInResult> SignIn() = 0;
    /// A fresh one-time server code for the player already signed in; an empty code when there is none.
    virtual Pending<SignInResult> RefreshCode() = 0;
};

/// The desktop has no platform sign-in: it is never available and every attempt fails at once.
class NoPlatformSignIn final : public PlatformSignIn {
public:
    bool Available() const override { return false; }
    bool SignedIn() const override { return false; }
    Pending<SignInResult> SignIn() override { return Failed(); }
    Pending<SignInResult> RefreshCode() override { return Failed(); }

private:
    static Pending<SignInResult> Failed() {
        Pending<SignInResult> result;
        result.Resolve({"this device has no platform sign-in", {}, {}});
        return result;
    }
};

} // namespace gf

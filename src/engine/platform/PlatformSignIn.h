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
    virtual Pending<SignInResult> SignIn() = 0;
};

/// The desktop has no platform sign-in: it is never available and every attempt fails at once.
class NoPlatformSignIn final : public PlatformSignIn {
public:
    bool Available() const override { return false; }
    Pending<SignInResult> SignIn() override {
        Pending<SignInResult> result;
        result.Resolve({"this device has no platform sign-in", {}, {}});
        return result;
    }
};

} // namespace gf

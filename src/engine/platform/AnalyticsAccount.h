#pragma once
// The analytics service's own account and remote configuration: an anonymous sign-in whose ID token other
// services trust, and the values of keys that the service's console sets.

#include "engine/tasks/Task.h"

#include <functional>

#include <string>

namespace gf {

/// How an operation of the analytics account ended.
enum class AnalyticsOutcome { Succeeded, Cancelled, Failed };

struct AnalyticsSignIn {
    AnalyticsOutcome outcome = AnalyticsOutcome::Failed;
    /// The failure's text.
    std::string error;
    /// False when the service signed in but gave no user.
    bool hasUser = false;
    std::string userId;
};

struct AnalyticsIdToken {
    AnalyticsOutcome outcome = AnalyticsOutcome::Failed;
    std::string error;
    std::string token;
};

class AnalyticsAccount {
public:
    virtual ~AnalyticsAccount() = default;
    virtual Pending<AnalyticsSignIn> SignInAnonymously() = 0;
    /// The signed-in user's ID token; `forceRefresh` asks for a new one.
    virtual Pending<AnalyticsIdToken> IdToken(bool forceRefresh) = 0;
    /// Fetches and activates the remote configuration; answers whether that worked.
    virtual Pending<bool> FetchAndActivate() = 0;
    /// The value in effect for a key; empty when none is set.
    virtual std::string RemoteString(const std::string& key) = 0;
};

/// On the desktop the account is this install's own: the anonymous id stands for the user and its token,
/// nothing leaves the machine, and the remote configuration sets no key.
class DesktopAnalyticsAccount final : public AnalyticsAccount {
public:
    /// `anonymousId`: the analytics service's id of this install.
    explicit DesktopAnalyticsAccount(std::function<std::string()> anonymousId) : anonymousId(std::move(anonymousId)) {}

    Pending<AnalyticsSignIn> SignInAnonymously() override {
        id = anonymousId();
        Pending<AnalyticsSignIn> result;
        result.Resolve({AnalyticsOutcome::Succeeded, {}, !id.empty(), id});
        return result;
    }
    Pending<AnalyticsIdToken> IdToken(bool) override {
        Pending<AnalyticsIdToken> result;
        result.Resolve({AnalyticsOutcome::Succeeded, {}, "install-" + id});
        return result;
    }
    Pending<bool> FetchAndActivate() override {
        Pending<bool> result;
        result.Resolve(true);
        return result;
    }
    std::string RemoteString(const std::string&) override { return {}; }

private:
    std::function<std::string()> anonymousId;
    std::string id;
};

} // namespace gf

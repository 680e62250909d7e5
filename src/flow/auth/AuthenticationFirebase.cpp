/*
 * Gets an anonymous identity and the experiment values from the platform's analytics account. Both
 * methods start a request, let Poll suspend the coroutine until the answer is ready, and reduce it
 * to plain strings. Neither keeps state or uses the other's result.
 */
#include "flow/auth/AuthenticationFirebase.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

namespace gf {

namespace {

// The service answers on its own; its answer is looked at once a frame, at the frame's end.
template <class T>
Task<T> Poll(Pending<T> pending) {
    while (!pending.Ready()) co_await EndOfFrame{};
    // The pending answer was taken by value, so it lives in this coroutine's frame across the
    // suspensions.
    co_return pending.Value();
}

} // namespace

Task<std::pair<std::string, std::string>> AuthenticationFirebase::SignInAnonymously() {
    auto* platform = Platform::Current();
    if (!platform) co_return std::pair<std::string, std::string>{};
    AnalyticsAccount& account = platform->analyticsAccount();

    AnalyticsSignIn signIn = co_await Poll(account.SignInAnonymously());
    if (signIn.outcome == AnalyticsOutcome::Cancelled) {
        Log::Warning("analytics sign-in was cancelled");
        co_return std::pair<std::string, std::string>{};
    }
    if (signIn.outcome == AnalyticsOutcome::Failed) {
        Log::Warning("analytics sign-in failed: {}", signIn.error);
        co_return std::pair<std::string, std::string>{};
    }
    // A sign-in that was neither cancelled nor failed may still carry no user, and then there is
    // no id to return.
    if (!signIn.hasUser) co_return std::pair<std::string, std::string>{};
    Log::Info("analytics user {}", signIn.userId);

    // When this second request does not succeed, the user id already received is dropped too.
    AnalyticsIdToken token = co_await Poll(account.IdToken(true));
    if (token.outcome != AnalyticsOutcome::Succeeded) {
        Log::Warning("analytics ID token {}: {}", token.outcome == AnalyticsOutcome::Cancelled ? "cancelled" : "failed",
                     token.error);
        co_return std::pair<std::string, std::string>{};
    }
    co_return std::pair{token.token, signIn.userId};
}

Task<std::vector<std::string>> AuthenticationFirebase::StartRemoteConfig() {
    std::vector<std::string> values;
    auto* platform = Platform::Current();
    if (!platform) co_return values;
    AnalyticsAccount& account = platform->analyticsAccount();
    // Whether the fetch worked or not, the values in effect are the ones to read.
    co_await Poll(account.FetchAndActivate());
    // Empty slots are skipped, so positions shift: with values only in slots 2 and 5 the result
    // has two entries, at 0 and 1, and the slot numbers are lost.
    for (int i = 1; i <= kExperimentSlots; ++i) {
        std::string value = account.RemoteString("experiment_slot_" + std::to_string(i));
        if (!value.empty()) values.push_back(std::move(value));
    }
    co_return values;
}

} // namespace gf

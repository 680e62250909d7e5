// The account, settings and profile operations.
#include "core/net/WebRequests.h"

namespace gf {

// At most two requests go out. The second needs both an error in the first reply and true from
// SetEnvProductionError(); if that returns false, the first error is what the caller gets.
Task<ServerReply<SettingsData>> WebRequests::GetSettings() {
    // The retry calls Make again instead of reusing this request, so it is built after
    // SetEnvProductionError() has run.
    auto reply = co_await Call<SettingsData>(Make(Kind::Get, "settings"));
    // Production has a second home for the settings; the first failure never reaches the caller.
    if (reply.error && SetEnvProductionError()) reply = co_await Call<SettingsData>(Make(Kind::Get, "settings"));
    co_return reply;
}

Task<ServerReply<UserData>> WebRequests::GetUser() {
    co_return co_await Call<UserData>(Make(Kind::GetAuth, "users"));
}

// Strings are taken by value, here and below, so that the coroutine frame owns them: a reference
// could dangle if the body runs or resumes after the caller's string is gone.
Task<ServerReply<UserRegistrationResponse>> WebRequests::Registration(std::string username) {
    co_return co_await Call<UserRegistrationResponse>(Make(Kind::Post, "users/registration", {{"username", username}}));
}

// The five calls that post to users/authenticate differ in the literal "type" and the fields
// beside it: userId "u1" goes out here as type=temporary and userId=u1. They go through CallAuth
// and reply with StorageAuthData.
Task<ServerReply<StorageAuthData>> WebRequests::AuthenticateTemporary(std::string userId) {
    co_return co_await CallAuth(Make(Kind::Post, "users/authenticate", {{"type", "temporary"}, {"userId", userId}}));
}

Task<ServerReply<StorageAuthData>> WebRequests::AuthenticateFakeProvider(std::string code) {
    co_return co_await CallAuth(Make(Kind::Post, "users/authenticate", {{"type", "fake"}, {"code", code}}));
}

Task<ServerReply<StorageAuthData>> WebRequests::AuthenticateGoogleProvider(std::string code) {
    co_return co_await CallAuth(Make(Kind::Post, "users/authenticate", {{"type", "google"}, {"code", code}}));
}

Task<ServerReply<StorageAuthData>> WebRequests::AuthenticateAppleProvider(std::string code, std::string username) {
    co_return co_await CallAuth(
        Make(Kind::Post, "users/authenticate", {{"type", "apple"}, {"code", code}, {"username", username}}));
}

Task<ServerReply<StorageAuthData>> WebRequests::AuthenticateComplete(std::string email, std::string password) {
    co_return co_await CallAuth(
        Make(Kind::Post, "users/authenticate", {{"type", "password"}, {"email", email}, {"password", password}}));
}

// The caller names the provider type here, and the request takes another path through plain Call,
// so the reply is a UserProviderSync and not a StorageAuthData.
Task<ServerReply<UserProviderSync>> WebRequests::AuthenticateSyncProvider(std::string type, std::string code) {
    co_return co_await Call<UserProviderSync>(
        Make(Kind::Post, "users/providers/sync", {{"type", type}, {"code", code}}));
}

Task<ServerStatus> WebRequests::ForgotPassword(std::string email) {
    co_return co_await CallStatus(Make(Kind::Post, "users/password/recovery", {{"email", email}}));
}

Task<ServerStatus> WebRequests::ResetPassword(std::string email, std::string hash, std::string password) {
    co_return co_await CallStatus(
        Make(Kind::Post, "users/password/reset", {{"email", email}, {"hash", hash}, {"password", password}}));
}

Task<ServerReply<ServerSuccess>> WebRequests::CompleteRegistration(std::string email, std::string password) {
    co_return co_await Call<ServerSuccess>(
        Make(Kind::PostAuth, "users/registration/complete", {{"email", email}, {"password", password}}));
}

Task<ServerReply<ServerSuccess>> WebRequests::UpdateUsername(std::string username) {
    co_return co_await Call<ServerSuccess>(Make(Kind::PostAuth, "users/username", {{"username", username}}));
}

Task<ServerReply<ServerSuccess>> WebRequests::UpdateUserRegion(std::string region) {
    co_return co_await Call<ServerSuccess>(Make(Kind::PostAuth, "users/region", {{"region", region}}));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::RedeemCode(std::string code) {
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuth, "users/redeem-code", {{"code", code}}));
}

Task<ServerReply<ServerSuccess>> WebRequests::SendFeedback(int rating, std::string comment) {
    QueryFields form{{"rating", std::to_string(rating)}};
    // An empty comment leaves the key out instead of sending it blank: rating 5 without a comment
    // posts rating=5 alone.
    if (!comment.empty()) form.emplace_back("comment", comment);
    co_return co_await Call<ServerSuccess>(Make(Kind::PostAuth, "users/ratings", form));
}

Task<ServerReply<UserData>> WebRequests::GetUserForeignProfile(std::string userId) {
    // The query is joined by hand, so the id goes through QueryValue first; a raw '&' in it would
    // start another parameter.
    co_return co_await Call<UserData>(Make(Kind::GetAuth, "users/foreign?userId=" + QueryValue(userId)));
}

Task<ServerStatus> WebRequests::DeleteAccount() {
    // GetUser reads this same path; only the Kind makes this a deletion. Unlike the password
    // calls, it passes an explicit false in place of CallStatus's default second argument.
    co_return co_await CallStatus(Make(Kind::DeleteAuth, "users"), false);
}

Task<ServerReply<RescueRewardResponse>> WebRequests::TutorialRaceComplete() {
    co_return co_await Call<RescueRewardResponse>(Make(Kind::PostAuth, "tutorial/race-complete"));
}

} // namespace gf

/*
 * Sets up accounts by posting to the game server over HTTP, blocking until each reply is in. Both
 * makers open a client with ClientOf, take a fresh device id from NewDevice and pass their replies
 * through Read, which turns each into data or a reason. The password account needs its three
 * requests in order, as each later one uses what the one before returned: first the account id,
 * then the access token. The first reason met ends the work and goes back to the caller.
 */
#include "drive/lib/ServerAccounts.h"

#include "core/data/records/ServerError.h"
#include "core/data/records/UserRegistrationResponse.h"
#include "core/data/records/WebRequestsResponse.h"
#include "engine/content/Json.h"

#include <httplib.h>

#include <atomic>
#include <type_traits>

namespace gf::drive {
namespace {

struct Tokens {
    std::string accessToken;
    FIELDS(accessToken)
};

/// The reply's data, or why there is none.
template <class T>
std::string Read(const httplib::Result& result, const char* step, T& out) {
    if (!result) return std::string(step) + ": no reply from the game server";
    WebRequestsResponse<T> envelope;
    std::string why;
    if (!ReadJson(result->body, envelope, why)) return std::string(step) + ": unreadable reply: " + why;
    if (!envelope.success)
        return std::string(step) + " refused: " + (envelope.error ? envelope.error->message : result->body);
    // ServerSuccess is the one type that may come without data: success alone is the answer there,
    // and out stays as it was.
    if (envelope.data)
        out = *envelope.data;
    else if constexpr (!std::is_same_v<T, ServerSuccess>)
        return std::string(step) + ": the reply holds no data";
    return "";
}

// The request paths begin with "/", so one trailing slash is dropped from the URL to avoid
// "//users".
httplib::Client ClientOf(const std::string& serverUrl) {
    httplib::Client client(serverUrl.substr(0, serverUrl.size() - (serverUrl.ends_with("/") ? 1 : 0)));
    client.set_connection_timeout(10);
    client.set_read_timeout(10);
    return client;
}

/// A device of its own for each account, so the game's device keeps its own newest account.
httplib::Headers NewDevice() {
    // Counts across all calls in the process, and atomically, so two threads can't draw the same
    // id.
    static std::atomic<int> devices{0};
    return {{"qx-device-id", "drive-account-" + std::to_string(++devices)}};
}

} // namespace

std::string MakeDeviceAccount(const std::string& serverUrl, const std::string& name, std::string& id) {
    httplib::Client client = ClientOf(serverUrl);
    UserRegistrationResponse account;
    if (auto why = Read(client.Post("/users/registration", NewDevice(), httplib::Params{{"username", name}}),
                        "registration", account);
        !why.empty())
        return why;
    id = account.id;
    return "";
}

std::string MakePasswordAccount(const std::string& serverUrl, const std::string& email, const std::string& password,
                                const std::string& name) {
    httplib::Client client = ClientOf(serverUrl);
    httplib::Headers device = NewDevice();

    UserRegistrationResponse account;
    if (auto why = Read(client.Post("/users/registration", device, httplib::Params{{"username", name}}), "registration",
                        account);
        !why.empty())
        return why;
    Tokens tokens;
    if (auto why = Read(
            client.Post("/users/authenticate", device, httplib::Params{{"type", "temporary"}, {"userId", account.id}}),
            "sign-in", tokens);
        !why.empty())
        return why;
    // The device header is kept beside the token, so the completion comes from the same device
    // that registered and signed in.
    httplib::Headers signedIn = device;
    signedIn.emplace("Authorization", tokens.accessToken);
    ServerSuccess done;
    return Read(client.Post("/users/registration/complete", signedIn,
                            httplib::Params{{"email", email}, {"password", password}}),
                "e-mail sign-in", done);
}

} // namespace gf::drive

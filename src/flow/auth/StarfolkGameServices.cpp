/*
 * Asks the publisher's service for a user id over HTTP. UserId builds the call from the
 * environment of the current game server client, Request sends it and sorts out transport and
 * status failures, and the JSON body is then read into the record. Each result is a pair whose
 * first part is empty on success, so test that before using the second.
 */
#include "flow/auth/StarfolkGameServices.h"

#include "core/net/WebRequests.h"
#include "engine/content/Json.h"
#include "engine/net/NetSystem.h"

namespace gf {

std::string StarfolkGameServices::GetBasicUrl() {
    std::string url;
    // Without a client the environment counts as Local and the address stays empty, which makes
    // UserId give up before sending.
    auto env = WebRequests::service ? WebRequests::service->env : WebRequestsEnvironment::Local;
    switch (env) {
    case WebRequestsEnvironment::Local:
        url = WebRequests::service ? WebRequests::service->baseUrl : std::string();
        break;
    case WebRequestsEnvironment::Development:
        url = developmentUrl;
        break;
    case WebRequestsEnvironment::Production:
        url = productionUrl;
        break;
    }
    while (!url.empty() && url.back() == '/') url.pop_back();
    // An address made only of slashes is empty by now and counts as none.
    return url;
}

std::string StarfolkGameServices::GetEnv() {
    // Local and a missing client both count as "dev".
    bool production = WebRequests::service && WebRequests::service->env == WebRequestsEnvironment::Production;
    return production ? "prod" : "dev";
}

Task<std::pair<std::optional<StarfolkGameServicesError>, StarfolkGameServicesUserIdDto>>
StarfolkGameServices::UserId(std::string token) {
    using Result = std::pair<std::optional<StarfolkGameServicesError>, StarfolkGameServicesUserIdDto>;
    std::string base = GetBasicUrl();
    if (base.empty()) co_return Result{StarfolkGameServicesError{"this build names no publisher address"}, {}};
    HttpRequest request = HttpRequest::Get(base + kUserIdPath);
    request.Header("X-Earthkin-Game-User-Id-Token", HeaderSafe(token));
    request.Header("X-Earthkin-Bundle-Id", HeaderSafe(bundleId));
    request.Header("x-earthkin-env", GetEnv());
    auto [error, body] = co_await Request(std::move(request));
    if (error) co_return Result{error, {}};
    StarfolkGameServicesUserIdDto record;
    std::string why;
    // On a parse failure an empty record goes back with the reason, not the one handed to
    // ReadJson.
    if (!ReadJson(body, record, why)) co_return Result{StarfolkGameServicesError{"unreadable reply: " + why}, {}};
    co_return Result{std::nullopt, std::move(record)};
}

Task<std::pair<std::optional<StarfolkGameServicesError>, std::string>>
StarfolkGameServices::Request(HttpRequest request) {
    using Result = std::pair<std::optional<StarfolkGameServicesError>, std::string>;
    auto* net = NetSystem::Current();
    if (!net) co_return Result{StarfolkGameServicesError{"no network"}, ""};
    request.timeoutSeconds = kTimeoutSeconds;
    HttpResponse response = co_await net->Http().Send(std::move(request));
    // Status 0 without an error text also counts as no reply.
    if (!response.error.empty() || response.status == 0)
        co_return Result{StarfolkGameServicesError{response.error.empty() ? "no reply" : response.error}, ""};
    // Only exactly 200 succeeds: a 204 or a 404 gives an error with no text set here, and the body
    // is dropped.
    if (response.status != 200) co_return Result{StarfolkGameServicesError{}, ""};
    co_return Result{std::nullopt, std::move(response.body)};
}

} // namespace gf

#pragma once
// The publisher's game services: its user id and audience segments for an analytics ID token.
//
//   GET {base}/ek-auth/v1/users/id   X-Earthkin-Game-User-Id-Token, X-Earthkin-Bundle-Id, x-earthkin-env
//
// A local build asks the game's own server, which answers this path; other builds name the address in
// content (see Gearfang).

#include "engine/content/Fields.h"
#include "engine/net/HttpRequest.h"
#include "engine/tasks/Task.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gf {

struct StarfolkGameServicesUserIdDto {
    std::string id;
    /// Absent when the publisher sent none.
    std::optional<std::vector<std::string>> segments;
    FIELDS(id, segments)
};

/// A failed exchange: the transport's text, or empty for a reply that was no success.
struct StarfolkGameServicesError {
    std::string message;
};

class StarfolkGameServices {
public:
    static constexpr float kTimeoutSeconds = 10;
    static constexpr const char* kUserIdPath = "/ek-auth/v1/users/id";

    /// The base address of the Development and Production builds; a Local build uses its game server's.
    static inline std::string developmentUrl;
    static inline std::string productionUrl;
    /// The app's package identifier.
    static inline std::string bundleId = "app.gearfang.game";

    /// Without a trailing "/"; empty when the build names none.
    static std::string GetBasicUrl();
    /// "prod" for a Production game-server client, "dev" otherwise.
    static std::string GetEnv();

    /// The publisher's record for the token; an error when the exchange or the reply's reading failed.
    static Task<std::pair<std::optional<StarfolkGameServicesError>, StarfolkGameServicesUserIdDto>>
    UserId(std::string token);
    /// Sends a prepared request with the time-out: the body of a 200 reply, or an error.
    static Task<std::pair<std::optional<StarfolkGameServicesError>, std::string>> Request(HttpRequest request);
};

} // namespace gf

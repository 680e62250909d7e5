#pragma once
// The envelope around every game-server reply: {"success", "error", "data"}.

#include "core/data/records/ServerError.h"
#include "engine/content/Fields.h"

#include <memory>
#include <optional>

namespace gf {

template <class T>
struct WebRequestsResponse {
    bool success = false;
    /// Present on failures; absent on success.
    std::optional<ServerError> error;
    /// The operation's reply record; null when absent or null, as on most failures. Shared so that the data
    /// store can keep a reply (a profile, a car) without copying it.
    std::shared_ptr<T> data;
    FIELDS(success, error, data)

    /// None on success; otherwise the server's error, or an empty one when a failure came without it (a
    /// record without code and message still is a failure).
    std::optional<ServerError> Error() const {
        if (success) return std::nullopt;
        return error ? *error : ServerError{};
    }
};

} // namespace gf

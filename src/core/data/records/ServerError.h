#pragma once
// The failure of a server request. Callbacks receive it as std::optional: none means success.

#include "engine/content/Fields.h"

#include <string>

namespace gf {

struct ServerError {
    /// The server's own codes, or the client's: 1 for a connection failure, the transport outcome for an
    /// undecodable reply.
    int code = 0;
    std::string message;
    FIELDS(code, message)
};

/// The reply data of operations that only succeed or fail.
struct ServerSuccess {
    template <class Visitor>
    void VisitFields(Visitor&) {}
};

} // namespace gf

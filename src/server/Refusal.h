#pragma once
// An operation that cannot go ahead. Thrown inside an operation, it rolls the operation's transaction back
// and reaches the client as the envelope's error.

#include <stdexcept>
#include <string>

namespace gf::server {

/// The codes this server answers with; 106, 108 and 523 mean what the client expects of them.
enum ErrorCode {
    kBadRequest = 400,
    kWrongCredentials = 401,
    kNotEnough = 402,
    kRefused = 403,
    kNotFound = 404,
    kAlreadyDone = 409,
    kTooLarge = 413,
    kTooManyTries = 429,
    kInternal = 500,
    kTokenInvalid = 106,
    /// A temporary sign-in for an account that does not exist: the client starts over as a newcomer.
    kNoTemporaryAccount = 200,
    /// A provider sign-in that no account is linked to.
    kNoLinkedAccount = 201,
};

struct Refusal : std::runtime_error {
    Refusal(int httpStatus, int code, const std::string& message)
        : std::runtime_error(message), httpStatus(httpStatus), code(code) {}
    int httpStatus;
    int code;
};

inline Refusal BadRequest(const std::string& message) {
    return {400, kBadRequest, message};
}
inline Refusal NotFound(const std::string& message) {
    return {404, kNotFound, message};
}
inline Refusal NotEnough(const std::string& message) {
    return {409, kNotEnough, message};
}
inline Refusal AlreadyDone(const std::string& message) {
    return {409, kAlreadyDone, message};
}
inline Refusal Forbidden(const std::string& message) {
    return {403, kRefused, message};
}

} // namespace gf::server

#pragma once
// Replies of the account operations.

#include "engine/content/Fields.h"

#include <string>

namespace gf {

struct UserRegistrationResponse {
    /// The new account's id.
    std::string id;
    FIELDS(id)
};

struct UserProviderSync {
    /// The provider is now linked to this account.
    bool updated = false;
    /// The provider belongs to another account: the client signs out and restarts.
    bool needRefresh = false;
    FIELDS(updated, needRefresh)
};

} // namespace gf

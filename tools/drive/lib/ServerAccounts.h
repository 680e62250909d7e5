#pragma once
// Accounts that a journey needs on the driver's own game server before the game meets them, made the way a
// player would make them: a new account from a device of its own, then an e-mail and password on it.

#include <string>

namespace gf::drive {

/// Makes an account named `name` that signs in with `email` and `password` on the server at `serverUrl`
/// (ending in "/"). Returns why it could not, or "".
std::string MakePasswordAccount(const std::string& serverUrl, const std::string& email, const std::string& password,
                                const std::string& name);

/// Registers an account named `name` from a device of its own on the server at `serverUrl` and sets `id` to
/// it, never signing in. Returns why it could not, or "".
std::string MakeDeviceAccount(const std::string& serverUrl, const std::string& name, std::string& id);

} // namespace gf::drive

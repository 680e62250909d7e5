#pragma once
// Addresses that come from content or the server open in the system's browser only when they are plain
// http or https addresses; anything else is refused and logged.

#include <string>

namespace gf {

/// True for a whole http or https address without spaces or control characters.
bool IsWebAddress(const std::string& address);
/// Hands a web address to the device; false when refused or when there is no device.
bool OpenWebAddress(const std::string& address);

} // namespace gf

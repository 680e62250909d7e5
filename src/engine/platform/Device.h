#pragma once
// What the device itself supplies: its id and language, its network interfaces, the share sheet, opening
// an address in the system's browser or mail app, and quitting.

#include "engine/tasks/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gf {

struct NetworkInterface {
    std::string name;
    /// Text form of the address, IPv4 or IPv6.
    std::string address;
    bool ipv6 = false;
    bool up = false;
    bool loopback = false;
};

/// Pixels to share: rows top to bottom, 4 bytes a pixel (RGBA).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct ShareResult {
    /// Empty when the picture was handed on.
    std::string error;
    /// Where the picture went: a file on the desktop, empty where the system does not tell.
    std::string place;
};

class Device {
public:
    virtual ~Device() = default;
    /// Random on first use and then kept: it names the install, not the person.
    virtual std::string DeviceId() = 0;
    /// The user's language as a code with an optional region ("en", "pt-BR"); empty when unknown.
    virtual std::string Language() = 0;
    /// Name and release of the operating system, for reports.
    virtual std::string OperatingSystem() = 0;
    virtual std::vector<NetworkInterface> NetworkInterfaces() = 0;
    virtual Pending<ShareResult> SharePicture(const Picture& picture, const std::string& text) = 0;
    /// Opens http, https and mailto addresses; refuses and logs anything else. False when refused or failed.
    virtual bool OpenAddress(const std::string& address) = 0;
    /// Puts a text on the system clipboard; false where there is none.
    virtual bool CopyText(const std::string&) { return false; }
    /// Asks the application to end after this frame.
    virtual void Quit() = 0;
};

/// True for the schemes OpenAddress accepts, written as a whole address without spaces or control characters.
bool IsOpenableAddress(const std::string& address);

} // namespace gf

/*
 * Implements the device services with SDL, POSIX calls and files in the data folder. Opening an
 * address and quitting go through the replaceable hooks opener and quitter, which the constructor
 * fills with SDL versions. The device id and shared pictures live under the data folder, while
 * language, system name and network interfaces are read afresh on each call. Failures come back as
 * false, an empty value or an error text.
 */
#include "engine/platform/DesktopDevice.h"

#include "engine/base/Log.h"
#include "engine/platform/PlatformFiles.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <cstdlib>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <stb_image_write.h>
#include <sys/utsname.h>

namespace gf {
namespace {

// Changes ASCII letters only, so the process locale has no say in how a scheme compares.
std::string Lowercase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

/// "pt_BR.UTF-8@euro" -> "pt-BR"; "C" and "POSIX" name no language.
std::string LanguageFromLocale(std::string locale) {
    // The colon ends the first entry of a LANGUAGE list: "de:en" gives "de". Without a separator
    // the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@:"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return {};
    std::replace(locale.begin(), locale.end(), '_', '-');
    return locale;
}

} // namespace

bool IsOpenableAddress(const std::string& address) {
    // Bytes are read as unsigned, because as negative chars the bytes of UTF-8 letters would count
    // as control characters.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t colon = address.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = Lowercase(address.substr(0, colon));
    std::string rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
    if (scheme == "mailto") return !rest.empty();
    return false;
}

DesktopDevice::DesktopDevice(std::filesystem::path folder) : dataFolder(std::move(folder)) {
    opener = [](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) == 0) return true;
        Log::Warning("could not open {}: {}", address, SDL_GetError());
        return false;
    };
    // Without SDL's event subsystem there is no queue to post to, and the request shows only in
    // QuitRequested.
    quitter = [] {
        if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
}

bool DesktopDevice::CopyText(const std::string& text) {
    // Without a window system (the offscreen driver) there is no clipboard to hold it.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("could not copy to the clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

// The file is consulted until an id is held; later calls answer from memory.
std::string DesktopDevice::DeviceId() {
    if (deviceId.empty()) deviceId = LoadOrCreateId(dataFolder / "device-id");
    return deviceId;
}

// A variable that names no language does not end the search: with LC_ALL=C and LANG=pt_BR.UTF-8
// the answer is "pt-BR".
std::string DesktopDevice::Language() {
    // The order gettext gives messages: LANGUAGE's first choice, then LC_ALL, LC_MESSAGES and LANG.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && value[0])
            if (auto code = LanguageFromLocale(value); !code.empty()) return code;
    return {};
}

std::string DesktopDevice::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return SDL_GetPlatform();
    return std::string(u.sysname) + " " + u.release;
}

// Gives one entry per address, so an interface with both IPv4 and IPv6 appears at least twice
// under the same name.
std::vector<NetworkInterface> DesktopDevice::NetworkInterfaces() {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // getifaddrs may list an interface that has no address.
        if (!i->ifa_addr) continue;
        int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = family == AF_INET
                              ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr)
                              : &reinterpret_cast<sockaddr_in6*>(i->ifa_addr)->sin6_addr;
        if (!inet_ntop(family, raw, text, sizeof text)) continue;
        out.push_back(
            {i->ifa_name, text, family == AF_INET6, (i->ifa_flags & IFF_UP) != 0, (i->ifa_flags & IFF_LOOPBACK) != 0});
    }
    // The entries hold their own copies of name and address, so the system's list can go.
    freeifaddrs(list);
    return out;
}

// All the work happens before the return, so the caller receives a result that is already
// resolved, whether it failed or not.
Pending<ShareResult> DesktopDevice::SharePicture(const Picture& picture, const std::string& text) {
    Pending<ShareResult> result;
    // The encoder reads through a bare pointer, so the buffer must match the size exactly: 2 by 3
    // pixels need 24 bytes. Widening to size_t before multiplying keeps large sizes from
    // overflowing int.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4) {
        result.Resolve({"the picture has no pixels or the wrong number of them", {}});
        return result;
    }
    std::string png;
    // The encoder passes its context back with each piece of output; here that is the png string,
    // which gathers the whole file in memory before anything is written.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, 4, picture.rgba.data(),
                                picture.width * 4)) {
        result.Resolve({"the picture could not be encoded", {}});
        return result;
    }
    std::filesystem::path folder = dataFolder / "pictures", path;
    // Takes the lowest free number: with 0001 and 0003 present, the next picture becomes 0002.
    for (int n = 1;; ++n) {
        path = folder / fmt::format("picture-{:04}.png", n);
        if (!std::filesystem::exists(path)) break;
    }
    if (!WriteFileAtomically(path, png, 0644)) {
        result.Resolve({"the picture could not be saved", {}});
        return result;
    }
    Log::Info("picture saved to {}{}{}", path.string(), text.empty() ? "" : ": ", text);
    result.Resolve({{}, path.string()});
    return result;
}

bool DesktopDevice::OpenAddress(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        // The refused text is shortened and its control characters replaced, so that a line break
        // in it cannot split the log entry.
        std::string shown = address.substr(0, 200);
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        Log::Warning("refused to open \"{}\": only http, https and mailto addresses open", shown);
        return false;
    }
    // The hook is public and may be empty; calling an empty std::function would throw.
    return opener && opener(address);
}

// The flag is set first, so the request is on record even with no quitter set.
void DesktopDevice::Quit() {
    quitRequested = true;
    if (quitter) quitter();
}

} // namespace gf

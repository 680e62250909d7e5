/*
 * OpenWebAddress passes an address to the device only after IsWebAddress has accepted its scheme
 * and its form.
 */
#include "core/util/WebAddress.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"

namespace gf {

bool IsWebAddress(const std::string& address) {
    auto lower = [&](size_t n) {
        std::string head = address.substr(0, n);
        // std::tolower is undefined for negative values, which a plain char may hold.
        for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
        return head;
    };
    bool web = lower(7) == "http://" || lower(8) == "https://";
    return web && IsOpenableAddress(address);
}

bool OpenWebAddress(const std::string& address) {
    if (!IsWebAddress(address)) {
        // The log gets only the length, not the refused text.
        Log::Warning("refused to open an address that is not http or https ({} characters)", address.size());
        return false;
    }
    auto* platform = Platform::Current();
    return platform && platform->device().OpenAddress(address);
}

} // namespace gf

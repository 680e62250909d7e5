/*
 * Turns name and value pairs into percent-encoded query text and joins it to an address.
 * EncodeFields passes names and values through PercentEncode, and WithQuery sets the result
 * between the address and its fragment.
 */
#include "engine/net/UrlEncoding.h"

namespace gf {

std::string PercentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that c >> 4 stays within 0 to 15 for bytes above 127: é in UTF-8, C3 A9,
    // becomes %C3%A9.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string EncodeFields(const QueryFields& fields) {
    std::string out;
    for (auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

std::string WithQuery(std::string url, const QueryFields& fields) {
    if (fields.empty()) return url;
    // A fragment would swallow the query: it goes after it.
    std::string fragment;
    if (auto hash = url.find('#'); hash != std::string::npos) {
        fragment = url.substr(hash);
        url.resize(hash);
    }
    char joiner = url.find('?') == std::string::npos ? '?' : '&';
    // An address already ending in a separator gets no second one: "a?" gives "a?x=1".
    if (!url.empty() && (url.back() == '?' || url.back() == '&')) joiner = 0;
    if (joiner) url += joiner;
    return url + EncodeFields(fields) + fragment;
}

} // namespace gf

/*
 * Judges an e-mail address by its form alone, scanning it byte by byte. IsValidEmail cuts the text
 * in two and passes each half to the helpers, which accept a plain dotted form or a delimited one:
 * quotes for the local part, square brackets for the domain.
 */
#include "core/data/utilities/ValidationUtilities.h"

#include <cstring>

namespace gf {

namespace {

// Letters, digits, the symbols mail allows unquoted, and any byte of a UTF-8 sequence.
bool IsAtomChar(unsigned char c) {
    if (c >= 0x80) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also matches the terminating zero of the set, so without the test for 0 a NUL byte
    // would pass.
    return c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

/// Atoms joined by single dots, none empty.
bool IsDotAtom(std::string_view text) {
    if (text.empty()) return false;
    bool atomStart = true;
    for (unsigned char c : text) {
        if (c == '.') {
            if (atomStart) return false;
            atomStart = true;
        } else if (IsAtomChar(c)) {
            atomStart = false;
        } else {
            return false;
        }
    }
    // Still true after a trailing dot: "a." fails here, while ".a" and "a..b" fail inside the
    // loop.
    return !atomStart;
}

bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        unsigned char c = text[i];
        if (c == '\\') {
            // The backslash takes the next character with it; that may not be the closing quote,
            // or the string would have no end.
            if (++i + 1 >= text.size()) return false;
        } else if (c == '"' || c == '\r' || c == '\n' || c < 0x20) {
            return false;
        }
    }
    return true;
}

bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        unsigned char c = text[i];
        if (c == '[' || c == ']' || c == '\\' || c <= ' ') return false;
    }
    return true;
}

} // namespace

bool ValidationUtilities::IsValidEmail(std::string_view email) {
    // The domain follows the last "@": a quoted local part may hold one.
    auto at = email.rfind('@');
    if (at == std::string_view::npos) return false;
    std::string_view local = email.substr(0, at);
    std::string_view domain = email.substr(at + 1);
    if (!IsDotAtom(local) && !IsQuotedString(local)) return false;
    return IsDotAtom(domain) || IsDomainLiteral(domain);
}

} // namespace gf

/*
 * Turns identifiers into wire words, parses JSON text under a size limit, and writes JSON piece by
 * piece. In the writer, each value, key or opening bracket first passes through Separate, which
 * decides on the comma from the state of the innermost open container.
 */
#include "engine/content/Json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace gf {

std::string WireName(std::string_view identifier) {
    std::string out;
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        char c = identifier[i];
        bool upper = std::isupper(static_cast<unsigned char>(c));
        // An underscore goes in only after a lower-case letter or digit: "Level2Boss" gives
        // "level2_boss", but "HTTPServer" gives "httpserver".
        if (upper && i > 0 &&
            (std::islower(static_cast<unsigned char>(identifier[i - 1])) ||
             std::isdigit(static_cast<unsigned char>(identifier[i - 1]))))
            out += '_';
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool ParseJson(std::string_view text, rapidjson::Document& doc, std::string& error) {
    // Checked before parsing, since the tree takes a multiple of the text's memory.
    if (text.size() > kMaxJsonBytes) {
        error = "too large (" + std::to_string(text.size()) + " bytes)";
        return false;
    }
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        error = "not JSON (at byte " + std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    return true;
}

void JsonText::Double(double v) {
    // "-0" would read back as the whole number 0.
    if (v == 0 && std::signbit(v)) return Value("-0.0");
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    Value(std::string_view(buffer, std::size_t(r.ptr - buffer)));
}

// Kept apart from Double because the shortest text depends on the type: 0.1f gives "0.1" here, but
// widened to double it would give "0.10000000149011612".
void JsonText::Float(float v) {
    if (v == 0 && std::signbit(v)) return Value("-0.0");
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    Value(std::string_view(buffer, std::size_t(r.ptr - buffer)));
}

void JsonText::String(std::string_view v) {
    Separate();
    out += '"';
    // The bytes must be unsigned: as negative chars, those of UTF-8 sequences would pass the test
    // for control characters below and be escaped.
    for (unsigned char c : v) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\u%04x", c);
                out += hex;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

void JsonText::Key(std::string_view name) {
    String(name);
    out += ':';
    // Makes the next Separate skip its comma, so that the value follows the colon directly.
    afterKey = true;
}

void JsonText::Separate() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    // For {"a":1,"b":2} the first key finds true and clears it, 1 follows its key, and the second
    // key finds false and adds the comma. Outside any container nothing is added.
    if (!first.empty()) {
        if (!first.back()) out += ',';
        first.back() = false;
    }
}

} // namespace gf

/*
 * Cuts one script line into words in a single pass from left to right, deciding at each word's
 * first character whether it meets a gap, a comment, a quoted text or a bare word.
 */
#include "drive/lib/Script.h"

namespace gf::drive {

bool SplitLine(const std::string& text, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Only a # where a word would start opens a comment; in a#b it stays part of the word.
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                // A backslash keeps the next character as it is, so "a\"b" gives a"b. An empty
                // pair of quotes still gives an empty word.
                if (text[i] == '\\' && i + 1 < text.size()) {
                    word += text[i + 1];
                    i += 2;
                } else if (text[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += text[i++];
                }
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
            words.push_back(std::move(word));
        } else {
            std::size_t end = text.find_first_of(" \t\r", i);
            if (end == std::string::npos) end = text.size();
            words.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

} // namespace gf::drive

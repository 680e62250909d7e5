#pragma once
// The driver's script: one command a line, words split on spaces, "quoted text" kept whole, # comments.

#include <string>
#include <vector>

namespace gf::drive {

struct Line {
    int number = 0;
    std::string text;
    std::vector<std::string> words;
};

/// Splits one line; false with an error text for an unclosed quote.
bool SplitLine(const std::string& text, std::vector<std::string>& words, std::string& error);

} // namespace gf::drive

#pragma once
// UTF-8 as the text code reads it: broken bytes decode as U+FFFD rather than stopping the text.

#include <string>
#include <string_view>
#include <vector>

namespace gf::Utf8 {

/// Decodes the code point at `at` and moves `at` past it.
char32_t Next(std::string_view text, std::size_t& at);
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t c);
std::string Encode(std::u32string_view text);
/// Code points in the text.
int CountCodePoints(std::string_view text);
/// The first `count` code points.
std::string Prefix(std::string_view text, int count);

} // namespace gf::Utf8

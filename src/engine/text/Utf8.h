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
/// The text as a label with room for `maxCount` code points shows it: whole when it fits, else cut (never
/// inside a character, without trailing spaces) and ended with an ellipsis that takes the last place.
std::string Shorten(std::string_view text, int maxCount);
/// The byte offset of the code point at this index (the end when past it).
std::size_t Offset(std::string_view text, int index);
/// Keeps well-formed code points only, dropping control characters (and newlines unless asked): what a text
/// field accepts from typing and pastes.
std::string Clean(std::string_view text, bool keepNewlines = false);

} // namespace gf::Utf8

#pragma once
// How the end screens write a player's name: as typed, never read as markup, and cut to fit a plate.

#include <string>
#include <string_view>

namespace gf {

class PlayerNameText {
public:
    /// Longest name a plate holds, in characters.
    static constexpr int MAX_CHARACTERS = 14;
    /// The name, or its first characters and an ellipsis when longer; never cuts inside a UTF-8 character.
    static std::string Shorten(std::string_view name, int maxCharacters = MAX_CHARACTERS);
};

} // namespace gf

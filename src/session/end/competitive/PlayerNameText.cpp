/*
 * Hands the cut to Utf8::Shorten, with the limit counted in characters.
 */
#include "session/end/competitive/PlayerNameText.h"
#include "engine/text/Utf8.h"

namespace gf {

std::string PlayerNameText::Shorten(std::string_view name, int maxCharacters) {
    return Utf8::Shorten(name, maxCharacters);
}

} // namespace gf

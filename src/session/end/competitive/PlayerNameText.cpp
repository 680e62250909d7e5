#include "session/end/competitive/PlayerNameText.h"

namespace gf {

std::string PlayerNameText::Shorten(std::string_view name, int maxCharacters) {
    // Byte offsets where each character starts; continuation bytes are 10xxxxxx.
    int characters = 0;
    std::size_t cut = name.size();
    for (std::size_t i = 0; i < name.size(); ++i) {
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (characters == maxCharacters - 1) cut = i;
        if (++characters > maxCharacters) return std::string(name.substr(0, cut)) + "\xE2\x80\xA6";
    }
    return std::string(name);
}

} // namespace gf

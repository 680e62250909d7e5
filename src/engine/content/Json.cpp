#include "engine/content/Json.h"

#include <cctype>

namespace gf {

std::string WireName(std::string_view identifier) {
    std::string out;
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        char c = identifier[i];
        bool upper = std::isupper(static_cast<unsigned char>(c));
        if (upper && i > 0 &&
            (std::islower(static_cast<unsigned char>(identifier[i - 1])) ||
             std::isdigit(static_cast<unsigned char>(identifier[i - 1]))))
            out += '_';
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace gf

/*
 * Maps card kinds to the server's words and back, with one switch as the only word table.
 */
#include "core/data/records/SettingsTags.h"

namespace gf {

std::string_view CardTypeWord(CardTypes type) {
    switch (type) {
    case CardTypes::Shield:
        return "shield";
    case CardTypes::Damage:
        return "damage";
    case CardTypes::Motor:
        return "motor";
    case CardTypes::Turbo:
        return "turbo";
    case CardTypes::Rotate:
        return "rotate";
    }
    return {};
}

std::optional<CardTypes> ParseCardType(std::string_view word) {
    // The bound must equal the number of CardTypes members; a kind past it would never parse.
    for (int i = 0; i < 5; ++i)
        if (CardTypeWord(CardTypes(i)) == word) return CardTypes(i);
    return std::nullopt;
}

} // namespace gf

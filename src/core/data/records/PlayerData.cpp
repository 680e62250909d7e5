#include "core/data/records/PlayerData.h"

namespace gf {

int& PlayerDataCarLevel::Of(CardTypes type) {
    switch (type) {
    case CardTypes::Shield:
        return shield;
    case CardTypes::Damage:
        return damage;
    case CardTypes::Motor:
        return motor;
    case CardTypes::Turbo:
        return turbo;
    case CardTypes::Rotate:
        break;
    }
    return rotate;
}

int PlayerDataCarLevel::Of(CardTypes type) const {
    return const_cast<PlayerDataCarLevel*>(this)->Of(type);
}

std::string* PlayerDataCarContentsItems::Slot(std::string_view kind) {
    std::string* slots[] = {&wheel, &pole, &color, &rear, &front, &side, &cockpit, &roof, &trunk, &hood};
    for (std::size_t i = 0; i < kCarPartKinds.size(); ++i)
        if (kCarPartKinds[i] == kind) return slots[i];
    return nullptr;
}

const std::string* PlayerDataCarContentsItems::Slot(std::string_view kind) const {
    return const_cast<PlayerDataCarContentsItems*>(this)->Slot(kind);
}

} // namespace gf

/*
 * Looks up a car's upgrade levels by card kind and its part styles by kind name, handing out
 * references and pointers into the record itself, so writes through them change it.
 */
#include "core/data/records/PlayerData.h"

namespace gf {

int& PlayerDataCarLevel::Of(CardTypes type) {
    return MemberFor(*this, type);
}

int PlayerDataCarLevel::Of(CardTypes type) const {
    return const_cast<PlayerDataCarLevel*>(this)->Of(type);
}

std::string* PlayerDataCarContentsItems::Slot(std::string_view kind) {
    // Must follow the order of kCarPartKinds, since an index found there is used here.
    std::string* slots[] = {&wheel, &pole, &color, &rear, &front, &side, &cockpit, &roof, &trunk, &hood};
    for (std::size_t i = 0; i < kCarPartKinds.size(); ++i)
        if (kCarPartKinds[i] == kind) return slots[i];
    return nullptr;
}

const std::string* PlayerDataCarContentsItems::Slot(std::string_view kind) const {
    return const_cast<PlayerDataCarContentsItems*>(this)->Slot(kind);
}

} // namespace gf

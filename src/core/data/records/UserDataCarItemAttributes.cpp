/*
 * Resolves one of the record's five ints, from its text name or from a card kind, and hands out a
 * pointer or reference into the record itself, so a write through it changes the record.
 */
#include "core/data/records/UserDataCarItemAttributes.h"

namespace gf {

int* UserDataCarItemAttributes::Field(std::string_view name) {
    if (name == "shield") return &shield;
    if (name == "motor") return &motor;
    if (name == "turbo") return &turbo;
    if (name == "rotate") return &rotate;
    if (name == "damage") return &damage;
    return nullptr;
}

const int* UserDataCarItemAttributes::Field(std::string_view name) const {
    // The cast only lets the const form share the name lookup above; the result is const again on
    // return.
    return const_cast<UserDataCarItemAttributes*>(this)->Field(name);
}

int& UserDataCarItemAttributes::Of(CardTypes type) {
    return MemberFor(*this, type);
}

int UserDataCarItemAttributes::Of(CardTypes type) const {
    return const_cast<UserDataCarItemAttributes*>(this)->Of(type);
}

} // namespace gf

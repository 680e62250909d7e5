/*
 * Finds a car's part slots and lists by comparing the kind with the record's field names. The
 * pointers handed out point into the record and must not outlive it.
 */
#include "core/data/records/UserDataCar.h"

#include <type_traits>

namespace gf {
namespace {

/// The member of a ten-kind record whose name is `kind`.
template <class Record, class Member>
Member* ByKind(Record& r, std::string_view kind) {
    Member* found = nullptr;
    auto visit = [&](const char* name, auto& field) {
        // The test must be compile-time: the visitor is instantiated per field type, and another
        // type's address would not convert to Member*.
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, Member>)
            if (kind == name) found = &field;
    };
    r.VisitFields(visit);
    return found;
}

} // namespace

std::optional<UserDataCarItem>* UserDataCarCurrentItems::Slot(std::string_view kind) {
    return ByKind<UserDataCarCurrentItems, std::optional<UserDataCarItem>>(*this, kind);
}

const UserDataCarItem* UserDataCarCurrentItems::Equipped(std::string_view kind) const {
    auto* slot = const_cast<UserDataCarCurrentItems*>(this)->Slot(kind);
    // Order matters: the slot pointer, then the optional, must be checked before the part is read.
    if (!slot || !*slot || !(*slot)->IsPart()) return nullptr;
    return &**slot;
}

std::optional<std::vector<UserDataCarItem>>* UserDataCarAllItems::List(std::string_view kind) {
    return ByKind<UserDataCarAllItems, std::optional<std::vector<UserDataCarItem>>>(*this, kind);
}

} // namespace gf

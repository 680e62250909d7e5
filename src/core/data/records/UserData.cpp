/*
 * Finds a card count by comparing the word with the record's own field names.
 */
#include "core/data/records/UserData.h"

namespace gf {

int* UserDataCards::Find(std::string_view kind) {
    int* found = nullptr;
    auto visit = [&](const char* name, int& count) {
        if (kind == name) found = &count;
    };
    VisitFields(visit);
    return found;
}

} // namespace gf

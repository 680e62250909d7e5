#pragma once
// Client copy of the server's part-cost rule.

#include "core/data/records/UserDataCarItemAttributes.h"

namespace gf {

class ServerLogicItemCost {
public:
    static int GetCost(int rarity, const UserDataCarItemAttributes& attributes);
};

} // namespace gf

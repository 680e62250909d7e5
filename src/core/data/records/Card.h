#pragma once
// An upgrade-card reward as the loot-box screen shows it.

#include "core/data/records/SettingsTags.h"
#include "engine/content/Fields.h"

namespace gf {

struct Card {
    CardTypes type = CardTypes::Shield;
    int total = 0;
    FIELDS(type, total)
};

} // namespace gf

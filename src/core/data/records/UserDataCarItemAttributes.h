#pragma once
// The attribute bonus points that a car's equipped parts give, worked out on the client.

#include "core/data/records/SettingsTags.h"
#include "engine/content/Fields.h"

#include <string_view>

namespace gf {

struct UserDataCarItemAttributes {
    int shield = 0;
    int motor = 0;
    int turbo = 0;
    int rotate = 0;
    int damage = 0;
    FIELDS(shield, motor, turbo, rotate, damage)

    /// The attribute a part's list names ("turbo"); null for any other name.
    int* Field(std::string_view name);
    const int* Field(std::string_view name) const;
    /// The attribute that backs a card kind's level.
    int& Of(CardTypes type);
    int Of(CardTypes type) const;
};

} // namespace gf

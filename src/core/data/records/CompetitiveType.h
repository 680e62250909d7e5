#pragma once
// Which kind of competitive race: trophies or the season's league.

#include "engine/content/Fields.h"

namespace gf {

enum class CompetitiveType { Trophy = 0, League = 1 };

} // namespace gf

GF_ENUM_NAMES(gf::CompetitiveType, Trophy, League);

#pragma once
// Which rules a race follows, and who drives its steps.

#include "engine/content/Fields.h"

namespace gf {

/// The kind of race the player chose; the end screens and the finish rules follow it.
enum class MatchmakingGameMode { RaceCompetitive = 0, RaceStory = 1 };

/// Who runs the race: the scene by itself, a mode on this phone, or a room of phones.
enum class RaceGameMode { None = 0, Local = 1, Offline = 2, Online = 3 };

} // namespace gf

GF_ENUM_NAMES(gf::MatchmakingGameMode, RaceCompetitive, RaceStory);
GF_ENUM_NAMES(gf::RaceGameMode, None, Local, Offline, Online);

#pragma once
// A row of the ranking. Its place writer is shared: any localised text showing a place with its ordinal
// suffix (the race's live place, the end screens) goes through UpdatePosition.

#include "engine/scene/Behaviour.h"

namespace gf {

class LocalizedLabel;

class MenuRankingPlayerItem final : public Behaviour {
public:
    /// Sets the text's "position" to the number and its "abbr" to the General table's ordinal suffix of
    /// that place (option 1 for the ranking, 2 for the race's capitals), then redraws it.
    static void UpdatePosition(LocalizedLabel& label, int position, int option);
};

} // namespace gf

#pragma once
// `gearfang-bench tracks`: every track of every race scene raced by bots, undrawn, over several seeds at the
// lowest and the highest car level.

#include <string>
#include <vector>

namespace gf::bench {

/// Arguments after "tracks": [--seeds N] [--jobs N] [--only SCENE_TRACK]... Returns the exit status.
int TracksBench(const std::vector<std::string>& args);

} // namespace gf::bench

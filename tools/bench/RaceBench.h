#pragma once

namespace gf::bench {

/// Races Desert Town's Highway 9 with six cars from the grid until every car has finished, the player's
/// car on the autopilot, and prints one `name value` line for each race figure; non-zero when the race
/// could not be run to its end.
int RaceBench();

} // namespace gf::bench

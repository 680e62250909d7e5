#pragma once

#include <string>
#include <vector>

namespace gf {
class RaceCar;
}

namespace gf::bench {

/// The race's cars that still exist, in grid order; empty outside a race.
std::vector<RaceCar*> RaceCars();

/// Races a track (Desert Town's Highway 9 unless named, under its own weather unless `modifiers` name some) with six
/// cars from the grid until every car has finished, the player's car on the autopilot, and prints one `name value` line
/// for each race figure; non-zero when the race could not be run to its end.
int RaceBench(const std::string& scene = "DesertTown", const std::string& track = "Highway9",
              const std::vector<std::string>& modifiers = {});

} // namespace gf::bench

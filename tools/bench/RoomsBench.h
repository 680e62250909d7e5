#pragma once

namespace gf::bench {

/// Measures the room service and prints rooms_held and kib_per_s; non-zero when no room held.
int RoomsBench();

} // namespace gf::bench

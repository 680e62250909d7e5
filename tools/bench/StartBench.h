#pragma once

#include <string>

namespace gf::bench {

/// Starts the game from its first scene (or `scene`) against a server of its own on loopback, on the wall
/// clock and drawing every frame: prints first_frame_ms (the program's start to its first drawn frame, a
/// new player's) and to_menu_ms (a returning player's start to the menu, splash included); non-zero when
/// the menu was not reached.
int StartBench(const std::string& scene = "");

} // namespace gf::bench

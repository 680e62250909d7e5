#pragma once

namespace gf::bench {

/// A returning player's menu against a server of its own on loopback, drawn at 1280x720: prints load_ms (the
/// menu scene reloaded, from the request to its first frame), cpu_ms_per_frame (the hub opening and then
/// idling for ten seconds of 60 frames a second) and peak_rss_mib; non-zero when the menu was not reached.
int MenuBench();

} // namespace gf::bench

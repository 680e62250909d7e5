#pragma once

#include <filesystem>

namespace gf::bench {

/// Measures the game server and prints requests_per_s and p99_ms; non-zero when a request failed.
int ServerBench(const std::filesystem::path& folder);

} // namespace gf::bench

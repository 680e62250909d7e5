#pragma once
// Small files in the data folder: read whole, written so that a crash leaves the old or the new one whole.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

/// $XDG_DATA_HOME/gearfang, or ~/.local/share/gearfang when that is unset or relative.
std::filesystem::path DefaultDataFolder();

/// Writes a temporary file beside the target with the given mode, syncs it, renames it over the target and
/// syncs the folder. Creates missing folders. False, with the reason logged, when any step failed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, unsigned mode = 0600);

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// 128 random bits as 32 lowercase hex digits, from the system's secure source (never the game's seeded one).
std::string RandomId();

/// The id kept in that file; made and written on first use, and again when the file is damaged.
std::string LoadOrCreateId(const std::filesystem::path& path);

} // namespace gf

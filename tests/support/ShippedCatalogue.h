#pragma once
// The settings the game server serves, read from the shipped catalogue files into a test's data store.

#include "core/data/records/SettingsData.h"
#include "engine/content/Json.h"
#include "support/SourceDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gf::test {

/// Reads content/catalogue/`file` (e.g. "cars.json") over `into`: the keys it holds replace their fields.
/// Returns why it could not, or "".
inline std::string ReadShippedCatalogue(const std::string& file, SettingsData& into) {
    std::ifstream in(gf::test::SourceDir() / "content" / "catalogue" / file);
    if (!in) return "no catalogue file " + file;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    return ReadJson(text.str(), into, error) ? std::string() : error;
}

} // namespace gf::test

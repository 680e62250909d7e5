#pragma once
// Reads a small JSON reply or document kept beside the data tests.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gf::test {

inline std::string DataFixture(const char* name) {
    std::ifstream in(std::filesystem::path(GEARFANG_SOURCE_DIR) / "tests/core/data/fixtures" / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace gf::test

#pragma once
// A fresh folder for one test's files, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace gf::test {

struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gearfang-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

} // namespace gf::test

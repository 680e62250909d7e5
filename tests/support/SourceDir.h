#pragma once

#include <filesystem>

namespace gf::test {

/// The project's folder, for the shipped content and the fixtures beside the tests.
const std::filesystem::path& SourceDir();

} // namespace gf::test

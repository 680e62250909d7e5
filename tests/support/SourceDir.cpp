#include "support/SourceDir.h"

namespace gf::test {

// The folder is named in this file alone, so that the tests compile the same in every clone and share the
// compiler cache.
const std::filesystem::path& SourceDir() {
    static const std::filesystem::path folder = GEARFANG_SOURCE_DIR;
    return folder;
}

} // namespace gf::test

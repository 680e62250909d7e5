/*
 * Loads a whole fixture file into a string, with the path built from the source directory rather
 * than the working directory.
 */
#pragma once
#include "support/SourceDir.h"
// Reads a small JSON reply or document kept beside the data tests.
#include "support/SourceDir.h"

#include "support/SourceDir.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/SourceDir.h"
namespace gf::test {
#include "support/SourceDir.h"

#include "support/SourceDir.h"
inline std::string DataFixture(const char* name) {
#include "support/SourceDir.h"
    std::ifstream in(gf::test::SourceDir() / "tests/core/data/fixtures" / name);
#include "support/SourceDir.h"
    std::stringstream text;
#include "support/SourceDir.h"
    // A file that did not open adds no characters, so the caller gets an empty text and no error
    // from here.
    text << in.rdbuf();
#include "support/SourceDir.h"
    return text.str();
#include "support/SourceDir.h"
}
#include "support/SourceDir.h"

#include "support/SourceDir.h"
} // namespace gf::test
#include "support/SourceDir.h"

// Loads every scene and template and lists each problem with file and line; exits 1 when there is any.
#include "engine/app/Application.h"
#include "engine/content/Content.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto folder = argc > 1 ? std::filesystem::path(argv[1]) : gf::ProgramFolder() / "content";
    std::vector<std::string> errors;
    try {
        gf::Content::Get().Open(folder);
        errors = gf::Content::Get().CheckAll();
    } catch (const std::exception& e) {
        errors.push_back(e.what());
    }
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "content: %zu problem(s)\n", errors.size());
        return 1;
    }
    std::printf("content: every scene and template loads\n");
    return 0;
}

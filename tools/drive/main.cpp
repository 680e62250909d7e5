// The game without a window, driven by a script: build/gearfang-drive [SCRIPT] (standard input without one).
#include "GearfangVersion.h"
#include "apps/CommandLine.h"
#include "drive/lib/Driver.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

/// A data folder that exists for this run only.
struct ThrowAwayFolder {
    std::filesystem::path path;
    ThrowAwayFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gearfang-drive-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
        path = pattern;
    }
    ~ThrowAwayFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Gearfang's test driver: the game on a virtual clock, driven by a script"};
    auto& options = gf::GameOptions::Current();
    gf::AddGameOptions(cli, options);
    gf::drive::DriverOptions driving;
    std::string size = "1280x720", script;
    cli.add_option("--seed", driving.seed, "Seed of all randomness");
    cli.add_option("--size", size, "Drawable size WxH");
    cli.add_flag("--realtime", driving.realtime, "Run on the wall clock instead of as fast as possible");
    cli.add_option("script", script, "The script to run; standard input without one");
    cli.set_version_flag("--version", "Gearfang " GEARFANG_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::fprintf(stderr, "gearfang-drive: %s (see --help)\n", e.what());
        return 2;
    }
    int width = 0, height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2 || width < 64 || height < 64 || width > 8192 ||
        height > 8192) {
        std::fprintf(stderr, "gearfang-drive: --size is WxH, e.g. 1280x720\n");
        return 2;
    }
    try {
        std::optional<ThrowAwayFolder> scratch;
        gf::AppConfig config = gf::MakeConfig(options);
        if (options.dataDir.empty()) config.dataFolder = scratch.emplace().path;
        config.headless = true;
        config.width = width;
        config.height = height;
        config.seed = driving.seed;
        gf::Application app(config);
        gf::OpenFirstScene(app, options);
        gf::drive::Driver driver(app, driving);
        bool ok;
        if (script.empty()) {
            ok = driver.Run(std::cin, "stdin");
        } else {
            std::ifstream in(script);
            if (!in) throw std::runtime_error("cannot read " + script);
            ok = driver.Run(in, script);
        }
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gearfang-drive: %s\n", e.what());
        return 1;
    }
}

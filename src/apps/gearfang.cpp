// The game.
#include "GearfangVersion.h"
#include "core/services/CommandLine.h"
#include "engine/base/Log.h"

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App cli{"Gearfang: side-view car-combat racing"};
    auto& options = gf::GameOptions::Current();
    gf::AddGameOptions(cli, options);
    cli.set_version_flag("--version", "Gearfang " GEARFANG_VERSION);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports help and version requests as a ParseError with exit code 0; exit() prints
        // their text and hands back that code.
        if (e.get_exit_code() == 0) return cli.exit(e); // --help, --version
        std::fprintf(stderr, "gearfang: %s (see --help)\n", e.what());
        // Bad arguments give 2, a failure while starting or running gives 1, so a calling script
        // can tell them apart.
        return 2;
    }
    try {
        gf::Application app(gf::MakeConfig(options));
        gf::OpenFirstScene(app, options);
        app.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gearfang: %s\n", e.what());
        return 1;
    }
    return 0;
}

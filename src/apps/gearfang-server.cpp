// The game's local server: `gearfang-server [--port 3333] [--listen 127.0.0.1] [--data-dir DIR] [--dev]
// [--random-seed N]`.

#include "engine/base/Log.h"
#include "server/GameServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace {

// An empty variable counts as unset. With XDG_DATA_HOME unset and HOME=/home/sam the result is
// /home/sam/.local/share/gearfang/server; with neither, a folder relative to the working
// directory.
std::filesystem::path DefaultDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "gearfang" / "server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "gearfang" / "server";
    return "gearfang-server-data";
}

// Resolves the running binary's own link, so the catalogue is found beside the program wherever it
// was started from. The error_code overload turns a failed read into the fallback instead of an
// exception.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app("Gearfang's game server");
    int port = 3333;
    std::string listen = "127.0.0.1";
    std::string dataDir;
    bool dev = false;
    // Stays empty unless the option is given, so seed 0 remains distinct from no seed.
    std::optional<uint64_t> randomSeed;
    app.add_option("--port", port, "port to listen on; 0 takes a free one and prints it")->check(CLI::Range(0, 65535));
    app.add_option("--listen", listen, "address to listen on");
    app.add_option("--data-dir", dataDir, "folder of the server's data");
    app.add_flag("--dev", dev, "open the test sign-in provider");
    app.add_option("--random-seed", randomSeed,
                   "roll loot boxes from this seed, the same each run (for scripted test runs only: players could "
                   "foresee them)");
    // Returns from main by itself on a bad argument or --help, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    // SIGINT and SIGTERM are taken by one thread of their own, which stops the server outside any handler.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    // Must come before any thread is created: threads inherit the mask, and one left unblocked
    // could take the signal with its default action, ending the process. sigwait also needs the
    // signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    gf::server::GameServerOptions options;
    options.dataFolder = dataDir.empty() ? DefaultDataFolder() : std::filesystem::path(dataDir);
    options.catalogueFolder = ProgramFolder() / "content" / "catalogue";
    options.dev = dev;
    options.randomSeed = randomSeed;
    try {
        gf::server::GameServer server(options);
        // Gives the port really bound, which is what gets printed when 0 was asked for. A negative
        // result exits with 2, apart from the 1 used for exceptions.
        int bound = server.Bind(listen, port);
        if (bound < 0) {
            gf::Log::Error("Port {} on {} is taken", port, listen);
            return 2;
        }
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopping, &signal);
            server.Stop();
        });
        // The one line a starter waits for.
        std::printf("listening on http://%s:%d/\n", listen.c_str(), bound);
        // Output to a pipe is held in a buffer, so without the flush a waiting starter would not
        // see the line while the server runs.
        std::fflush(stdout);
        server.Serve();
        // Served to the end without a signal (the listener failed): wake the stopper so it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
        // The stopper uses `server` and `stopping` by reference, so it has to finish before either
        // goes out of scope.
        stopper.join();
    } catch (const std::exception& e) {
        gf::Log::Error("The server could not start: {}", e.what());
        return 1;
    }
    return 0;
}

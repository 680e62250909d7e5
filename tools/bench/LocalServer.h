#pragma once
// The game's own server on loopback, over a folder of its own, for the benches that start the game against it.

#include "server/GameServer.h"

#include <filesystem>
#include <stdexcept>
#include <string>

namespace gf::bench {

class LocalServer {
public:
    explicit LocalServer(const std::filesystem::path& folder) : server(Options(folder)) {
        int port = server.Bind("127.0.0.1", 0);
        if (port < 0) throw std::runtime_error("no free port for the game server");
        server.ServeInBackground();
        url = "http://127.0.0.1:" + std::to_string(port) + "/";
    }
    /// Where the game's options point.
    const std::string& Url() const { return url; }

private:
    static server::GameServerOptions Options(const std::filesystem::path& folder) {
        server::GameServerOptions serving;
        serving.dataFolder = folder;
        serving.catalogueFolder = std::filesystem::path("content") / "catalogue";
        serving.threads = 4;
        return serving;
    }

    server::GameServer server;
    std::string url;
};

} // namespace gf::bench

#pragma once
// The game's options, shared by the game and the test driver.

#include "engine/app/Application.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace gf {

struct GameOptions {
    std::string dataDir;
    std::string server;
    std::string scene;
    std::string track;
    /// Weather of that race scene, by `AmbientModifier` name; the first sets the light.
    std::vector<std::string> modifiers;
    bool fullscreen = false;
    bool dev = false;

    /// The options of the running game (the server address is read by the game-server client).
    static GameOptions& Current();
};

/// Adds the game's options to a parser.
void AddGameOptions(CLI::App& app, GameOptions& options);
/// The engine set-up those options ask for.
AppConfig MakeConfig(const GameOptions& options);
/// Opens --scene, else the first of the scene list; throws with one clear line when it cannot.
void OpenFirstScene(Application& app, const GameOptions& options);

} // namespace gf

/*
 * Turns command-line arguments into an engine set-up and a first scene. AddGameOptions ties the
 * parser to the fields of a GameOptions, which are filled when the parser runs. MakeConfig and
 * OpenFirstScene read them afterwards, so parsing has to come first.
 */
#include "core/services/CommandLine.h"

#include "core/data/records/SettingsTags.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"

namespace gf {

GameOptions& GameOptions::Current() {
    static GameOptions o;
    return o;
}

// The parser keeps references to the fields of `o`, so `o` must still exist when the arguments are
// parsed.
void AddGameOptions(CLI::App& app, GameOptions& o) {
    app.add_option("--data-dir", o.dataDir, "Where the save and settings live (default: the XDG data folder)");
    app.add_option("--server", o.server, "Address of the game server, e.g. http://127.0.0.1:8080");
    app.add_option("--scene", o.scene, "Open this scene first (a race scene runs on its own)");
    app.add_option("--track", o.track, "The track of a race scene opened with --scene")->needs("--scene");
    std::vector<std::string> weather(std::begin(EnumNames<AmbientModifier>::names),
                                     std::end(EnumNames<AmbientModifier>::names));
    // Repeats add up in `modifiers`, in the order given; a name outside the AmbientModifier list
    // is refused during parsing.
    app.add_option("--modifier", o.modifiers, "Weather of a race scene opened with --scene (may be given again)")
        ->needs("--scene")
        ->check(CLI::IsMember(weather))
        ->allow_extra_args(false); // one name each time, so that a script after it stays the script
    app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    app.add_flag("--dev", o.dev, "Debug logging and editor-only aids");
}

AppConfig MakeConfig(const GameOptions& o) {
    AppConfig c;
    c.fullscreen = o.fullscreen;
    c.dev = o.dev;
    // Without --data-dir the folder AppConfig starts with stays in place.
    if (!o.dataDir.empty()) c.dataFolder = o.dataDir;
    return c;
}

void OpenFirstScene(Application& app, const GameOptions& o) {
    auto& names = Content::Get().SceneNames();
    std::string first = !o.scene.empty() ? o.scene : (names.empty() ? std::string() : names.front());
    std::string name;
    int index = 0;
    if (!Content::Get().ResolveScene(first, name, index)) {
        std::string known;
        // The comma goes in only once there is text before it, so scenes A and B are listed as "A,
        // B".
        for (auto& n : names) known += (known.empty() ? "" : ", ") + n;
        throw std::runtime_error("there is no scene '" + first + "' (scenes: " + known + ")");
    }
    // The scene was found by name but did not load, so the error carries the last logged message
    // as the reason.
    if (!app.GetWorld().LoadSceneNow(name)) throw std::runtime_error("broken content: " + Log::LastError());
}

} // namespace gf

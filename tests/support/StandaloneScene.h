#pragma once
// A shipped race scene (Desert Town on Highway 9 unless told) opened by itself, as `--scene DesertTown
// --track Highway9` opens it, headless on the engine's virtual clock: frames of 1/60 s run as fast as they
// can. Each opening has a data folder of its own, so that tests running side by side never share a save,
// and sound mixed frame by frame.

#include "core/services/CommandLine.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace gf::test {

class StandaloneScene {
public:
    ~StandaloneScene() { Close(); }

    /// `tag` names the data folder; it must differ between tests that may run at once.
    void Open(uint64_t seed, const std::string& tag, const std::string& sceneName = "DesertTown",
              const std::string& track = "Highway9") {
        Close();
        // The process in the name too: the same test of another build may be running at the same time.
        folder = std::filesystem::temp_directory_path() / ("gearfang-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto& options = GameOptions::Current();
        options.scene = sceneName;
        options.track = track;
        AppConfig config = MakeConfig(options);
        config.headless = true;
        config.dataFolder = folder;
        config.seed = seed;
        app = std::make_unique<Application>(config);
        OpenFirstScene(*app, options);
    }
    void Close() {
        if (!app) return;
        app.reset();
        GameOptions::Current() = GameOptions{};
        std::filesystem::remove_all(folder);
    }
    void Frame() { app->Step(1.0 / 60); }

    std::filesystem::path folder;
    std::unique_ptr<Application> app;
};

/// Runs `frame` until the condition holds; the game time then, or -1 past `limit` seconds.
inline double RunUntil(const std::function<bool()>& condition, double limit, const std::function<void()>& frame) {
    double end = Time::TimeSinceStart() + limit;
    while (!condition()) {
        if (Time::TimeSinceStart() > end) return -1;
        frame();
    }
    return Time::TimeSinceStart();
}

} // namespace gf::test

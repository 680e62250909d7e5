#pragma once
// Runs the engine: the world, the services, the frame loop. Knows nothing of the game that it runs.

#include "engine/scene/World.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf {

struct AppConfig {
    std::string title = "Gearfang";
    int width = 1280, height = 720;
    bool fullscreen = false;
    /// No window: draws only when a screenshot is asked for (the test driver).
    bool headless = false;
    /// Editor-only aids and debug logging.
    bool dev = false;
    std::filesystem::path contentFolder;
    std::filesystem::path bakedFolder;
    std::filesystem::path dataFolder;
    uint64_t seed = 0;
};

/// An engine service made at start-up: modules register a factory from their own .cpp, so the
/// application lists none of them.
struct ServiceFactory {
    std::string name;
    int order = 0; // lower starts first and is asked first each frame
    std::function<std::unique_ptr<Subsystem>(const AppConfig&)> make;
};
bool RegisterService(ServiceFactory factory);

class Application {
public:
    /// Opens content and starts every service; throws std::runtime_error with one clear line on failure.
    explicit Application(AppConfig config);
    ~Application();

    World& GetWorld() { return *world; }
    const AppConfig& Config() const { return config; }

    /// The live loop: frames of measured length until Quit().
    void Run();
    /// One frame of a given length (the driver's virtual clock).
    void Step(double seconds);
    void Quit() { quitting = true; }
    /// Frames a second the live loop aims at; it sleeps off what a faster frame leaves.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 60; }
    int TargetFrameRate() const { return targetFrameRate; }
    bool Quitting() const { return quitting; }
    static Application* Current();

    template <class T>
    T* Service() const {
        for (auto& s : services)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    AppConfig config;
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<Subsystem>> services;
    bool quitting = false;
    int targetFrameRate = 60;
};

/// The folder the running program sits in; content and baked assets are found beside it.
std::filesystem::path ProgramFolder();

} // namespace gf

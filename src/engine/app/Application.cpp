#include "engine/app/Application.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/content/Content.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdexcept>
#include <unistd.h>

namespace gf {
namespace {

Application* current = nullptr;

std::vector<ServiceFactory>& factories() {
    static std::vector<ServiceFactory> f;
    return f;
}

} // namespace

bool RegisterService(ServiceFactory factory) {
    factories().push_back(std::move(factory));
    return true;
}

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

Application::Application(AppConfig c) : config(std::move(c)) {
    if (current) throw std::logic_error("only one application runs at a time");
    current = this;
    // Texture storage in software GL is allocated in blocks of megabytes. Left to itself, the allocator raises its
    // threshold for mapping a block of its own to the largest block freed, and from then on serves such blocks
    // from its heaps, which keep what was freed: a page let go with its scene stayed in the process.
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    Log::SetConsoleLevel(config.dev ? LogLevel::Debug : LogLevel::Info);
    if (config.contentFolder.empty()) config.contentFolder = ProgramFolder() / "content";
    if (config.bakedFolder.empty()) config.bakedFolder = ProgramFolder() / "baked";
    if (config.dataFolder.empty()) config.dataFolder = DefaultDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(config.dataFolder, ec);
    if (ec)
        throw std::runtime_error("cannot create the data folder " + config.dataFolder.string() + ": " + ec.message());

    Time::Reset();
    Random::Global().Seed(config.seed ? config.seed : uint64_t(SDL_GetPerformanceCounter()));
    world = std::make_unique<World>();

    try {
        Content::Get().Open(config.contentFolder);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("broken content: ") + e.what());
    }
    world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
        return Content::Get().ResolveScene(n, name, index);
    });
    world->SetSceneBuilder([](Scene& scene) { Content::Get().BuildScene(scene); });

    auto list = factories();
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.order < b.order; });
    for (auto& f : list) {
        auto service = f.make(config);
        if (!service) continue;
        world->AddSubsystem(*service);
        services.push_back(std::move(service));
    }
}

Application::~Application() {
    world.reset(); // objects first: their OnDestroy may still call services
    for (auto it = services.rbegin(); it != services.rend(); ++it) it->reset();
    services.clear();
    current = nullptr;
}

Application* Application::Current() {
    return current;
}

void Application::Step(double seconds) {
    world->RunFrame(seconds, seconds);
}

void Application::Run() {
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (!quitting) {
        const double target = 1.0 / targetFrameRate;
        uint64_t now = SDL_GetPerformanceCounter();
        double seconds = double(now - last) / frequency;
        last = now;
        world->RunFrame(seconds, seconds);
        // Without vertical sync the loop paces itself: sleep off what is left of the frame.
        double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < target) SDL_Delay(Uint32((target - spent) * 1000.0));
    }
}

} // namespace gf

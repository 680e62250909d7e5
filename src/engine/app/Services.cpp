// The engine's services, in the order they take part in each frame: window events and input first, the
// network next, drawing last.
#include "engine/anim/TweenSystem.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/Localization.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>

namespace gf {
namespace {

/// Pumps the window's events each frame: input, resizes and the close button.
class WindowEvents final : public Subsystem {
public:
    void BeginFrame() override {
        auto* input = InputSystem::Current();
        auto* render = RenderSystem::Current();
        if (!render || !render->Window()) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                if (auto* app = Application::Current()) app->Quit();
            } else if (e.type == SDL_WINDOWEVENT &&
                       (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
                Resized();
            } else if (input) {
                input->HandleEvent(e);
            }
        }
        if (first) {
            first = false;
            Resized();
        }
    }

    static void Resized() {
        auto* render = RenderSystem::Current();
        Vec2 size = render->DrawableSize();
        if (auto* ui = UiSystem::Current()) ui->SetScreenSize(size);
        if (auto* input = InputSystem::Current()) input->SetScreen(int(size.x), int(size.y), render->PixelScale());
    }

private:
    bool first = true;
};

/// A sound server or card to play on; SDL_AUDIODRIVER (tests use "dummy") counts as one.
bool HasSoundDevice() {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && *driver) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code ec;
        for (const char* server : {"pulse/native", "pipewire-0"})
            if (std::filesystem::exists(std::filesystem::path(runtime) / server, ec)) return true;
    }
    if (std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    return std::filesystem::exists("/proc/asound/cards", ec) && std::filesystem::exists("/dev/snd", ec);
}

RenderMode ModeFor(const AppConfig& c) {
    return c.headless ? RenderMode::Headless : RenderMode::Window;
}

const bool registered = [] {
    RegisterService({"platform", -100, [](const AppConfig& c) {
                         PlatformOptions o;
                         o.dataFolder = c.dataFolder;
                         return std::make_unique<Platform>(o);
                     }});
    RegisterService({"render", -90, [](const AppConfig& c) {
                         // Asked for a window with nothing to show it on: say so rather than draw unseen.
                         auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
                         if (!c.headless && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
                             throw std::runtime_error("no display to draw on (set DISPLAY, or use gearfang-drive)");
                         RenderOptions o;
                         o.mode = ModeFor(c);
                         o.width = c.width;
                         o.height = c.height;
                         o.title = c.title;
                         o.atlasFolders = {(c.bakedFolder / "art").string()};
                         auto r = std::make_unique<RenderSystem>(o);
                         if (!r->HasContext())
                             throw std::runtime_error("no window could be opened: " + Log::LastError());
                         std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
                         if (!c.headless && !set("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy"))
                             throw std::runtime_error("no display to draw on: the display could not be reached");
                         if (c.fullscreen) SDL_SetWindowFullscreen(r->Window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
                         return r;
                     }});
    RegisterService({"window", -80, [](const AppConfig&) { return std::make_unique<WindowEvents>(); }});
    RegisterService({"input", -70, [](const AppConfig&) { return std::make_unique<InputSystem>(); }});
    RegisterService({"net", -60, [](const AppConfig&) { return std::make_unique<NetSystem>(); }});
    RegisterService(
        {"text", -50, [](const AppConfig& c) { return std::make_unique<TextSystem>(c.contentFolder.string()); }});
    RegisterService({"strings", -45, [](const AppConfig& c) {
                         auto strings = std::make_unique<Localization>(c.contentFolder.string());
                         for (auto& problem : strings->CheckFiles()) Log::Error("{}", problem);
                         return strings;
                     }});
    RegisterService({"ui", -40, [](const AppConfig&) { return std::make_unique<UiSystem>(); }});
    // Physics steps before drawing records its step poses, or bodies would be drawn a step late and unblended.
    RegisterService({"physics", -95, [](const AppConfig& c) {
                         auto physics = std::make_unique<PhysicsSystem>();
                         if (!PhysicsSystem::LoadSettings(c.contentFolder / "physics.xml"))
                             throw std::runtime_error("broken content: physics.xml");
                         return physics;
                     }});
    RegisterService({"tweens", -20, [](const AppConfig&) { return std::make_unique<TweenSystem>(); }});
    RegisterService({"audio", -10, [](const AppConfig& c) {
                         AudioClips::SetFolder((c.bakedFolder / "audio").string());
                         // Without a sound device the game plays silently, and the audio libraries are not
                         // asked, which would only print their complaints. A headless game steps on its
                         // caller's clock, and its sound must keep that clock: on a device, what waits for a
                         // clip to end (the next piece of music and its random pick) would hang on the
                         // machine's load.
                         bool device = !c.headless && HasSoundDevice();
                         return std::make_unique<AudioSystem>(device ? AudioOutput::Device : AudioOutput::Frames);
                     }});
    return true;
}();

} // namespace
} // namespace gf

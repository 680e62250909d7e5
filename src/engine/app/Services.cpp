// The engine's services, in the order they take part in each frame: window events and input first, the
// network next, drawing last.
#include "engine/app/Application.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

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
                         RenderOptions o;
                         o.mode = ModeFor(c);
                         o.width = c.width;
                         o.height = c.height;
                         o.title = c.title;
                         o.atlasFolders = {(c.bakedFolder / "art").string()};
                         auto r = std::make_unique<RenderSystem>(o);
                         if (!r->HasContext())
                             throw std::runtime_error("no display to draw on (set DISPLAY, or run the test driver)");
                         if (c.fullscreen) SDL_SetWindowFullscreen(r->Window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
                         return r;
                     }});
    RegisterService({"window", -80, [](const AppConfig&) { return std::make_unique<WindowEvents>(); }});
    RegisterService({"input", -70, [](const AppConfig&) { return std::make_unique<InputSystem>(); }});
    RegisterService({"net", -60, [](const AppConfig&) { return std::make_unique<NetSystem>(); }});
    RegisterService(
        {"text", -50, [](const AppConfig& c) { return std::make_unique<TextSystem>(c.contentFolder.string()); }});
    RegisterService({"ui", -40, [](const AppConfig&) { return std::make_unique<UiSystem>(); }});
    RegisterService({"physics", -30, [](const AppConfig&) { return std::make_unique<PhysicsSystem>(); }});
    RegisterService({"tweens", -20, [](const AppConfig&) { return std::make_unique<TweenSystem>(); }});
    RegisterService({"audio", -10, [](const AppConfig& c) {
                         AudioClips::SetFolder((c.bakedFolder / "audio").string());
                         // Without a sound device the game plays silently.
                         return std::make_unique<AudioSystem>(AudioOutput::Device);
                     }});
    return true;
}();

} // namespace
} // namespace gf

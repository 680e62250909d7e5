#pragma once
// A world with a headless render system on the offscreen video driver and the baked art loaded.

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

#include <cstdlib>

namespace gf::test {

class RenderTest : public EngineTest {
protected:
    explicit RenderTest(RenderMode mode = RenderMode::Headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RenderOptions options;
        options.mode = mode;
        options.width = 640;
        options.height = 360;
        render = std::make_unique<RenderSystem>(options);
        world->AddSubsystem(*render);
    }
    ~RenderTest() override {
        world->RemoveSubsystem(*render);
        world.reset(); // renderers unregister before the render system goes
        render.reset();
    }

    /// A camera at (x, y) looking at z = 0 from the given distance.
    Camera& AddCamera(Scene& s, Vec2 at, float zoom) {
        Node& n = s.CreateRoot("Camera");
        n.localPosition = {at.x, at.y, -zoom};
        return n.Add<Camera>();
    }

    /// The pixel at (x, y) from the top-left of a captured frame, as 0..1 colour.
    static Color PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        const uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    std::unique_ptr<RenderSystem> render;
};

} // namespace gf::test

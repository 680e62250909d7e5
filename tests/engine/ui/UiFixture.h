#pragma once
// A world with input and the interface running, a canvas at a chosen screen size, and helpers to build
// controls the way content does: anchor, at and size.

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

#include <string>

namespace gf::test {

class UiTest : public EngineTest {
protected:
    UiTest() {
        world->AddSubsystem(input);
        world->AddSubsystem(ui);
        ui.SetScreenSize({1280, 720});
        OpenScene();
    }
    ~UiTest() override { CloseWorld(); }

    /// Ends the world before the interface and input go; safe to call twice.
    void CloseWorld() {
        if (!world) return;
        world->RemoveSubsystem(ui);
        world->RemoveSubsystem(input);
        world.reset();
    }

    Canvas& MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        Node& n = world->ActiveScene()->CreateRoot(name);
        auto& c = n.Add<Canvas>();
        c.sortingOrder = order;
        return c;
    }

    /// A node laid out as content would write it.
    Node& Place(Node& parent, const std::string& name, const char* anchor, const char* at, const char* size) {
        Node& n = parent.CreateChild(name);
        std::string error;
        EXPECT_TRUE(ApplyLayoutAttribute(n, "anchor", anchor, error)) << error;
        EXPECT_TRUE(ApplyLayoutAttribute(n, "at", at, error)) << error;
        EXPECT_TRUE(ApplyLayoutAttribute(n, "size", size, error)) << error;
        return n;
    }

    Rect ScreenRectOf(Node& n) {
        ui.LayoutAll();
        return n.Get<RectTransform>()->ScreenRect();
    }

    void Tap(Vec2 at) {
        input.Tap(at);
        Frames(1);
    }

    InputSystem input;
    UiSystem ui;
};

} // namespace gf::test

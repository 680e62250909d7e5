/*
 * Feeds keys, pointers, text and SDL events into an input system and checks what a frame then
 * shows. Input is queued when injected and becomes visible on the next frame, so the tests inject,
 * run Frames and then look. Down and up flags, pointer events and edits last one frame, while held
 * keys and touches stay until they end.
 */
#include "engine/input/InputSystem.h"
#include "support/EngineTest.h"

#include <SDL2/SDL.h>

namespace gf {
namespace {

struct Input : test::EngineTest {
    Input() { world->AddSubsystem(input); }
    // Runs before the input member is destroyed, so the world is not left holding a dead
    // subsystem.
    ~Input() override { world->RemoveSubsystem(input); }
    InputSystem input;
};

TEST_F(Input, KeysGoDownStayHeldAndGoUpOnceAFrame) {
    input.PressKey("Space");
    EXPECT_FALSE(input.KeyHeld("space")) << "injected keys wait for the next frame";
    Frames(1);
    EXPECT_TRUE(input.KeyDown("space"));
    EXPECT_TRUE(input.KeyHeld("SPACE"));
    Frames(1);
    EXPECT_FALSE(input.KeyDown("space"));
    EXPECT_TRUE(input.KeyHeld("space"));
    input.ReleaseKey("space");
    Frames(1);
    EXPECT_TRUE(input.KeyUp("space"));
    EXPECT_FALSE(input.KeyHeld("space"));
    Frames(1);
    EXPECT_FALSE(input.KeyUp("space"));

    // A tap within one frame is seen as both down and up.
    input.TapKey("Enter");
    Frames(1);
    // Injected as Enter and looked up as return: both names mean the same key.
    EXPECT_TRUE(input.KeyDown("return"));
    EXPECT_TRUE(input.KeyUp("return"));
    EXPECT_FALSE(input.KeyHeld("return"));
}

TEST_F(Input, TouchesKeepTheirFingerIdsAndTheMouseIsAFallbackPointer) {
    input.PointerDown(7, {10, 20});
    input.PointerDown(9, {300, 40});
    input.PointerMove(7, {15, 25});
    input.PointerMove(4, {1, 1}); // never went down
    Frames(1);
    // Pointers lists the frame's events in order: down 7, down 9, move 7. The move of 4 is
    // dropped. Touches has one entry per finger, with its latest position.
    ASSERT_EQ(input.Pointers().size(), 3u);
    EXPECT_EQ(input.Pointers()[2].id, 7);
    EXPECT_EQ(input.Pointers()[2].phase, PointerPhase::Move);
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].position, Vec2(15, 25));
    EXPECT_EQ(input.Touches()[0].start, Vec2(10, 20));

    input.PointerUp(9, {300, 40});
    input.CancelPointer(7);
    Frames(1);
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_EQ(input.Pointers()[1].phase, PointerPhase::Cancel);
    EXPECT_EQ(input.Pointers()[1].position, Vec2(15, 25));
    Frames(1);
    EXPECT_TRUE(input.Pointers().empty());

    // Mouse moves drag the fallback pointer only while its button is held.
    input.MouseMove({50, 50});
    input.Tap({60, 60});
    input.MouseMove({70, 70});
    Frames(1);
    // The two entries are the tap's down and up. Both mouse moves happen with the button up, so
    // they change MousePosition but add no pointer event.
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.Pointers()[0].id, InputSystem::mousePointer);
    EXPECT_EQ(input.MousePosition(), Vec2(70, 70));
}

TEST_F(Input, SdlEventsArriveInDrawablePixelsWithYUp) {
    // The scale of 2 turns mouse position 100, 20 into 200, 40, and flipping y gives 1440 - 40 =
    // 1400. Finger positions are fractions of the screen: 0.25 * 2560 = 640 and (1 - 0.75) * 1440
    // = 360.
    input.SetScreen(2560, 1440, 2);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;
    input.HandleEvent(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    input.HandleEvent(f);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "ß");
    input.HandleEvent(t);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    input.HandleEvent(k);
    Frames(1);
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.Pointers()[0].position, Vec2(200, 1400));
    EXPECT_EQ(input.Pointers()[1].id, 3);
    EXPECT_EQ(input.Pointers()[1].position, Vec2(640, 360));
    EXPECT_TRUE(input.KeyDown("left shift"));
    ASSERT_EQ(input.Edits().size(), 2u);
    EXPECT_EQ(input.Edits()[0].text, "ß");
    EXPECT_EQ(input.Edits()[1].kind, EditInput::Key);
}

TEST_F(Input, TypingPastesAndEditingKeysKeepTheirOrder) {
    input.TypeText("ab");
    input.TapKey("backspace");
    input.Paste("cd");
    // An empty text adds no edit, so four calls leave three entries.
    input.TypeText("");
    Frames(1);
    ASSERT_EQ(input.Edits().size(), 3u);
    EXPECT_EQ(input.Edits()[0].text, "ab");
    EXPECT_EQ(input.Edits()[1].text, "backspace");
    EXPECT_EQ(input.Edits()[2].kind, EditInput::Paste);
    Frames(1);
    EXPECT_TRUE(input.Edits().empty());
}

} // namespace
} // namespace gf

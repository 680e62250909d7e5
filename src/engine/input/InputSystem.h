#pragma once
// Keyboard, mouse, touches and typed text, latched once a frame.
//
// Everything arrives as events: from SDL in the game, injected from code by tests and the driver (which have no
// window). Events queued between two frames become visible together in the next frame, in the order they came.
//
// Positions are in drawable pixels, origin bottom-left, y up: the space the interface lays out in.
// Touches carry their finger id; the left mouse button is a fallback pointer with id `mousePointer`.
// Key names are lower case: "a", "7", "space", "return", "escape", "backspace", "left", "left shift", "f1".

#include "engine/base/Math.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace gf {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

struct PointerInput {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position{0, 0};
};

struct WheelInput {
    Vec2 position{0, 0};
    /// Notches: positive y scrolls up (away from the player), positive x to the right.
    Vec2 delta{0, 0};
};

/// One step of text editing, in the order the player made them.
struct EditInput {
    enum Kind : uint8_t { Text, Paste, Key } kind = Text;
    /// UTF-8 text for Text and Paste; the key name for Key (presses and repeats).
    std::string text;
};

struct Touch {
    int id = 0;
    Vec2 position{0, 0};
    Vec2 start{0, 0};
};

class InputSystem final : public Subsystem {
public:
    static constexpr int mousePointer = -1;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;

    /// The system in use; null when the application made none.
    static InputSystem* Current();

    void BeginFrame() override;
    /// Applies the queued events once per frame; idempotent within a frame, so readers may call it first.
    void Latch();

    // --- Keys ---
    /// Went down this frame.
    bool KeyDown(std::string_view key) const;
    /// Is down now.
    bool KeyHeld(std::string_view key) const;
    /// Went up this frame.
    bool KeyUp(std::string_view key) const;
    bool AnyKeyDown() const { return !downNow.empty(); }

    // --- Pointers ---
    /// This frame's pointer events, touches and mouse fallback alike.
    const std::vector<PointerInput>& Pointers() const { return pointersNow; }
    const std::vector<WheelInput>& Wheels() const { return wheelsNow; }
    /// Fingers down now (the pressed mouse button counts as one).
    const std::vector<Touch>& Touches() const { return touches; }
    Vec2 MousePosition() const { return mouse; }

    // --- Text ---
    /// This frame's typing, pastes and editing keys in order.
    const std::vector<EditInput>& Edits() const { return editsNow; }
    const std::string& Clipboard() const { return clipboard; }
    /// Asks the platform for typed text (on a phone: shows the keyboard) while a text field is focused.
    void SetTextInput(bool on);
    bool TextInputOn() const { return textInput; }
    void SetClipboard(std::string text) { clipboard = std::move(text); }

    // --- Injection (tests, the driver, and the SDL bridge below) ---
    void PressKey(std::string_view key);
    void ReleaseKey(std::string_view key);
    /// Down and up within one frame.
    void TapKey(std::string_view key);
    void TypeText(std::string_view utf8);
    /// Pastes the given text, as the paste shortcut does with the clipboard.
    void Paste(std::string_view utf8);
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    void CancelPointer(int id);
    void MouseMove(Vec2 position);
    void Wheel(Vec2 position, Vec2 notches);
    /// Down and up at one spot within one frame.
    void Tap(Vec2 position, int id = mousePointer);

    // --- The window ---
    /// Drawable size and pixels per window point, to turn SDL's coordinates into drawable pixels with y up.
    void SetScreen(int widthPixels, int heightPixels, float pixelsPerPoint = 1);
    void HandleEvent(const SDL_Event& event);

    /// The canonical form of a key name: lower case, with aliases ("enter", "esc") folded.
    static std::string NormaliseKey(std::string_view key);

private:
    struct Queued {
        enum Kind : uint8_t { KeyPress, KeyRepeat, KeyRelease, Pointer, WheelEvent, Edit, MouseMoved };
        explicit Queued(Kind kind, std::string key = {}) : kind(kind), key(std::move(key)) {}
        Kind kind;
        std::string key;
        PointerInput pointer;
        WheelInput wheel;
        EditInput edit;
    };
    void Queue(Queued q) { queued.push_back(std::move(q)); }
    Vec2 FromWindow(float x, float y) const;

    /// A few key names, kept in a list whose room outlives a frame: a tree would allocate for every press.
    class KeySet {
    public:
        bool contains(std::string_view key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
        bool empty() const { return keys.empty(); }
        void clear() { keys.clear(); }
        void insert(const std::string& key) {
            if (!contains(key)) keys.push_back(key);
        }
        bool erase(std::string_view key) {
            auto it = std::find(keys.begin(), keys.end(), key);
            if (it == keys.end()) return false;
            keys.erase(it);
            return true;
        }

    private:
        std::vector<std::string> keys;
    };

    std::vector<Queued> queued, latching;
    KeySet held, downNow, upNow;
    std::vector<PointerInput> pointersNow;
    std::vector<WheelInput> wheelsNow;
    std::vector<EditInput> editsNow;
    std::vector<Touch> touches;
    std::string clipboard;
    Vec2 mouse{0, 0};
    Vec2 mouseQueued{0, 0}; // where the mouse is as of the last queued event, for the wheel
    int screenWidth = 1280, screenHeight = 720;
    float pixelsPerPoint = 1;
    int64_t latchedFrame = -1;
    bool textInput = false;
};

} // namespace gf

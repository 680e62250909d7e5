/*
 * Queues input events as they arrive and applies them once a frame. HandleEvent turns SDL events
 * into queue entries, mostly through the injection methods that code can also call directly. Latch
 * then works through the queue in order, rebuilding the lists that last one frame and updating the
 * state that carries over: held keys, touches and the mouse position. Queries therefore see an
 * event only after the next Latch that does work.
 */
#include "engine/input/InputSystem.h"

#include "engine/time/Time.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cctype>

namespace gf {
namespace {

InputSystem* current = nullptr;

} // namespace

InputSystem::InputSystem() {
    current = this;
}

InputSystem::~InputSystem() {
    // A newer system may have taken over as current; destroying an older one must not clear it.
    if (current == this) current = nullptr;
}

InputSystem* InputSystem::Current() {
    return current;
}

std::string InputSystem::NormaliseKey(std::string_view key) {
    std::string k(key);
    for (char& c : k) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (k == "enter") return "return";
    if (k == "esc") return "escape";
    if (k == "del") return "delete";
    return k;
}

void InputSystem::BeginFrame() {
    Latch();
}

void InputSystem::Latch() {
    // The first caller in a frame does the work. Later calls return here, so events queued after
    // it wait for the next frame.
    if (latchedFrame == Time::FrameCount()) return;
    latchedFrame = Time::FrameCount();
    downNow.clear();
    upNow.clear();
    pointersNow.clear();
    wheelsNow.clear();
    editsNow.clear();

    // The two lists trade places, so neither gives up its room.
    latching.clear();
    // latching was just cleared, so queued is empty after the swap and ready for new events.
    std::swap(latching, queued);
    for (auto& q : latching) {
        switch (q.kind) {
        case Queued::KeyPress:
            // A press of a key already held gives no second KeyDown, but still counts as an
            // editing step. A press and release in the same batch leave the key in both downNow
            // and upNow and out of held, so a tap is seen by KeyDown and KeyUp but not by KeyHeld.
            if (!held.contains(q.key)) {
                held.insert(q.key);
                downNow.insert(q.key);
            }
            editsNow.push_back({EditInput::Key, q.key});
            break;
        case Queued::KeyRepeat:
            editsNow.push_back({EditInput::Key, q.key});
            break;
        case Queued::KeyRelease:
            // A release without a matching press is dropped, so KeyUp reports only keys that were
            // held.
            if (held.erase(q.key)) upNow.insert(q.key);
            break;
        case Queued::Edit:
            editsNow.push_back(std::move(q.edit));
            break;
        case Queued::WheelEvent:
            wheelsNow.push_back(q.wheel);
            break;
        case Queued::MouseMoved:
            mouse = q.pointer.position;
            break;
        case Queued::Pointer: {
            auto& p = q.pointer;
            auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == p.id; });
            if (p.phase == PointerPhase::Down) {
                // A second down for a finger that never lifted: end the first so handlers stay paired.
                if (it != touches.end()) {
                    pointersNow.push_back({p.id, PointerPhase::Cancel, it->position});
                    touches.erase(it);
                }
                touches.push_back({p.id, p.position, p.position});
            } else {
                if (it == touches.end()) continue; // a move or lift of a finger we never saw go down
                if (p.phase == PointerPhase::Move) {
                    // A move to the same spot is not reported.
                    if (it->position == p.position) continue;
                    it->position = p.position;
                } else {
                    // CancelPointer queues {0, 0} because it knows no position; the last known one
                    // replaces it, so handlers don't see a jump to the origin.
                    if (p.phase == PointerPhase::Cancel) p.position = it->position;
                    touches.erase(it);
                }
            }
            if (p.id == mousePointer) mouse = p.position;
            pointersNow.push_back(p);
            break;
        }
        }
    }
}

bool InputSystem::KeyDown(std::string_view key) const {
    return downNow.contains(NormaliseKey(key));
}
bool InputSystem::KeyHeld(std::string_view key) const {
    return held.contains(NormaliseKey(key));
}
bool InputSystem::KeyUp(std::string_view key) const {
    return upNow.contains(NormaliseKey(key));
}

void InputSystem::PressKey(std::string_view key) {
    Queue(Queued(Queued::KeyPress, NormaliseKey(key)));
}
void InputSystem::ReleaseKey(std::string_view key) {
    Queue(Queued(Queued::KeyRelease, NormaliseKey(key)));
}
void InputSystem::TapKey(std::string_view key) {
    PressKey(key);
    ReleaseKey(key);
}
void InputSystem::TypeText(std::string_view utf8) {
    if (utf8.empty()) return;
    Queued q(Queued::Edit);
    q.edit = {EditInput::Text, std::string(utf8)};
    Queue(std::move(q));
}
void InputSystem::Paste(std::string_view utf8) {
    Queued q(Queued::Edit);
    q.edit = {EditInput::Paste, std::string(utf8)};
    Queue(std::move(q));
}
void InputSystem::PointerDown(int id, Vec2 position) {
    Queued q(Queued::Pointer);
    q.pointer = {id, PointerPhase::Down, position};
    Queue(std::move(q));
}
void InputSystem::PointerMove(int id, Vec2 position) {
    Queued q(Queued::Pointer);
    q.pointer = {id, PointerPhase::Move, position};
    Queue(std::move(q));
}
void InputSystem::PointerUp(int id, Vec2 position) {
    Queued q(Queued::Pointer);
    q.pointer = {id, PointerPhase::Up, position};
    Queue(std::move(q));
}
void InputSystem::CancelPointer(int id) {
    Queued q(Queued::Pointer);
    q.pointer = {id, PointerPhase::Cancel, {0, 0}};
    Queue(std::move(q));
}
void InputSystem::MouseMove(Vec2 position) {
    // Updated at once, while mouse waits for Latch, so a wheel event queued in the same frame gets
    // the newest position.
    mouseQueued = position;
    Queued q(Queued::MouseMoved);
    q.pointer.position = position;
    Queue(std::move(q));
    // Moving with the button held drags the fallback pointer.
    PointerMove(mousePointer, position);
}
void InputSystem::Wheel(Vec2 position, Vec2 notches) {
    Queued q(Queued::WheelEvent);
    q.wheel = {position, notches};
    Queue(std::move(q));
}
void InputSystem::Tap(Vec2 position, int id) {
    PointerDown(id, position);
    PointerUp(id, position);
}

void InputSystem::SetTextInput(bool on) {
    textInput = on;
    // Without SDL video only the flag changes, which keeps TextInputOn right when there is no
    // window.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void InputSystem::SetScreen(int widthPixels, int heightPixels, float scale) {
    screenWidth = widthPixels;
    screenHeight = heightPixels;
    pixelsPerPoint = scale > 0 ? scale : 1;
}

// Scales window points to drawable pixels and flips y. With 2 pixels per point and a screen 1440
// pixels high, (50, 100) becomes (100, 1440 - 200) = (100, 1240).
Vec2 InputSystem::FromWindow(float x, float y) const {
    return {x * pixelsPerPoint, float(screenHeight) - y * pixelsPerPoint};
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN: {
        std::string key = NormaliseKey(SDL_GetScancodeName(e.key.keysym.scancode));
        // SDL gives an empty name for a scancode it has no name for.
        if (key.empty()) break;
        bool shortcut = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        // The shortcut goes by the layout's V, while key names come from the physical key. Holding
        // it down pastes once, and the Paste entry is queued ahead of the key press itself.
        if (shortcut && e.key.keysym.sym == SDLK_v && !e.key.repeat) {
            if (char* text = SDL_GetClipboardText()) {
                // SDL hands over a copy that the caller must free. On null, the text already in
                // clipboard is pasted.
                clipboard = text;
                SDL_free(text);
            }
            Paste(clipboard);
        }
        Queue(Queued(e.key.repeat ? Queued::KeyRepeat : Queued::KeyPress, key));
        break;
    }
    case SDL_KEYUP:
        ReleaseKey(SDL_GetScancodeName(e.key.keysym.scancode));
        break;
    case SDL_TEXTINPUT:
        TypeText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // fingers report themselves
        MouseMove(FromWindow(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseQueued = FromWindow(float(e.button.x), float(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN)
            PointerDown(mousePointer, FromWindow(float(e.button.x), float(e.button.y)));
        else
            PointerUp(mousePointer, FromWindow(float(e.button.x), float(e.button.y)));
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped wheel reports both axes negated, so a y of -1 becomes 1 and positive still
        // means up.
        float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Wheel(mouseQueued, Vec2(float(e.wheel.x), float(e.wheel.y)) * sign);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window from the top left, so they scale
        // by the drawable size and skip pixelsPerPoint. On a screen 720 pixels high, y = 0.25
        // becomes 0.75 * 720 = 540.
        Vec2 at{e.tfinger.x * float(screenWidth), (1.0f - e.tfinger.y) * float(screenHeight)};
        // Finger ids are small per device; fold the 64-bit id into the positive ints.
        int id = int(e.tfinger.fingerId & 0x3fffffff);
        // The masked id is never negative, so a finger can't be mistaken for mousePointer, which
        // is -1.
        if (e.type == SDL_FINGERDOWN)
            PointerDown(id, at);
        else if (e.type == SDL_FINGERMOTION)
            PointerMove(id, at);
        else
            PointerUp(id, at);
        break;
    }
    default:
        break;
    }
}

} // namespace gf

#pragma once
// The interface's frame: layout, hit-testing and the routing of pointers, the wheel and typed text.
//
// A pointer goes to the topmost raycast target under it (a graphic with raycastTarget, or a control), across
// canvases by sorting layer and order and within a canvas by tree order (later siblings and children on top).
// Masks clip, hidden canvases and inactive nodes are skipped, and a group that does not block raycasts lets
// pointers through. The target hands the event to the nearest control above it that wants it; a target with
// no such control, or a disabled one, blocks the pointer. Tests and the driver ask the same questions.

#include "engine/render/DrawList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <map>
#include <optional>
#include <vector>

namespace gf {

class Canvas;

struct UiHit {
    /// The raycast target under the point; null when the point lies on no interface.
    Node* target = nullptr;
    /// The control that a tap there would press; null when nothing or a blocker is there.
    Node* control = nullptr;
};

struct Tappable {
    Node* control = nullptr;
    /// The control's rectangle on screen, clipped by its masks, in drawable pixels.
    Rect screenRect;
    /// Whether a tap at the rectangle's centre reaches this control (false when something covers it there).
    bool reachable = false;
};

class UiSystem final : public Subsystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;

    static UiSystem* Current();

    /// A raycast target as hit-testing sees it.
    struct Candidate {
        Node* node;
        RectTransform* rect;
        std::optional<Rect> clip;
        SortKey key;
        int sequence;
        bool visible;
    };

    /// How far a pointer moves, in drawable pixels, before a press becomes a drag.
    float dragThreshold = 10;

    /// The drawable size the canvases fill. With a render system that has a window it is read from it each
    /// frame (and handed to the input system); otherwise the application or test sets it.
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const;

    void BeginFrame() override;

    /// Lays out every root canvas now.
    void LayoutAll();
    /// What a tap at a point in drawable pixels would hit, with the layout brought up to date first.
    UiHit HitTest(Vec2 point);
    /// The visible controls that take taps, topmost first, each once.
    std::vector<Tappable> Tappables();

    // --- Focus: the control that receives typed text ---
    Behaviour* Focused() const { return focused.Get(); }
    /// Moves focus to a behaviour that is an EditHandler (null: none), telling both sides.
    void Focus(Behaviour* behaviour);

private:
    struct Press {
        Ref<Behaviour> press, drag;
        Vec2 start, last;
        bool dragging = false;
        bool clickable = true;
    };

    std::vector<Candidate> Collect();
    UiHit HitTestLaidOut(Vec2 point);
    void Route(const PointerInput& input);
    void RouteEdits();

    std::map<int, Press> presses;
    /// The canvases being laid out, kept between frames; a layout started inside one takes its own copy.
    std::vector<Canvas*> layingOut;
    bool inLayout = false;
    Ref<Behaviour> focused;
    bool holdsKeyboard = false;
};

/// The nearest enabled behaviour from a node upwards that is a PointerHandler wanting the event; null if none.
Behaviour* FindPointerHandler(Node* from, bool (PointerHandler::*wants)() const);
/// Whether a control takes pointers now: itself interactable, with no non-interactable group above it.
bool IsInteractable(Behaviour& control);

} // namespace gf

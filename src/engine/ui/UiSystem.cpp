/*
 * Decides which control gets each pointer, wheel and keyboard event. BeginFrame sets the screen
 * size, drops a stale focus, lays out the canvases and then routes pointers, wheels and edits in
 * that order. Hit tests collect the nodes that can be hit, topmost first, and climb from the one
 * found to the nearest willing handler. Each pointer's press is remembered between events, so that
 * moves and releases reach the control it began on. Events are delivered through a guard, and only
 * to targets that are still active.
 */
#include "engine/ui/UiSystem.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <utility>

namespace gf {
namespace {

UiSystem* current = nullptr;

// Any enabled pointer handler makes its node a target, even without a graphic to catch the ray.
bool IsTarget(const Node& n) {
    for (auto& b : n.Behaviours()) {
        if (!b->Enabled() || b->IsDestroying()) continue;
        if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<PointerHandler*>(b.get())) return true;
    }
    return false;
}

// What a node inherits on the way down; it is passed by value, so a branch can't affect its
// siblings.
struct Walk {
    std::optional<Rect> clip;
    SortKey key;
    float alpha = 1;
};

void CollectTree(Node& n, Walk w, std::vector<UiSystem::Candidate>& out);

PointerHandler* AsHandler(Behaviour* b) {
    return b ? dynamic_cast<PointerHandler*>(b) : nullptr;
}

// Handlers run earlier in the same event may have destroyed or disabled the target, so it is
// looked up afresh for each call. The target must come from FindPointerHandler, which yields only
// pointer handlers.
template <class Fn>
void Call(const Ref<Behaviour>& target, const char* what, Fn fn) {
    Behaviour* b = target.Get();
    if (!b || !b->IsActiveAndEnabled()) return;
    World::Guard(b, what, [&] { fn(*AsHandler(b)); });
}

} // namespace

// Climbs from the node itself, so a label inside a button finds the button. The search ends at the
// root canvas, whose own handlers are still considered, and a null start finds nothing.
Behaviour* FindPointerHandler(Node* from, bool (PointerHandler::*wants)() const) {
    for (Node* n = from; n; n = n->Parent()) {
        for (auto& b : n->Behaviours()) {
            if (!b->Enabled() || b->IsDestroying()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(b.get()); h && (h->*wants)()) return b.get();
        }
        if (auto* c = n->Get<Canvas>(); c && c->IsRoot()) break;
    }
    return nullptr;
}

bool IsInteractable(Behaviour& control) {
    auto* h = dynamic_cast<PointerHandler*>(&control);
    if (!h || !h->Interactable() || !control.IsActiveAndEnabled()) return false;
    // One disabled group anywhere above switches off every control below it.
    for (Node* n = &control.node(); n; n = n->Parent())
        if (auto* g = n->Get<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
    return true;
}

namespace {

/// A hidden canvas takes no input, typing included.
bool OnShownCanvas(const Behaviour& b) {
    const Canvas* c = b.node().GetInParent<Canvas>();
    return !c || c->ShownInHierarchy();
}

void CollectTree(Node& n, Walk w, std::vector<UiSystem::Candidate>& out) {
    if (!n.ActiveInHierarchy()) return;
    if (auto* c = n.Get<Canvas>()) {
        // A hidden canvas or a group that lets rays through drops its whole subtree, nested
        // canvases included.
        if (!c->visible) return;
        // A nested canvas replaces the sorting key, but the clip and alpha from above still hold.
        w.key = c->Key();
    }
    if (auto* g = n.Get<CanvasGroup>(); g && g->Enabled()) {
        if (!g->blocksRaycasts) return;
        w.alpha *= Clamp01(g->alpha);
    }
    auto* rt = n.Get<RectTransform>();
    // Faded-out nodes are collected too and still stop a pointer; only Tappables leaves them out.
    // The sequence number is the place in tree order.
    if (rt && IsTarget(n)) out.push_back({&n, rt, w.clip, w.key, int(out.size()), w.alpha > 0.001f});
    // Applied after the node itself is added: a mask cuts its descendants, not its own rectangle.
    if (rt && n.Get<Mask>()) {
        Rect r = rt->ScreenRect();
        w.clip = w.clip ? w.clip->Intersect(r) : r;
    }
    for (auto& child : n.Children()) CollectTree(*child, w, out);
}

} // namespace

UiSystem::UiSystem() {
    current = this;
}

UiSystem::~UiSystem() {
    // A newer system may have taken the place already, and must keep it.
    if (current == this) current = nullptr;
}

UiSystem* UiSystem::Current() {
    return current;
}

// Lays out at once, so the new size shows in a hit test straight away. While there is a render
// context, BeginFrame sets the size from the drawable.
void UiSystem::SetScreenSize(Vec2 pixels) {
    UiLayout::SetScreenSize(pixels);
    LayoutAll();
}

Vec2 UiSystem::ScreenSize() const {
    return UiLayout::ScreenSize();
}

void UiSystem::LayoutAll() {
    // Walk a copy, as laying out may enable or destroy canvases; the outermost call reuses its storage.
    std::vector<Canvas*> nested;
    // A nested call must not refill the list the outer one is still walking, so it uses its own.
    std::vector<Canvas*>& all = inLayout ? nested : layingOut;
    all.assign(Canvas::All().begin(), Canvas::All().end());
    struct Outer {
        bool& flag;
        bool was = std::exchange(flag, true);
        // Restores the earlier value rather than false, so a nested call leaves the flag set for
        // the outer one.
        ~Outer() { flag = was; }
    } outer{inLayout};
    // Only roots are laid out against the screen size.
    for (Canvas* c : all)
        if (c->IsRoot()) UiLayout::LayoutCanvas(*c, UiLayout::ScreenSize());
}

std::vector<UiSystem::Candidate> UiSystem::Collect() {
    std::vector<Candidate> out;
    for (Canvas* c : Canvas::All())
        if (c->IsRoot()) CollectTree(c->node(), Walk{}, out);
    // Topmost first: the reverse of drawing order.
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        if (DrawsBefore(b.key, a.key)) return true;
        if (DrawsBefore(a.key, b.key)) return false;
        // Within one key the later node in the tree is drawn on top, so it comes first.
        return a.sequence > b.sequence;
    });
    return out;
}

UiHit UiSystem::HitTest(Vec2 point) {
    LayoutAll();
    return HitTestLaidOut(point);
}

// Relies on the current layout; HitTest is the one that refreshes it.
UiHit UiSystem::HitTestLaidOut(Vec2 point) {
    UiHit hit;
    for (const Candidate& c : Collect()) {
        if (c.clip && !c.clip->Contains(point)) continue;
        if (!c.rect->ContainsScreenPoint(point)) continue;
        // The topmost node under the point takes the hit even if no control answers. A veil
        // without a handler, or over a disabled button, thus blocks what lies behind it.
        hit.target = c.node;
        Behaviour* control = FindPointerHandler(c.node, &PointerHandler::WantsPress);
        if (control && IsInteractable(*control)) hit.control = &control->node();
        break;
    }
    return hit;
}

std::vector<Tappable> UiSystem::Tappables() {
    LayoutAll();
    std::vector<Tappable> out;
    for (const Candidate& c : Collect()) {
        if (!c.visible) continue;
        Behaviour* control = FindPointerHandler(c.node, &PointerHandler::WantsPress);
        if (!control || !IsInteractable(*control)) continue;
        Node* node = &control->node();
        // A button's background and label both lead to the same control, which is listed once, by
        // its first candidate.
        if (std::any_of(out.begin(), out.end(), [&](const Tappable& t) { return t.control == node; })) continue;
        auto* rt = node->Get<RectTransform>();
        Rect r = (rt ? rt : c.rect)->ScreenRect();
        if (c.clip) r = r.Intersect(*c.clip);
        // Nothing of it is left inside its masks, as with a row scrolled out of a list.
        if (r.width <= 0 || r.height <= 0) continue;
        out.push_back({node, r, false});
    }
    // Tests the centre alone: a button whose middle lies under another panel is listed but not
    // reachable.
    for (Tappable& t : out) t.reachable = HitTestLaidOut(t.screenRect.Center()).control == t.control;
    return out;
}

void UiSystem::Focus(Behaviour* behaviour) {
    // Something that can't take edits counts as nothing, so passing it clears the focus.
    if (behaviour && !dynamic_cast<EditHandler*>(behaviour)) behaviour = nullptr;
    Behaviour* old = focused.Get();
    if (old == behaviour) return;
    // Stored before the callbacks, so that they already see the new focus.
    focused = Ref<Behaviour>(behaviour);
    holdsKeyboard = behaviour != nullptr;
    // Blur must come before focus: a text field switches text input off in one and on in the
    // other, and the reverse order would leave the new field without a keyboard.
    if (old) World::Guard(old, "OnBlur", [&] { dynamic_cast<EditHandler*>(old)->OnBlur(); });
    if (behaviour) World::Guard(behaviour, "OnFocus", [&] { dynamic_cast<EditHandler*>(behaviour)->OnFocus(); });
}

void UiSystem::BeginFrame() {
    InputSystem* input = InputSystem::Current();
    // With a window, the canvases fill its drawable and pointers arrive in the same pixels.
    if (RenderSystem* render = RenderSystem::Current(); render && render->HasContext()) {
        UiLayout::SetScreenSize(render->DrawableSize());
        if (input) {
            Vec2 size = render->DrawableSize();
            input->SetScreen(RoundToInt(size.x), RoundToInt(size.y), render->PixelScale());
        }
    }
    // A field that was disabled or whose canvas was hidden still exists, so it is told through
    // OnBlur.
    if (Behaviour* f = focused.Get(); f && (!f->IsActiveAndEnabled() || !OnShownCanvas(*f))) Focus(nullptr);
    if (!focused.Get() && holdsKeyboard) {
        // The focused field was destroyed without a word: give the keyboard back.
        if (input) input->SetTextInput(false);
        holdsKeyboard = false;
    }
    LayoutAll();
    if (!input) return;
    input->Latch();
    // Pointers go before edits, so a field clicked in this frame receives the text typed in it.
    for (const PointerInput& p : input->Pointers()) Route(p);
    for (const WheelInput& w : input->Wheels()) {
        UiHit hit = HitTest(w.position);
        Behaviour* h = FindPointerHandler(hit.target, &PointerHandler::WantsScroll);
        if (h && IsInteractable(*h))
            Call(Ref<Behaviour>(h), "OnScroll", [&](PointerHandler& x) { x.OnScroll(w.delta); });
    }
    RouteEdits();
}

void UiSystem::Route(const PointerInput& input) {
    // Earlier events may have shown or moved things: a veil shown by a click blocks the next tap at once.
    LayoutAll();
    PointerEvent e{input.id, input.position, input.position, {0, 0}, false};
    switch (input.phase) {
    case PointerPhase::Down: {
        UiHit hit = HitTestLaidOut(input.position);
        // The hit holds the control's node; this finds the behaviour on it. A disabled control
        // leaves no press, though a scroll view around it can still be dragged.
        Behaviour* press = hit.control ? FindPointerHandler(hit.target, &PointerHandler::WantsPress) : nullptr;
        Behaviour* drag = FindPointerHandler(hit.target, &PointerHandler::WantsDrag);
        if (drag && !IsInteractable(*drag)) drag = nullptr;
        // Pressing the focused field itself keeps the focus; any other press, even on empty space,
        // ends it.
        if (focused.Get() && focused.Get() != press) Focus(nullptr);
        Press& p = presses[input.id] =
            Press{Ref<Behaviour>(press), Ref<Behaviour>(drag), input.position, input.position};
        Call(p.press, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(e); });
        Call(p.drag, "OnDragCandidate", [&](PointerHandler& h) { h.OnDragCandidate(e); });
        break;
    }
    case PointerPhase::Move: {
        auto it = presses.find(input.id);
        if (it == presses.end()) break;
        Press& p = it->second;
        e.pressPosition = p.start;
        if (!p.dragging) {
            // Until the pointer has travelled the threshold, movement is ignored and the press can
            // still become a click.
            if (!p.drag.Get() || glm::length(input.position - p.start) < dragThreshold) break;
            p.dragging = true;
            e.delta = {0, 0};
            e.position = p.start;
            Call(p.drag, "OnBeginDrag", [&](PointerHandler& h) { h.OnBeginDrag(e); });
            // A slider takes both press and drag, so it keeps its press while dragged.
            if (p.press.Get() && p.press != p.drag) {
                // The scroll view takes the gesture: the button it began on lets go without a click.
                PointerEvent cancel = e;
                cancel.cancelled = true;
                cancel.position = input.position;
                Call(p.press, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(cancel); });
                p.press = nullptr;
                p.clickable = false;
            }
            e.position = input.position;
            // The first drag covers the whole way from the press. With a threshold of 10, a press
            // at 100 moved to 106 does nothing; at 112 the drag begins at 100 and OnDrag reports
            // 12.
            p.last = p.start;
        }
        e.delta = input.position - p.last;
        p.last = input.position;
        Call(p.drag, "OnDrag", [&](PointerHandler& h) { h.OnDrag(e); });
        break;
    }
    case PointerPhase::Up:
    case PointerPhase::Cancel: {
        auto it = presses.find(input.id);
        if (it == presses.end()) break;
        // Copied and removed before any handler runs, so the release is finished whatever they do.
        Press p = it->second;
        presses.erase(it);
        e.pressPosition = p.start;
        e.delta = input.position - p.last;
        e.cancelled = input.phase == PointerPhase::Cancel;
        if (p.dragging) Call(p.drag, "OnEndDrag", [&](PointerHandler& h) { h.OnEndDrag(e); });
        if (!p.press.Get()) break;
        Call(p.press, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (e.cancelled || !p.clickable) break;
        // Tested again after OnPointerUp: a click needs the release to land on the control that
        // was pressed, so sliding off before letting go cancels it.
        UiHit hit = HitTestLaidOut(input.position);
        if (hit.control && FindPointerHandler(hit.target, &PointerHandler::WantsPress) == p.press.Get())
            Call(p.press, "OnPointerClick", [&](PointerHandler& h) { h.OnPointerClick(e); });
        break;
    }
    }
}

// Called from BeginFrame only once an input system is known to exist.
void UiSystem::RouteEdits() {
    InputSystem* input = InputSystem::Current();
    for (const EditInput& edit : input->Edits()) {
        // Read again for each edit, as the last one may have moved the focus. After an escape that
        // clears it, the frame's remaining edits are dropped.
        Behaviour* f = focused.Get();
        if (!f || !f->IsActiveAndEnabled()) return;
        World::Guard(f, "OnEdit", [&] { dynamic_cast<EditHandler*>(f)->OnEdit(edit); });
    }
}

} // namespace gf

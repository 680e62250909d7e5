/*
 * Projects each car's anchor to the screen and places the overlay bound to it. The components sit
 * on the anchor nodes, not on the overlays, and do nothing until Initialization has given them a
 * car and an element. GameInterfaceFollow puts the element at the car and can hold and fade it
 * near the border; GameInterfaceFollowIndicator shows an arrow only once the car is at or beyond
 * an edge. Screen positions are in pixels, with y growing upwards from the bottom.
 */
#include "session/hud/overlays/GameInterfaceFollow.h"

#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StepInterpolation.h"
#include "engine/scene/ClassOrder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(GameInterfaceFollow);
GF_BEHAVIOUR(GameInterfaceFollowIndicator);
// After the camera rig has taken its place for the frame.
GF_CLASS_ORDER(GameInterfaceFollow, 500);
GF_CLASS_ORDER(GameInterfaceFollowIndicator, 500);

bool OverlayScreenPoint(const Node& car, const Node& anchor, Vec2& pixels, Vec2& screen) {
    Camera* camera = Camera::Main();
    RenderSystem* render = RenderSystem::Current();
    if (!camera || !render) return false;
    screen = render->DrawableSize();
    // The anchor's local position is added without the car's rotation, so the overlay keeps the
    // same world offset while the car turns.
    Vec3 world = StepInterpolation::PositionOf(car) + anchor.localPosition;
    return camera->WorldToScreen(world, screen, pixels);
}

void GameInterfaceFollow::Initialization(Ref<Node> car, Ref<Node> element) {
    gameTransform = car;
    interfaceElement = element;
}

// The rect is the element's extent in pixels relative to its position. On a screen 1000 wide, with
// rect.x -100, width 200 and margin 10, x is held between 110 and 890. Fading depends on the car's
// point, not on the plate: a point 50 pixels outside with a fade of 100 gives alpha 0.5.
OverlayOnScreen GameInterfaceFollow::KeepOnScreen(Vec2 p, Vec2 screen, const Rect& rect, float margin, float fade) {
    // An element too large for the screen makes lo exceed hi, where std::clamp is undefined; it is
    // centred instead.
    auto hold = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
    OverlayOnScreen out;
    out.at.x = hold(p.x, margin - rect.x, screen.x - margin - (rect.x + rect.width));
    out.at.y = hold(p.y, margin - rect.y, screen.y - margin - (rect.y + rect.height));
    float past = std::max({0.0f, -p.x, p.x - screen.x, -p.y, p.y - screen.y});
    out.alpha = fade > 0 ? std::clamp(1 - past / fade, 0.0f, 1.0f) : (past > 0 ? 0.0f : 1.0f);
    return out;
}

void GameInterfaceFollow::LateUpdate() {
    Node* car = gameTransform.Get();
    Node* element = interfaceElement.Get();
    if (!car || !element) return;
    Vec2 p, screen;
    if (!OverlayScreenPoint(*car, node(), p, screen)) return;
    auto* rect = element->Get<RectTransform>();
    auto* fade = edgeFade.Get();
    // Only an element that can fade is held in: one that cannot (the player's marker) would stay on the
    // screen's edge over nothing once its car had left.
    if (!rect || !fade) {
        element->SetPosition(Vec3(p, element->Position().z));
        return;
    }
    Vec2 scale = Vec2(element->LossyScale());
    const Rect& local = rect->LocalRect();
    Rect pixels{local.x * scale.x, local.y * scale.y, local.width * scale.x, local.height * scale.y};
    OverlayOnScreen place = KeepOnScreen(p, screen, pixels, EDGE_MARGIN * scale.x, pixels.width / 2);
    element->SetPosition(Vec3(place.at, element->Position().z));
    fade->alpha = place.alpha;
    if (auto* tip = pointer.Get(); tip && scale.x > 0) {
        // Turned to the car, but never past the plate's slanted ends.
        float reach = std::max(0.0f, local.width / 2 - 24);
        // The pointer covers the distance by which holding moved the plate away from the car. With
        // the car at 950, the plate held at 890 and scale 2, it wants 30 units; a plate 100 units
        // wide allows 26.
        tip->at.x = std::clamp((p.x - place.at.x) / scale.x, -reach, reach);
    }
}

void GameInterfaceFollowIndicator::Initialization(float distance, Ref<Node> car, Ref<Node> element) {
    maxDistance = distance;
    gameTransform = car;
    interfaceElement = element;
}

// An arrow shows once the point is within half an arrow of an edge, up to m screens out. On a 1000
// by 500 screen with a 100-pixel arrow and m = 1, a point at (-200, 250) gives an arrow at (50,
// 250) turned to 270; at (-1200, 250) there is none.
IndicatorPlacement GameInterfaceFollowIndicator::Place(Vec2 p, Vec2 screen, Vec2 arrow, float m) {
    const float W = screen.x, H = screen.y, w = arrow.x, h = arrow.y;
    IndicatorPlacement out;
    float x = p.x, y = p.y, angle = 0;
    int side = 0; // -1 left, 1 right
    if (p.x < w / 2 && p.x > -m * W) {
        side = -1;
        x = w / 2;
        angle = 315 - 90 * p.y / H;
    } else if (p.x > W - w / 2 && p.x < W - w / 2 + m * W) {
        side = 1;
        x = W - w / 2;
        angle = 45 + 90 * p.y / H;
    }
    int band = 0; // -1 bottom, 1 top
    if (p.y < h / 2 && p.y > -m * H) {
        band = -1;
        y = h / 2;
        angle = 90 * x / W - 45;
    } else if (p.y > H - h / 2 && p.y < H - h / 2 + m * H) {
        band = 1;
        y = H - h / 2;
        angle = 225 - 90 * x / W;
    }
    // In a corner both formulas have set an angle; the fixed diagonal replaces them and matches
    // the values they reach at the ends of the edges.
    if (side != 0 && band != 0) angle = band < 0 ? (side < 0 ? 315.0f : 45.0f) : (side < 0 ? 225.0f : 135.0f);
    if (side == 0 && band == 0) return out;
    out.visible = true;
    out.at = {x, y};
    out.angle = angle;
    return out;
}

// Moves positions apart to at least the spacing while staying near where they were. With spacing
// 50 between 0 and 500, 100, 110 and 400 become 80, 130 and 400. Between 0 and 80 the three do not
// fit and land on 0, 40 and 80.
void GameInterfaceFollowIndicator::SpreadAlongEdge(std::vector<float>& at, float spacing, float lo, float hi) {
    const std::size_t n = at.size();
    if (n == 0) return;
    if (n == 1) {
        at[0] = lo > hi ? (lo + hi) / 2 : std::clamp(at[0], lo, hi);
        return;
    }
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    // Stable, so arrows at equal positions keep their input order instead of swapping places.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
    // Piles that touch merge into one, centred on the mean of where its arrows wanted to be.
    struct Pile {
        std::size_t first, count;
        float sum;
    };
    std::vector<Pile> piles;
    auto start = [&](const Pile& p) { return p.sum / float(p.count) - spacing * float(p.count - 1) / 2; };
    for (std::size_t k = 0; k < n; ++k) {
        piles.push_back({k, 1, at[order[k]]});
        // A merged pile is wider and may now touch the one before it, so the check repeats towards
        // the start.
        while (piles.size() > 1) {
            Pile& b = piles.back();
            Pile& a = piles[piles.size() - 2];
            if (start(a) + spacing * float(a.count) <= start(b)) break;
            a.count += b.count;
            a.sum += b.sum;
            piles.pop_back();
        }
    }
    // Then the whole row is slid back within the edge; when there is no room, the arrows share it evenly.
    float span = spacing * float(n - 1);
    float step = span > hi - lo ? (hi - lo) / float(n - 1) : spacing;
    std::vector<float> placed(n);
    for (const Pile& p : piles)
        for (std::size_t j = 0; j < p.count; ++j) placed[p.first + j] = start(p) + spacing * float(j);
    if (step < spacing) {
        for (std::size_t k = 0; k < n; ++k) placed[k] = lo + step * float(k);
    } else {
        float low = lo;
        // The first pass pushes arrows up from lo, the second pushes them down from hi. As the row
        // is known to fit here, the second pass cannot push any below lo.
        for (std::size_t k = 0; k < n; ++k) low = placed[k] = std::max(placed[k], k ? low + step : lo);
        float high = hi;
        for (std::size_t k = n; k-- > 0;) high = placed[k] = std::min(placed[k], k + 1 < n ? high - step : hi);
    }
    for (std::size_t k = 0; k < n; ++k) at[order[k]] = placed[k];
}

void GameInterfaceFollowIndicator::LateUpdate() {
    Node* car = gameTransform.Get();
    Node* element = interfaceElement.Get();
    if (!car || !element) return;
    Vec2 p, screen;
    if (!OverlayScreenPoint(*car, node(), p, screen)) {
        // The element keeps its old position when there is no screen point, so the flag must be
        // cleared: the arrow's picture and the manager's spreading both go by it.
        visible = false;
        return;
    }
    Vec2 size{0, 0};
    if (auto* rect = element->Get<RectTransform>()) size = rect->LocalRect().Size() * Vec2(element->LossyScale());
    IndicatorPlacement place = Place(p, screen, size, maxDistance);
    visible = place.visible;
    if (!visible) return;
    element->SetPosition(Vec3(place.at, element->Position().z));
    element->SetRotation(place.angle);
}

} // namespace gf

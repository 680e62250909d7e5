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
    Vec3 world = StepInterpolation::PositionOf(car) + anchor.localPosition;
    return camera->WorldToScreen(world, screen, pixels);
}

void GameInterfaceFollow::Initialization(Ref<Node> car, Ref<Node> element) {
    gameTransform = car;
    interfaceElement = element;
}

OverlayOnScreen GameInterfaceFollow::KeepOnScreen(Vec2 p, Vec2 screen, const Rect& rect, float margin, float fade) {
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
        tip->at.x = std::clamp((p.x - place.at.x) / scale.x, -reach, reach);
    }
}

void GameInterfaceFollowIndicator::Initialization(float distance, Ref<Node> car, Ref<Node> element) {
    maxDistance = distance;
    gameTransform = car;
    interfaceElement = element;
}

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
    if (side != 0 && band != 0) angle = band < 0 ? (side < 0 ? 315.0f : 45.0f) : (side < 0 ? 225.0f : 135.0f);
    if (side == 0 && band == 0) return out;
    out.visible = true;
    out.at = {x, y};
    out.angle = angle;
    return out;
}

void GameInterfaceFollowIndicator::LateUpdate() {
    Node* car = gameTransform.Get();
    Node* element = interfaceElement.Get();
    if (!car || !element) return;
    Vec2 p, screen;
    if (!OverlayScreenPoint(*car, node(), p, screen)) {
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

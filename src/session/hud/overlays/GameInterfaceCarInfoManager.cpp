/*
 * Creates the overlays from prefabs, ties each one to its car and keeps them in three lists for
 * showing, hiding and removal. The overlays do not move themselves: a follow component on the
 * car's anchor node is given the overlay and places it each frame. LateUpdate comes after that
 * placement, reads where the arrows ended up and shifts only their pictures, so the follow
 * components and this class never write the same position.
 */
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"

#include "core/data/records/PlayerData.h"
#include "race/car/RaceCar.h"
#include "session/hud/overlays/GameInterfaceCarInformation.h"
#include "session/hud/overlays/GameInterfaceFollow.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ClassOrder.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <stdexcept>

namespace gf {

GF_BEHAVIOUR(GameInterfaceCarInfoManager);
// After the arrows' own placement.
GF_CLASS_ORDER(GameInterfaceCarInfoManager, 510);

void GameInterfaceCarInfoManager::Awake() {
    data = this;
}

void GameInterfaceCarInfoManager::OnDestroy() {
    if (data == this) data = nullptr;
}

void GameInterfaceCarInfoManager::LateUpdate() {
    RenderSystem* render = RenderSystem::Current();
    if (!render) return;
    const Vec2 screen = render->DrawableSize();
    // Each arrow overlay keeps the place its anchor gives it; only its picture moves aside. Left, right,
    // bottom, top; an arrow in a corner counts with its side.
    std::vector<GameInterfaceIndicator*> edges[4];
    // The spreading below works with one size and scale, those of the last visible arrow, so it
    // counts on arrows that share them.
    Vec2 size{0, 0};
    float scale = 1;
    for (auto& indicator : interfaceIndicators) {
        if (!indicator) continue;
        // Cleared before any of the skips below, so an arrow that is not spread this frame does
        // not keep an old shift.
        if (auto* picture = indicator->arrow.Get())
            if (auto* rect = picture->Get<RectTransform>()) rect->at = {0, 0};
        if (!indicator->node().ActiveInHierarchy()) continue;
        auto* follow = indicator->positionObj.Get();
        // A follow that is off or not visible has not placed its arrow this frame, so the position
        // would be stale.
        if (!follow || !follow->IsActiveAndEnabled() || !follow->IsVisible()) continue;
        Node& element = indicator->node();
        scale = element.LossyScale().x;
        if (auto* rect = element.Get<RectTransform>()) size = rect->LocalRect().Size() * Vec2(element.LossyScale());
        Vec3 at = element.Position();
        // The follow puts an arrow's centre half its size from the edge. Half a pixel of tolerance
        // absorbs float error when that position is read back.
        auto near = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
        if (near(at.x, size.x / 2))
            edges[0].push_back(indicator.Get());
        else if (near(at.x, screen.x - size.x / 2))
            edges[1].push_back(indicator.Get());
        else if (near(at.y, size.y / 2))
            edges[2].push_back(indicator.Get());
        else if (near(at.y, screen.y - size.y / 2))
            edges[3].push_back(indicator.Get());
    }
    // The final step divides by the scale. With no visible arrow it is still 1 and the edges are
    // simply empty.
    if (scale <= 0) return;
    // On the sides the arrows keep between the gauges (and the pause button) above and the controls below,
    // which would hide them.
    for (int e = 0; e < 4; ++e) {
        if (edges[e].empty()) continue;
        const bool sides = e < 2;
        const float arrow = sides ? size.y : size.x, length = sides ? screen.y : screen.x;
        // Canvas units become pixels here. At scale 2 the bands are 256 and 272 pixels; on a
        // screen 1080 high with arrows 100 high, the centres may then lie between 306 and 758.
        const float below = sides ? SIDE_KEEP_BELOW * scale : 0, above = sides ? SIDE_KEEP_ABOVE * scale : 0;
        std::vector<float> along;
        for (auto* indicator : edges[e])
            along.push_back(sides ? indicator->node().Position().y : indicator->node().Position().x);
        // Nine tenths of an arrow as spacing lets neighbours overlap slightly. Results come back
        // in the order they went in, so along[i] still belongs to edges[e][i].
        GameInterfaceFollowIndicator::SpreadAlongEdge(along, arrow * 0.9f, below + arrow / 2,
                                                      length - above - arrow / 2);
        for (std::size_t i = 0; i < along.size(); ++i) {
            Node& element = edges[e][i]->node();
            auto* picture = edges[e][i]->arrow.Get();
            auto* rect = picture ? picture->Get<RectTransform>() : nullptr;
            if (!rect) continue;
            Vec3 at = element.Position();
            float shift = along[i] - (sides ? at.y : at.x);
            Vec2 offset = sides ? Vec2(0, shift) : Vec2(shift, 0);
            // Into the overlay's own frame, which is turned with the arrow.
            float turn = element.Rotation() * Deg2Rad;
            float c = std::cos(turn), s = std::sin(turn);
            // Turns the screen offset back by the overlay's rotation, then from pixels into canvas
            // units. With a turn of 90 degrees, a scale of 2 and an offset of (0, 40), the picture
            // moves by (20, 0) in its own frame, which appears as 40 pixels upwards.
            rect->at = Vec2(offset.x * c + offset.y * s, -offset.x * s + offset.y * c) / scale;
        }
    }
}

// Instantiates the prefab as a child of the manager and returns its overlay component. A prefab
// lacking that component is destroyed before the throw, so it does not linger as a child that no
// list knows.
template <class T>
T* GameInterfaceCarInfoManager::Create(const std::string& prefab) {
    Node& overlay = Content::Get().Instantiate(prefab, node());
    T* info = overlay.Get<T>();
    if (!info) {
        Destroy(overlay);
        throw std::invalid_argument("the overlay template " + prefab + " has no " + typeid(T).name());
    }
    return info;
}

// Reuses a follow component already on the anchor. Adding a second one would leave two of them
// placing overlays from the same node; reuse means an anchor drives only the overlay it was given
// last.
template <class T>
static T& Anchor(Node& anchor) {
    if (auto* existing = anchor.Get<T>()) return *existing;
    return anchor.Add<T>();
}

void GameInterfaceCarInfoManager::AddCarInformation(Ref<Node> car, const PlayerData& player,
                                                    RaceCarConfigurationsInterfacePosition& positions,
                                                    RaceCarStatusShield& shieldStatus) {
    // The player record must have its car set, and AddNameShield needs its user as well: both are
    // dereferenced without a check.
    AddIndicator(car, positions.indicator, player.car->isBoss);
    AddNameShield(car, player, positions.informationShield, shieldStatus);
}

void GameInterfaceCarInfoManager::AddMainCarInformation(Ref<Node> car,
                                                        RaceCarConfigurationsInterfacePosition& positions) {
    AddMainIndicator(car, positions.informationShield);
}

void GameInterfaceCarInfoManager::AddIndicator(Ref<Node> car, Ref<Node> anchor, bool isBoss) {
    auto* indicator = Create<GameInterfaceIndicator>(isBoss ? bossIndicatorPrefab : indicatorPrefab);
    // SetInfo leaves the overlay switched off until ShowIndicators turns it on. Without an anchor,
    // positionObj stays empty and the arrow's picture stays hidden even then.
    indicator->SetInfo(showedTime, car);
    if (Node* a = anchor.Get()) {
        auto& follow = Anchor<GameInterfaceFollowIndicator>(*a);
        follow.Initialization(indicatorDistance, car, Ref<Node>(&indicator->node()));
        indicator->positionObj = &follow;
    }
    interfaceIndicators.push_back(indicator);
}

void GameInterfaceCarInfoManager::AddNameShield(Ref<Node> car, const PlayerData& player, Ref<Node> anchor,
                                                RaceCarStatusShield& shieldStatus) {
    auto* plate = Create<GameInterfaceNameShield>(player.car->isBoss ? bossNameShieldPrefab : nameShieldPrefab);
    plate->SetInfo(showedTime, car);
    // The plate keeps a pointer to this shield record, so the record must outlive the plate.
    plate->SetStatus(shieldStatus, player.user->username);
    if (Node* body = car.Get())
        if (auto* raceCar = body->GetInParent<RaceCar>()) plate->SetLevel(raceCar->LabelLevel());
    if (Node* a = anchor.Get()) {
        auto& follow = Anchor<GameInterfaceFollow>(*a);
        follow.Initialization(car, Ref<Node>(&plate->node()));
        // Handing over the fade group is what makes the follow hold the plate inside the screen;
        // the player's marker gets none and leaves with its car.
        follow.edgeFade = plate->edgeFade;
        follow.pointer = plate->pointer;
    }
    interfaceNameShields.push_back(plate);
}

void GameInterfaceCarInfoManager::AddMainIndicator(Ref<Node> car, Ref<Node> anchor) {
    auto* marker = Create<GameInterfaceMainIndicator>(mainIndicatorPrefab);
    marker->SetInfo(showedTime, car);
    if (Node* a = anchor.Get()) Anchor<GameInterfaceFollow>(*a).Initialization(car, Ref<Node>(&marker->node()));
    interfaceMainIndicators.push_back(marker);
}

template <class T>
static void RemoveElement(std::vector<Ref<T>>& list, Node* car) {
    // Runs from the back so that erasing does not shift entries still to be visited. Entries whose
    // overlay is already gone are dropped along the way, whichever car was asked for.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        T* info = list[std::size_t(i)].Get();
        if (info && info->GetCar() != car) continue;
        if (info) Behaviour::Destroy(info->node());
        list.erase(list.begin() + i);
    }
}

template <class T>
static void RemoveAllElements(std::vector<Ref<T>>& list) {
    for (auto& info : list)
        if (info) Behaviour::Destroy(info->node());
    list.clear();
}

void GameInterfaceCarInfoManager::RemoveCar(Node* car) {
    RemoveElement(interfaceIndicators, car);
    RemoveElement(interfaceNameShields, car);
}

void GameInterfaceCarInfoManager::RemoveCars() {
    RemoveAllElements(interfaceIndicators);
    RemoveAllElements(interfaceNameShields);
}

void GameInterfaceCarInfoManager::ShowCarInfo(Node* car, bool active) {
    for (auto& plate : interfaceNameShields)
        if (plate && plate->GetCar() == car) {
            plate->SetAnimation(active);
            return;
        }
}

void GameInterfaceCarInfoManager::ShowMainCarIndicator(bool active, Node* car) {
    for (auto& marker : interfaceMainIndicators) {
        if (!marker) continue;
        if (!car) {
            marker->SetAnimation(active);
        } else if (marker->GetCar() == car) {
            marker->SetAnimation(active);
            return;
        }
    }
}

void GameInterfaceCarInfoManager::ShowCarsInfo(bool active) {
    for (auto& plate : interfaceNameShields)
        if (plate) plate->SetAnimation(active);
}

void GameInterfaceCarInfoManager::ShowIndicators(bool status) {
    for (auto& indicator : interfaceIndicators)
        if (indicator) indicator->SetActive(status);
}

// Hiding switches only the parent node and leaves each overlay's own state alone. Showing
// overrides those states: a plate hidden through ShowCarInfo returns, and so do arrows still off
// since SetInfo.
void GameInterfaceCarInfoManager::ShowAllCarInfos(bool status) {
    node().SetActive(status);
    if (!status) return;
    ShowCarsInfo(true);
    ShowIndicators(true);
}

} // namespace gf

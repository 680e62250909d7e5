#include "session/hud/overlays/GameInterfaceCarInfoManager.h"

#include "core/data/records/PlayerData.h"
#include "race/car/RaceCar.h"
#include "session/hud/overlays/GameInterfaceCarInformation.h"
#include "session/hud/overlays/GameInterfaceFollow.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"

#include <stdexcept>

namespace gf {

GF_BEHAVIOUR(GameInterfaceCarInfoManager);

void GameInterfaceCarInfoManager::Awake() {
    data = this;
}

void GameInterfaceCarInfoManager::OnDestroy() {
    if (data == this) data = nullptr;
}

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

template <class T>
static T& Anchor(Node& anchor) {
    if (auto* existing = anchor.Get<T>()) return *existing;
    return anchor.Add<T>();
}

void GameInterfaceCarInfoManager::AddCarInformation(Ref<Node> car, const PlayerData& player,
                                                    RaceCarConfigurationsInterfacePosition& positions,
                                                    RaceCarStatusShield& shieldStatus) {
    AddIndicator(car, positions.indicator, player.car->isBoss);
    AddNameShield(car, player, positions.informationShield, shieldStatus);
}

void GameInterfaceCarInfoManager::AddMainCarInformation(Ref<Node> car,
                                                        RaceCarConfigurationsInterfacePosition& positions) {
    AddMainIndicator(car, positions.informationShield);
}

void GameInterfaceCarInfoManager::AddIndicator(Ref<Node> car, Ref<Node> anchor, bool isBoss) {
    auto* indicator = Create<GameInterfaceIndicator>(isBoss ? bossIndicatorPrefab : indicatorPrefab);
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
    plate->SetStatus(shieldStatus, player.user->username);
    if (Node* body = car.Get())
        if (auto* raceCar = body->GetInParent<RaceCar>()) plate->SetLevel(raceCar->LabelLevel());
    if (Node* a = anchor.Get()) {
        auto& follow = Anchor<GameInterfaceFollow>(*a);
        follow.Initialization(car, Ref<Node>(&plate->node()));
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

void GameInterfaceCarInfoManager::ShowAllCarInfos(bool status) {
    node().SetActive(status);
    if (!status) return;
    ShowCarsInfo(true);
    ShowIndicators(true);
}

} // namespace gf

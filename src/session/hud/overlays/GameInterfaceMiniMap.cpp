/*
 * Turns each car's x position into a share of the track, then compares those shares to rank the
 * player. AddCars has to run first: it creates the markers and picks out the player's, without
 * which the map's Update does nothing. From then on each marker moves itself every frame, and the
 * map counts the markers level with or ahead of the player's. Cars taken off by RemoveCar go on
 * counting through startPos if they finished.
 */
#include "session/hud/overlays/GameInterfaceMiniMap.h"

#include "core/ui/Badges.h"
#include "menus/ranking/MenuRankingPlayerItem.h"
#include "race/car/RaceCar.h"
#include "session/hud/announcer/GameInterfaceActionText.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/scene/ClassOrder.h"

#include <cmath>
#include <stdexcept>

namespace gf {

GF_BEHAVIOUR(GameInterfaceMiniMapPosition);
GF_BEHAVIOUR(GameInterfaceMiniMap);
// The markers move before the map reads them.
GF_CLASS_ORDER(GameInterfaceMiniMapPosition, -10);

// --- Marker ---

void GameInterfaceMiniMapPosition::SetInfo(Ref<Node> carBody, float startX, float length, float min, float max) {
    car = carBody;
    start = startX;
    distance = length;
    minPos = min;
    distancePos = max - min;
}

void GameInterfaceMiniMapPosition::SetPosition(int position) {
    if (auto* label = positionLocalizeStringEvent.Get()) MenuRankingPlayerItem::UpdatePosition(*label, position, 2);
}

void GameInterfaceMiniMapPosition::Update() {
    Node* body = car.Get();
    if (!body) return;
    // The share is capped at the finish but not at the start, so a car behind the line sits left
    // of minPos. With start 10, distance 200 and the car at 110 it is 0.5; a range of 20 to 420
    // then puts the marker at 220.
    percetage = std::min((body->Position().x - start) / distance, 1.0f);
    if (auto* rect = node().Get<RectTransform>()) rect->at.x = minPos + percetage * distancePos;
}

std::string GameInterfaceMiniMapPosition::GetPositionAbbr(int pos, int option) {
    int lastTwo = pos % 100, last = pos % 10;
    std::string key;
    // The teens are tested on the last two digits, so 12 and 112 take "position-others" while 22
    // takes "position-2".
    if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13 || last < 1 || last > 3)
        key = "position-others";
    else
        key = "position-" + std::to_string(last);
    if (option >= 2) key += "-" + std::to_string(option);
    return key;
}

std::string GameInterfaceMiniMapPosition::GetPositionAbbrEn(int pos) {
    return PlayerBadge::OrdinalSuffix(pos);
}

// --- Map ---

void GameInterfaceMiniMap::Awake() {
    data = this;
}

void GameInterfaceMiniMap::OnDestroy() {
    // Another map may have taken over `data` by now, and its reference must survive this one's
    // end.
    if (data == this) data = nullptr;
}

void GameInterfaceMiniMap::AddCars(const std::vector<Ref<Node>>& raceCars, float startX, float endX) {
    RectTransform* line = mapLine.Get();
    if (!line) return;
    // The width is read once, here, so the markers keep this range even if the line is resized
    // later.
    float w = line->LocalRect().width;
    for (auto& slot : raceCars) {
        Node* root = slot.Get();
        RaceCar* raceCar = root ? root->Get<RaceCar>() : nullptr;
        if (!raceCar || !raceCar->Car()) continue;
        const std::string& prefab = raceCar->IsMain()                                     ? mainPositionPrefab
                                    : raceCar->Player() && raceCar->Player()->car->isBoss ? bossPositionPrefab
                                                                                          : enemyPositionPrefab;
        Node& markerNode = Content::Get().Instantiate(prefab, line->node());
        auto* marker = markerNode.Get<GameInterfaceMiniMapPosition>();
        if (!marker) {
            // The marker is already a child of the line, so it is removed before the throw.
            Destroy(markerNode);
            throw std::invalid_argument("the marker template " + prefab + " has no GameInterfaceMiniMapPosition");
        }
        marker->SetInfo(raceCar->Car(), startX, endX - startX, startSpace, w - endSpace);
        positions.push_back(marker);
        if (raceCar->IsMain()) mainPosition = marker;
    }
    // The player's marker draws over the others.
    if (mainPosition) mainPosition->node().SetSiblingIndex(int(positions.size()) - 1);
}

void GameInterfaceMiniMap::RemoveCar(Node* car, bool isFinished) {
    // Runs backwards so that an erase does not shift the entries still to be visited. Entries
    // whose marker is already gone are dropped on the way.
    for (int i = int(positions.size()) - 1; i >= 0; --i) {
        GameInterfaceMiniMapPosition* marker = positions[std::size_t(i)].Get();
        if (marker && marker->GetCar() != car) continue;
        if (marker) Destroy(marker->node());
        positions.erase(positions.begin() + i);
    }
    if (isFinished) ++startPos;
}

void GameInterfaceMiniMap::Update() {
    if (finished) return;
    GameInterfaceMiniMapPosition* main = mainPosition.Get();
    if (!main) return;
    float mine = main->GetPercetage();
    // The player's own marker passes the >= test too, which makes the first place 1. With one car
    // finished and gone and one other ahead, the rank is 1 + 2 = 3.
    int rank = startPos;
    for (auto& marker : positions)
        if (marker && marker->GetPercetage() >= mine) ++rank;
    // The label only changes with the place; the language it is written in redraws it by itself.
    if (rank != lastPosition) {
        main->SetPosition(rank);
        // lastPosition is 0 until the first ranking, which therefore sets off no shout.
        if (auto* shout = GameInterfaceActionText::data.Get(); shout && lastPosition > 0) {
            if (rank > lastPosition)
                shout->LostPosition();
            else
                shout->Overtaking();
        }
    }
    lastPosition = rank;
    // The exact comparison holds because the marker caps its share at 1.0f. The label below still
    // gets its 100% in this frame; after it, place and percentage stay frozen.
    if (mine == 1) finished = true;
    if (auto* label = percentageText.Get())
        label->SetText(std::to_string(RoundToInt(std::max(mine, 0.0f) * 100)) + "%");
}

} // namespace gf

/*
 * Shows the waiting list before the race and fills a row for each car that arrives. StartWaiting
 * decides from the race data whether the panel appears and plays it in; AllPlayersReady plays it
 * out and destroys the node. Meanwhile Update matches cars to rows, calling Setup and then
 * LoadPlayer on a row.
 */
#include "session/hud/intro/GameInterfaceWaiting.h"

#include "core/ui/AnimatorUtilities.h"
#include "race/car/RaceCar.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(GameInterfaceWaitingItem);
GF_BEHAVIOUR(GameInterfaceWaiting);

void GameInterfaceWaitingItem::Setup(const std::string& name, int level, Sprite avatar) {
    if (nameText) nameText->SetText(name);
    if (levelText) levelText->SetText(std::to_string(level));
    if (avatarObj) {
        // A car without a drawn avatar keeps the slot empty rather than showing a blank plate.
        avatarObj->node().SetActive(bool(avatar));
        avatarObj->sprite = avatar;
    }
}

void GameInterfaceWaitingItem::LoadPlayer() {
    if (loadObj) loadObj->SetActive(false);
    if (powerObj) powerObj->SetActive(true);
    loaded = true;
}

void GameInterfaceWaiting::Awake() {
    data = this;
}

void GameInterfaceWaiting::OnDestroy() {
    if (data == this) data = nullptr;
}

Task<> GameInterfaceWaiting::StartWaiting() {
    Ref<GameInterfaceWaiting> self = this;
    const RaceData* info = RaceGameLocal::CurrentRaceInfo();
    // Stored because AllPlayersReady reads it to know whether there is a panel to close; without
    // race info it is false.
    showWaitingForPlayers = info && info->showWaitingForPlayers;
    if (!showWaitingForPlayers) co_return;
    AnimatorUtilities::AnimateElement(GAME_WAITING_FOR_PLAYERS_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(GAME_WAITING_FOR_PLAYERS_TAG);
}

Task<> GameInterfaceWaiting::AllPlayersReady() {
    Ref<GameInterfaceWaiting> self = this;
    if (showWaitingForPlayers) {
        co_await Seconds(timeToClose);
        if (!self) co_return;
        AnimatorUtilities::AnimateElement(GAME_WAITING_FOR_PLAYERS_TAG, false);
        co_await AnimatorUtilities::WaitForDOTweenAnimation(GAME_WAITING_FOR_PLAYERS_TAG);
        if (!self) co_return;
    }
    // Reached at once when the panel was not shown.
    Destroy(node());
}

void GameInterfaceWaiting::Update() {
    UpdatePlayers();
}

void GameInterfaceWaiting::UpdatePlayers() {
    if (!RaceGame::race || !playerContainer) return;
    const auto& cars = RaceGame::race->raceCars;
    const auto& rows = playerContainer->Children();
    // Car k belongs to row k, up to the end of the shorter list: 6 cars and 4 rows fill 4.
    for (std::size_t k = 0; k < cars.size() && k < rows.size(); ++k) {
        Node* object = cars[k].Get();
        auto* car = object ? object->Get<RaceCar>() : nullptr;
        auto* row = rows[k]->Get<GameInterfaceWaitingItem>();
        // A row is filled once. A slot whose car is not there yet is tried again on the next
        // frame.
        if (!car || !row || row->IsLoaded()) continue;
        row->Setup(car->Player()->user->username, car->LabelLevel(), car->settings.avatar);
        row->LoadPlayer();
    }
}

} // namespace gf

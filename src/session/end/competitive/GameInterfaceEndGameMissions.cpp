/*
 * Turns the missions of the race result into a list of cards, then opens, holds and closes the
 * pop-up that carries them. SetSettings stores the data and arms the step machine; the next Update
 * builds the rows and later ones wait on the pop-up's animation, the timer or a tap. With no row
 * to show, the sequence jumps straight to Finished and the pop-up stays shut. HasMissions keeps
 * the outcome for the tab menu.
 */
#include "session/end/competitive/GameInterfaceEndGameMissions.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/InputUtilities.h"
#include "menus/missions/MenuMissionsItem.h"
#include "session/flow/RaceGameLocal.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGameMissions);

namespace {

// With no local game object the race does not count as stand-alone.
bool StandAlone() {
    return RaceGameLocal::local && RaceGameLocal::local->isOnlyLocal;
}

} // namespace

void GameInterfaceEndGameMissions::SetSettings(std::vector<SettingsDataMission> catalogue, UserDataMissions updated) {
    missions = std::move(catalogue);
    missiosnUpdated = std::move(updated);
    step = EndGameMissionsSteps::Container;
}

void GameInterfaceEndGameMissions::ShowContainer(bool shown) {
    AnimatorUtilities::AnimateElement(END_GAME_MISSIONS_TAG, shown);
}

void GameInterfaceEndGameMissions::BuildRows() {
    int rows = 0;
    for (const auto& entry : missiosnUpdated.current) {
        auto mission = std::find_if(missions.begin(), missions.end(), [&](auto& m) { return m.id == entry.id; });
        // A mission the catalogue does not know has no settings to fill a card with.
        if (mission == missions.end()) continue;
        const auto& rescuedNow = missiosnUpdated.rescued;
        // A mission claimed before this race has nothing new to show.
        bool rewardedHere = std::find(rescuedNow.begin(), rescuedNow.end(), entry.id) != rescuedNow.end();
        if (entry.rescued && !rewardedHere) continue;
        if (!missionsPool || !missionsPool->IsAvailable()) break;
        auto* card = dynamic_cast<MenuMissionsItem*>(missionsPool->getObject());
        if (!card) continue;
        // Rows grow downwards from the top margin: with the default sizes they sit at -8, -120,
        // -232. Skipped missions leave no gap, since rows counts cards and not entries.
        if (auto* rect = card->node().Get<RectTransform>()) rect->at.y = -(START_SIZE + ITEM_SIZE * float(rows));
        // The stored progress is where the card starts counting, so it has to be read before
        // UpdateUserMissions below overwrites it. A stand-alone race counts from 0 and stores
        // nothing.
        int startCurrent =
            StandAlone() || !DataController::data ? 0 : DataController::data->GetUserMissionValue(entry.id);
        card->Setup(*mission, entry.current, entry.rescued, startCurrent, 1.0f);
        cards.push_back(card);
        ++rows;
    }
    // Three rows at the default sizes give 3 * 112 + 8 + 8 = 352.
    if (scrollContant) scrollContant->size.y = std::fabs(ITEM_SIZE * float(rows) + START_SIZE + END_SIZE);
    AnimatorUtilities::AnimateElement(GEAR_PASS_MISSIONS_ITEM_TAG, true);
    if (!StandAlone() && DataController::data) DataController::data->UpdateUserMissions(missiosnUpdated);
    hasMissions = rows > 0;
    if (hasMissions)
        ShowContainer(true);
    else
        step = EndGameMissionsSteps::Finished;
}

void GameInterfaceEndGameMissions::Update() {
    // The click is read once per frame, so one tap moves the sequence on by at most one step.
    bool tap = step != EndGameMissionsSteps::None && InputUtilities::DetectClick();
    switch (step) {
    case EndGameMissionsSteps::None:
    case EndGameMissionsSteps::Finished:
        break;
    case EndGameMissionsSteps::Container:
        // The step is set before the call because BuildRows may replace it with Finished; the
        // other order would undo that.
        step = EndGameMissionsSteps::Missions;
        BuildRows();
        break;
    case EndGameMissionsSteps::Missions:
        if (tap || AnimatorUtilities::DOTweenAnimationIsComplete(END_GAME_MISSIONS_TAG)) {
            step = EndGameMissionsSteps::WaitComplete;
            waitingTime = 0;
        }
        break;
    case EndGameMissionsSteps::WaitComplete:
        waitingTime += Time::DeltaTime();
        if (tap || waitingTime > waitingSeconds) {
            step = EndGameMissionsSteps::Close;
            ShowContainer(false);
        }
        break;
    case EndGameMissionsSteps::Close:
        if (tap || AnimatorUtilities::DOTweenAnimationIsOff(END_GAME_MISSIONS_TAG))
            step = EndGameMissionsSteps::Finished;
        break;
    }
}

} // namespace gf

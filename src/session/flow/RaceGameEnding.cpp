/*
 * Closes a race in steps driven by Update: it waits for raceFinished, has the race interface taken
 * down, then opens the end screen of the race's mode. RemoveElements and the result report run as
 * tasks beside it. GameInterface::data links the two sides: once it is null, Update knows the
 * teardown is over. Positions are sorted and cars braked in every step, because cars may still be
 * moving while the end screens show.
 */
#include "session/flow/RaceGameEnding.h"

#include "core/audio/SoundtrackManager.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/presentation/PresentationUtilities.h"
#include "race/car/RaceCar.h"
#include "session/camera/RaceGameCamera.h"
#include "session/end/story/GameInterfaceEndGameStory.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameEndingSoundsEffects.h"
#include "session/flow/RaceGameLocal.h"
#include "session/flow/RaceGameProgress.h"
#include "session/hud/GameInterface.h"
#include "session/hud/announcer/GameInterfaceActionText.h"
#include "session/hud/overlays/GameInterfaceCarInfoManager.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(RaceGameEnding);

void RaceGameEnding::Awake() {
    data = this;
}

void RaceGameEnding::OnDestroy() {
    if (data == this) data = nullptr;
}

// Points into the statistics vector, so use the result at once and don't keep it across a wait,
// when the list may change. Null also when the main player's index lies outside the list.
RaceGameStatisticsCar* RaceGameEnding::GetmainStatisticsCar() {
    if (!RaceGameProgress::data) return nullptr;
    int i = RaceGameProgress::data->GetMainPlayer();
    auto& cars = RaceGameProgress::data->statistics.cars;
    return i >= 0 && i < int(cars.size()) ? &cars[std::size_t(i)] : nullptr;
}

void RaceGameEnding::BrakeCars() {
    if (!RaceGameProgress::data || !RaceGame::race) return;
    const auto& cars = RaceGameProgress::data->statistics.cars;
    const auto& grid = RaceGame::race->raceCars;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        // i is the place in the finishing order and index the grid slot; the stop point follows
        // the first, the car lookup the second.
        int slot = cars[i].index;
        Node* object = slot >= 0 && slot < int(grid.size()) ? grid[std::size_t(slot)].Get() : nullptr;
        RaceCar* car = object ? object->Get<RaceCar>() : nullptr;
        if (!car || !car->IsLocal()) continue;
        // With the line at x = 500 and the default distances, the first car stops at 530, the
        // second at 538 and the third at 546.
        float stop = StopPoint(int(i) + 1);
        float speed = car->MotorSpeed();
        if (!car->Car()) continue;
        // Up to its stop point a car brakes only above maxSpeed * 10.5, which is 126 with the
        // default 12, so it can still roll there. Beyond the point it brakes for as long as it
        // moves forward.
        if (car->Car()->Position().x <= stop)
            car->MotorBraking(speed > float(maxSpeed) * 10.5f);
        else if (speed > 0)
            car->MotorBraking(true);
    }
}

void RaceGameEnding::Update() {
    if (!RaceGame::race) return;
    // Has to come before BrakeCars, which takes the order of the list as the finishing order.
    if (RaceGameProgress::data) RaceGameProgress::data->SortPositions();
    BrakeCars();
    switch (step) {
    case RaceGameEndingSteps::None:
        if (!RaceGame::race->raceFinished) break;
        if (SoundtrackManager::soundtrack) SoundtrackManager::soundtrack->StopMusic();
        StartTask(RemoveElements());
        // Set at once, while the task still runs, so that the next frame doesn't start a second
        // one.
        step = RaceGameEndingSteps::RaceResult;
        break;
    case RaceGameEndingSteps::RaceResult:
        // Holds the end screen back until RemoveElements has destroyed the interface. A scene
        // without one passes on the first check.
        if (GameInterface::data) break;
        StarEndGame();
        step = RaceGameEndingSteps::Podium;
        break;
    case RaceGameEndingSteps::Podium:
        break;
    }
}

void RaceGameEnding::StarEndGame() {
    if (!RaceGame::race) return;
    if (RaceGame::race->GameMode == MatchmakingGameMode::RaceStory) {
        if (GameInterfaceEndGameStory::data) GameInterfaceEndGameStory::data->StarEndGame();
        return;
    }
    bool league = RaceGameLocal::CurrentCompetitiveType() == CompetitiveType::League;
    if (auto* screen = (league ? competitiveLeagueScript : competitiveTrophyScript).Get()) screen->StarEndGame();
}

void RaceGameEnding::UpdateCarAfterRace() {
    if (RaceGame::race && RaceGame::race->GameMode == MatchmakingGameMode::RaceStory && GameInterfaceEndGameStory::data)
        GameInterfaceEndGameStory::data->UpdateCarAfterRace();
}

Task<> RaceGameEnding::RemoveElements() {
    RaceGameStatisticsCar* main = GetmainStatisticsCar();
    if (GameInterface::data) GameInterface::data->ActiveEndRaceInterface();
    // A player who was beaten to the line in a story race gets no finish camera or celebration,
    // but the interface is still removed below.
    if (main && main->finished) {
        if (RaceGameCamera::data) RaceGameCamera::data->Finished();
        if (main->position == 1) UpdateCarAfterRace();
        if (RaceGameEndingSoundsEffects::data) RaceGameEndingSoundsEffects::data->Play(*main);
    }
    if (GameInterface::data) GameInterface::data->StartTask(GameInterface::data->RemoveControllers());
    if (auto* overlays = GameInterfaceCarInfoManager::data.Get()) overlays->RemoveCars();
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    // A stand-alone race ignores any matchmaking mode and uses the local delay of 2 seconds.
    auto* mode = matchmaking && !RaceGameLocal::StandAlone() ? matchmaking->CurrentGameMode : nullptr;
    co_await Seconds(mode ? mode->SecondsToShow : LOCAL_SECONDS_TO_SHOW);
    // Started but not awaited: the interface goes one step later, whether or not the report has
    // ended.
    StartTask(SendRaceFinishedStatistics());
    co_await NextStep();
    if (GameInterface::data) GameInterface::data->DestroyInterface();
}

Task<> RaceGameEnding::SendRaceFinishedStatistics() {
    RaceGameStatisticsCar* main = GetmainStatisticsCar();
    bool standAlone = RaceGameLocal::StandAlone();
    if (!main) {
        if (!standAlone) PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
        co_return;
    }
    // Comes before the stand-alone exit, so a local race shows the final position too, though it
    // reports nothing.
    if (main->finished && GameInterfaceActionText::data) GameInterfaceActionText::data->EndGamePosition(main->position);
    if (standAlone) co_return;
    // A race left for a restart is no longer the mode's: its finish must not pass for the new one's.
    auto* race = RaceGame::race.Get();
    if (!race || race->node().GetScene() != node().GetScene()) co_return;
    // The report runs on the persistent matchmaking object: a system screen that tears this scene down
    // must not end it halfway. The end screens wait for the mode's status.
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    if (!matchmaking) co_return;
    // A competitive mode is given the position itself, a story mode only whether it was first:
    // third place is passed as 3 to one and as false to the other. An unfinished main car is
    // reported as well.
    if (auto* competitive = PhotonMatchmaking::CurrentCompetitive())
        matchmaking->StartTask(competitive->FinishRace(main->position, main->statistics));
    else if (auto* story = PhotonMatchmaking::CurrentStory())
        matchmaking->StartTask(story->FinishRace(main->position == 1, main->statistics));
}

} // namespace gf

/*
 * Fills the podium boxes from the race's result rows and animates them one at a time. Each Update
 * first refreshes the boxes that have a row to show, then advances the box in turn, so times keep
 * up while the sequence waits for cars still racing. The player's box goes first when the place is
 * known, and the others follow from first place down. canContinue is separate from the sequence's
 * end: it may be set while boxes are still to come, and it stays set.
 */
#include "session/end/competitive/GameInterfaceEndGamePodium.h"

#include "core/audio/AudioUtilities.h"
#include "core/ui/InputUtilities.h"
#include "session/end/competitive/PlayerNameText.h"
#include "session/flow/RaceGame.h"
#include "session/flow/RaceGameProgress.h"

#include "engine/content/Registry.h"
#include "engine/time/Time.h"

#include <cmath>
#include <cstdio>

namespace gf {

GF_BEHAVIOUR(GameInterfaceEndGamePodiumBox);
GF_BEHAVIOUR(GameInterfaceEndGamePodium);

Animator* GameInterfaceEndGamePodiumBox::BoxAnimator() {
    return animator ? animator.Get() : node().Get<Animator>();
}

void GameInterfaceEndGamePodiumBox::PlaySound(bool player) {
    AudioUtilities::PlayAudio(&node(), player ? playerClip : AudioClip{});
}

void GameInterfaceEndGamePodiumBox::Show(const RaceGameStatisticsCar& row) {
    // The grid slot names the car; a name can repeat between players.
    std::string car = std::to_string(row.index);
    // shownCar starts empty, so the first row with a player gets in. After that, name and avatar
    // are redone only when another car takes this place.
    if (car != shownCar && row.player) {
        shownCar = car;
        if (nameMesh) {
            nameMesh->literal = true;
            nameMesh->SetText(PlayerNameText::Shorten(row.player->user->username));
        }
        if (avatar && RaceGame::race) {
            avatar->sprite = RaceGame::race->GetAvatar(*row.player, true);
            avatar->node().SetActive(bool(avatar->sprite));
        }
    }
    // A race time of exactly 0 marks a player without a result; the time's parent node is then
    // hidden.
    bool disconnected = row.statistics.raceTime == 0;
    std::string time = disconnected ? "Disconnected" : GameInterfaceEndGamePodium::FormatTime(row.statistics.raceTime);
    if (disconnectedObject) disconnectedObject->SetActive(disconnected);
    if (timeMesh) {
        if (Node* parent = timeMesh->node().Parent()) parent->SetActive(!disconnected);
        if (time != shownTime) {
            shownTime = time;
            timeMesh->SetText(time);
        }
    }
}

void GameInterfaceEndGamePodium::Awake() {
    // Child order is place order: the first child with a box becomes place 0.
    for (const auto& child : node().Children())
        if (auto* box = child->Get<GameInterfaceEndGamePodiumBox>()) podiums.push_back(box);
}

std::string GameInterfaceEndGamePodium::FormatTime(float seconds) {
    // Rounds to whole milliseconds before splitting, so the parts carry correctly: 59.9996 becomes
    // 60000 ms and shows 01:00.000. Negative times show as zero, and minutes wrap at 60.
    long long ms = std::llround(double(std::max(seconds, 0.0f)) * 1000.0);
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld.%03lld", ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    return text;
}

int GameInterfaceEndGamePodium::ShownCount() {
    if (!RaceGameProgress::data) return 0;
    const auto& rows = RaceGameProgress::data->statistics.cars;
    int grid = RaceGame::race ? int(RaceGame::race->raceCars.size()) : 0;
    // With 8 cars on the grid and 5 rows of which 3 are finished, the result is 3; once there are
    // 8 rows it is 8, finished or not.
    if (int(rows.size()) == grid) return int(rows.size());
    int shown = 0;
    for (const auto& row : rows) shown += row.finished ? 1 : 0;
    return shown;
}

// Takes the first shown rows, which relies on finished cars being sorted ahead of the rest. The
// caller must have checked that the race data exists.
void GameInterfaceEndGamePodium::FillBoxes(int shown) {
    const auto& rows = RaceGameProgress::data->statistics.cars;
    for (int i = 0; i < shown && i < int(podiums.size()) && i < int(rows.size()); ++i)
        if (auto* box = podiums[std::size_t(i)].Get()) box->Show(rows[std::size_t(i)]);
}

// Returns true once the box in turn is done, which lets Update pick the next place. It is called
// every frame and starts the animation itself.
bool GameInterfaceEndGamePodium::AnimateBox(int shown) {
    // The car of that place has not finished yet.
    if (currentPosition >= shown || currentPosition >= int(podiums.size())) return false;
    auto* box = podiums[std::size_t(currentPosition)].Get();
    Animator* animator = box ? box->BoxAnimator() : nullptr;
    // A box without an animator has nothing to wait for and must not stall the sequence.
    if (!animator) return true;
    bool main = currentPosition == mainPosition;
    // The idle state means this box has not started yet. The hold time is counted from the frames
    // after it leaves that state.
    if (animator->GetCurrentState(0).IsName(NONE_ANIMATION)) {
        animationStart = 0;
        if (main) {
            if (currentPosition < FIRST_TOTAL) animator->SetBool(MAIN_PLAYER_PODIUM_BOOL, true);
            animator->SetTrigger(MAIN_PLAYER_TRIGGER);
        } else {
            animator->SetTrigger(currentPosition < FIRST_TOTAL ? FIRST_TRIGGER : LAST_TRIGGER);
        }
        box->PlaySound(main);
        return false;
    }
    animationStart += Time::DeltaTime();
    float hold = main ? secondsMain : currentPosition < FIRST_TOTAL ? secondsFirst : secondsLast;
    return animationStart > hold;
}

void GameInterfaceEndGamePodium::Update() {
    if (step == EndGamePodiumSteps::None || !RaceGameProgress::data) return;
    int shown = ShownCount();
    FillBoxes(shown);
    switch (step) {
    case EndGamePodiumSteps::None:
        break;
    case EndGamePodiumSteps::Waiting:
        step = EndGamePodiumSteps::Player;
        if (RaceGame::mainRaceCar) {
            mainPosition = RaceGameProgress::data->GetMainPlayer();
            // If the place is unknown, the sequence simply runs from place 0 upwards.
            if (mainPosition != -1) currentPosition = mainPosition;
        }
        break;
    case EndGamePodiumSteps::Player:
        if (AnimateBox(shown)) {
            // After the player's box the run restarts at 0 and later steps over the player's
            // place. With the player at place 2 the order is 2, 0, 1, 3: from 1 the step is 2,
            // because 1 + 1 is the player's. A player at place 0 just moves on to 1.
            if (currentPosition > 0 && currentPosition == mainPosition)
                currentPosition = 0;
            else
                currentPosition += currentPosition + 1 == mainPosition ? 2 : 1;
            if (currentPosition >= int(podiums.size())) step = EndGamePodiumSteps::Finished;
        }
        // The screen may also move on when the next place has no finished car, so it does not wait
        // for the rest of the field.
        if (InputUtilities::DetectClick() || currentPosition >= shown) canContinue = true;
        break;
    case EndGamePodiumSteps::Finished:
        canContinue = true;
        break;
    }
}

} // namespace gf

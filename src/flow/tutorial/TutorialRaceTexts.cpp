#include "flow/tutorial/TutorialRaceTexts.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialRaceController.h"
#include "flow/tutorial/TutorialRaceTerrain.h"
#include "flow/tutorial/TutorialRaceWalkthrough.h"
#include "flow/tutorial/TutorialUtilities.h"
#include "race/car/RaceCar.h"

namespace gf {

GF_BEHAVIOUR(TutorialRaceTexts);

namespace {

/// What a line speaks of must have happened before it is said.
enum class After { Nothing, FirstFlip, BothFlips };

struct Trigger {
    TutorialRaceTexts::Steps step;
    TutorialRaceTerrain::DialoguePoints point;
    TutorialRaceTexts::Lines TutorialRaceTexts::*lines;
    bool paused;
    TutorialRaceTexts::Steps next;
    After after = After::Nothing;
};

using S = TutorialRaceTexts::Steps;
using P = TutorialRaceTerrain::DialoguePoints;

// Each flip lesson opens with a hint that stays on screen while the player tries, and its end with a talk.
constexpr Trigger kTriggers[] = {
    {S::FirstMessage, P::FirstMessage, &TutorialRaceTexts::dialogStart, true, S::FirstRotateMessage},
    {S::FirstRotateMessage, P::FirstRotate, &TutorialRaceTexts::firstRotateStart, false, S::FirstRotateCompleteMessage},
    {S::FirstRotateCompleteMessage, P::FirstRotateComplete, &TutorialRaceTexts::firstRotateComplete, true,
     S::SecondRotateMessage, After::FirstFlip},
    {S::SecondRotateMessage, P::SecondRotate, &TutorialRaceTexts::secondRotateStart, false, S::ThirdRotateMessage,
     After::FirstFlip},
    {S::ThirdRotateMessage, P::ThirdRotate, &TutorialRaceTexts::thirdRotateStart, true, S::None, After::BothFlips},
};

// A missed flip is tried again on the next ramp, so the praise waits for the lesson's end, wherever that is:
// the double flip's as soon as it is down on its wheels, not once its turbo has burnt out a ramp later.
bool Happened(After after, RaceCar& car) {
    using Director = TutorialRaceController::Steps;
    auto* director = TutorialRaceController::data.Get();
    auto* lessons = director ? director->tutorialRaceWalkthroughScript.Get() : nullptr;
    if (after == After::Nothing || !lessons) return true;
    if (after == After::FirstFlip) return !lessons->isRotateFirstPoint;
    if (int(director->step) >= int(Director::RotateFinal)) return true;
    return director->step == Director::RotateComplete && !lessons->isRotateFirstPoint &&
           TutorialUtilities::BothWheelsDown(car);
}

} // namespace

void TutorialRaceTexts::Awake() {
    data = this;
}

void TutorialRaceTexts::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void TutorialRaceTexts::InitializeComponents(RaceCar* car, TutorialRaceTerrain* terrain) {
    mainRaceCarScript = car;
    tutorialRaceTerrain = terrain;
    step = Steps::FirstMessage;
}

void TutorialRaceTexts::HideDialog() {
    if (auto* dialog = TutorialDialog::Instance.Get()) dialog->HideText();
}

void TutorialRaceTexts::Update() {
    if (step == Steps::None) return;
    auto* car = mainRaceCarScript.Get();
    auto* terrain = tutorialRaceTerrain.Get();
    Node* body = car ? car->Car() : nullptr;
    if (!body || !terrain) return;
    for (const Trigger& t : kTriggers) {
        if (t.step != step) continue;
        if (!terrain->HasPassthroughDialoguePoint(body->Position(), t.point) || !Happened(t.after, *car)) return;
        if (auto* dialog = TutorialDialog::Instance.Get()) {
            if (t.paused)
                dialog->ShowDialog(this->*t.lines, true, true, true, false);
            else
                dialog->ShowDialog(this->*t.lines, false, false, false, false);
        }
        step = t.next;
        return;
    }
}

} // namespace gf

#include "flow/tutorial/TutorialRaceTexts.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "flow/tutorial/TutorialDialog.h"
#include "flow/tutorial/TutorialRaceTerrain.h"
#include "race/car/RaceCar.h"

namespace gf {

GF_BEHAVIOUR(TutorialRaceTexts);

namespace {

struct Trigger {
    TutorialRaceTexts::Steps step;
    TutorialRaceTerrain::DialoguePoints point;
    TutorialRaceTexts::Lines TutorialRaceTexts::*lines;
    bool paused;
    TutorialRaceTexts::Steps next;
};

using S = TutorialRaceTexts::Steps;
using P = TutorialRaceTerrain::DialoguePoints;

// Each flip lesson opens with a hint that stays on screen while the player tries, and its end with a talk.
constexpr Trigger kTriggers[] = {
    {S::FirstMessage, P::FirstMessage, &TutorialRaceTexts::dialogStart, true, S::FirstRotateMessage},
    {S::FirstRotateMessage, P::FirstRotate, &TutorialRaceTexts::firstRotateStart, false, S::FirstRotateCompleteMessage},
    {S::FirstRotateCompleteMessage, P::FirstRotateComplete, &TutorialRaceTexts::firstRotateComplete, true,
     S::SecondRotateMessage},
    {S::SecondRotateMessage, P::SecondRotate, &TutorialRaceTexts::secondRotateStart, false, S::ThirdRotateMessage},
    {S::ThirdRotateMessage, P::ThirdRotate, &TutorialRaceTexts::thirdRotateStart, true, S::None},
};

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
        if (!terrain->HasPassthroughDialoguePoint(body->Position(), t.point)) return;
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

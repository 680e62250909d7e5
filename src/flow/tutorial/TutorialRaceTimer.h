#pragma once
// The tutorial race's clock and place: game seconds (a pause stops it) and the place the lessons give.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"

namespace gf {

class TutorialRaceTimer final : public Behaviour {
public:
    static constexpr const char* RACE_TIMER_TAG = "RaceTimer";
    static inline Ref<TutorialRaceTimer> data;

    Ref<LocalizedLabel> positionLocalizeStringEvent;
    Ref<Label> timerText;
    FIELDS(positionLocalizeStringEvent, timerText)

    bool timerActived = false;
    float raceTime = 0;

    /// The panel in, the clock from 0, place 1.
    void ShowElements();
    void SetPosition(int position);
    void RemoveElements();
    double GetRaceTime() const { return raceTime; }
    void StopTimer() { timerActived = false; }
    /// For authored events: counts from 0 without showing the panel.
    void StartTimer();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowTime();
};

} // namespace gf

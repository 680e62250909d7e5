#pragma once
// The tutorial race's lines: authored sets of "Tutorial" keys for each lesson, and the lines shown when the
// player's car passes the flip lessons' points.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace gf {

class RaceCar;
class TutorialRaceTerrain;

class TutorialRaceTexts final : public Behaviour {
public:
    static inline Ref<TutorialRaceTexts> data;

    enum class Steps {
        None = 0,
        FirstMessage = 1,
        FirstRotateMessage = 2,
        FirstRotateCompleteMessage = 3,
        SecondRotateMessage = 4,
        ThirdRotateMessage = 5
    };

    using Lines = std::vector<std::string>;
    Lines dialogStart, firstRotateStart, firstRotateComplete, secondRotateStart, thirdRotateStart, weaponStart,
        weaponFirstKill, weaponThirdKill, skillStart, skillShoot, barrierSign, barrierAlert, barrierShoot, barrierDeath,
        finishLine, bossStart, bossShoot, playerDestroyed;
    FIELDS(dialogStart, firstRotateStart, firstRotateComplete, secondRotateStart, thirdRotateStart, weaponStart,
           weaponFirstKill, weaponThirdKill, skillStart, skillShoot, barrierSign, barrierAlert, barrierShoot,
           barrierDeath, finishLine, bossStart, bossShoot, playerDestroyed)

    Ref<TutorialRaceTerrain> tutorialRaceTerrain;
    Ref<RaceCar> mainRaceCarScript;
    Steps step = Steps::None;

    /// Starts the position-triggered lines at the first message.
    void InitializeComponents(RaceCar* car, TutorialRaceTerrain* terrain);
    void HideDialog();
    /// No more position-triggered lines.
    void Remove() { step = Steps::None; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace gf

GF_ENUM_NAMES(gf::TutorialRaceTexts::Steps, None, FirstMessage, FirstRotateMessage, FirstRotateCompleteMessage,
              SecondRotateMessage, ThirdRotateMessage);

#pragma once
// The podium of the competitive end screen: one box per place, filled from the race's sorted rows as their
// cars finish, and animated one after another, the player's own box first. It keeps filling and animating
// after the screen has moved on, since other cars may still be racing.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace gf {

struct RaceGameStatisticsCar;

/// One place on the podium.
class GameInterfaceEndGamePodiumBox final : public Behaviour {
public:
    Ref<Label> nameMesh, timeMesh;
    Ref<Image> avatar;
    /// Shown instead of the time for a player who left without one.
    Ref<Node> disconnectedObject;
    /// The box's animator; none: the box's own.
    Ref<Animator> animator;
    /// Played by the box's audio source instead of its own clip when the box is the player's.
    AudioClip playerClip;
    FIELDS(nameMesh, timeMesh, avatar, disconnectedObject, animator, playerClip)

    /// Shows a result row. Name and avatar follow the row's car, so two players of one name keep their own.
    void Show(const RaceGameStatisticsCar& row);
    Animator* BoxAnimator();
    /// The sound of the box coming in.
    void PlaySound(bool player);

private:
    std::string shownCar;
    std::string shownTime;
};

enum class EndGamePodiumSteps { None = 0, Waiting = 1, Player = 2, Finished = 3 };

class GameInterfaceEndGamePodium final : public Behaviour {
public:
    static constexpr const char* NONE_ANIMATION = "None";
    static constexpr const char* MAIN_PLAYER_TRIGGER = "Player";
    static constexpr const char* MAIN_PLAYER_PODIUM_BOOL = "Podium";
    static constexpr const char* FIRST_TRIGGER = "First";
    static constexpr const char* LAST_TRIGGER = "Last";
    static constexpr int FIRST_TOTAL = 3;

    /// Seconds a box's animation holds before the next box starts: the player's, places 1-3, the rest.
    float secondsMain = 1.2f;
    float secondsFirst = 0.6f;
    float secondsLast = 0.4f;
    FIELDS(secondsMain, secondsFirst, secondsLast)

    EndGamePodiumSteps step = EndGamePodiumSteps::None;
    bool canContinue = false;
    /// The boxes, one per place from the first.
    std::vector<Ref<GameInterfaceEndGamePodiumBox>> podiums;
    /// The player's 0-based place; -1 when unknown.
    int mainPosition = -1;
    /// Seconds the current box has been animating.
    float animationStart = 0;
    /// The 0-based place whose box animates now.
    int currentPosition = 0;

    void Show() { step = EndGamePodiumSteps::Waiting; }
    bool CanContinue() const { return canContinue; }
    /// Rows that have a box now: all when every grid slot has reported, else only the finished ones.
    static int ShownCount();
    /// "mm:ss.fff".
    static std::string FormatTime(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void FillBoxes(int shown);
    bool AnimateBox(int shown);
};

} // namespace gf

GF_ENUM_NAMES(gf::EndGamePodiumSteps, None, Waiting, Player, Finished);

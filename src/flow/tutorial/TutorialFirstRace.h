#pragma once
// The first story stage still teaches: in chapter 1, stage 1 the guide tells a player who presses fire while
// the weapon is locked to wait for it, and a track trigger among this object's children tells a player who
// has not flipped yet how to. Elsewhere that trigger is switched off and nothing is said.
//
//   <Node name="FirstRace"><TutorialFirstRace lockIndicator="/HUD/Controls/Fire/Lock"/>
//     <Node name="ZeroFlip" layer="RacePoint" at="560 0">...<TerrainTriggerActionTutorialZeroFlip/></Node>
//   </Node>

#include "core/data/records/StorySceneData.h"
#include "engine/content/Fields.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "race/control/ControllerActions.h"
#include "race/track/TerrainTriggerAction.h"

namespace gf {

class TutorialFirstRace final : public Behaviour {
public:
    static inline Ref<TutorialFirstRace> data;

    /// The race interface's weapon-lock sign: while it is itself active the weapon counts as locked.
    Ref<Node> lockIndicator;
    FIELDS(lockIndicator)

    /// The object of the zero-flip trigger, found among the children at the first frame.
    Ref<Node> zeroFlipObj;
    bool isFirstRace = false;
    bool hasShowLockWeaponMessage = false;
    ControllerShootAction controllerShootAction = ControllerShootAction::None;
    bool isRaceStarted = false;
    bool isWeaponLocked = false;

    void CheckShootLockWeapon();

    /// The current story stage when the race is a story race (a race director and the story mode); else null.
    static const StorySceneData* CurrentStoryStage();
    static bool IsFirstStoryStage(const StorySceneData* stage) {
        return stage && stage->chapter == 1 && stage->stage == 1;
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

/// Tells a player who reaches it without a flip how to flip.
class TerrainTriggerActionTutorialZeroFlip final : public TerrainTriggerAction {
protected:
    void Action() override;
};

/// A local bot that reaches it in stage 1-1 of the story destroys itself: the first race is the player's.
class TerrainTriggerActionTutorialDestroy final : public TerrainTriggerAction {
protected:
    void Action() override;
};

/// A local bot that reaches it is slowed, in story stages that ask for it.
class TerrainTriggerActionTutorialSlowDown final : public TerrainTriggerAction {
public:
    static constexpr int RUN_SPEED = 250;
    static constexpr int ACCELERATION = 120;

protected:
    void Action() override;
};

} // namespace gf

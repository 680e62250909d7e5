#pragma once
// The root of the race HUD. It shows and hides the groups that exist only while racing (controls, mini-map,
// race clock) by their tween ids, and switches on the end-of-race panel of the race's mode. The finish
// destroys it, and the HUD tree with it; the end panels live outside it for that reason.

#include "core/data/records/StoryObjective.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <vector>

namespace gf {

struct StorySceneData;
struct UserData;

class GameInterface final : public Behaviour {
public:
    static inline Ref<GameInterface> data;
    /// The stage of the running story mode; the story mode sets it. Unset or null: none.
    static inline std::function<const StorySceneData*()> storySceneData;

    // Tween ids of the three racing groups.
    static constexpr const char* GAME_CONTROLLER_TAG = "GameControl";
    static constexpr const char* GAME_MINI_MAP_TAG = "GameMap";
    static constexpr const char* RACE_TIMER_TAG = "RaceTimer";

    Ref<Node> endGameCompetitiveTrophyObj, endGameCompetitiveLeagueObj, endGameStoryObj;
    Ref<Node> objectivesObj;
    FIELDS(endGameCompetitiveTrophyObj, endGameCompetitiveLeagueObj, endGameStoryObj, objectivesObj)

    /// Shows the racing groups; ends when the controls have come in.
    Task<> ShowControllers();
    /// Hides the racing groups; ends when the controls have gone.
    Task<> RemoveControllers();
    /// Switches on the end-of-race panel of the race's mode.
    void ActiveEndRaceInterface();
    void DestroyInterface();
    /// Switches the objectives panel on and fills it in a story race with objectives left to meet.
    void ActivateObjectives();
    bool NeedShowObjectives(const std::vector<StoryObjective>& objectives) const;
    /// A story race's progress report for the objectives panel; nothing in other races.
    static void UpdateObjective(StoryObjective::Task task, float amount);
    /// Whether the profile marks objective `position` of a stage (chapter and stage from 1) as met. A
    /// chapter, stage or flag the profile lacks was never played.
    static bool StageObjectiveMet(const UserData* user, int chapter, int stage, int position);

protected:
    void Awake() override;

private:
    Task<> AnimateControllers(bool show);
};

} // namespace gf

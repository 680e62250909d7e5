#pragma once
// The root of the race HUD. It shows and hides the groups that exist only while racing (controls, mini-map,
// race clock) by their tween ids, and switches on the end-of-race panel of the race's mode. The finish
// destroys it, and the HUD tree with it; the end panels live outside it for that reason.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterface final : public Behaviour {
public:
    static inline Ref<GameInterface> data;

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
    void ActivateObjectives();

protected:
    void Awake() override;

private:
    Task<> AnimateControllers(bool show);
};

} // namespace gf

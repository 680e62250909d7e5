#pragma once
// The two tabs that close the competitive end screen: the race's statistics and the missions it moved on.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace gf {

class GameInterfaceEndGameMissions;

class GameInterfaceEndGameMenu final : public Behaviour {
public:
    static constexpr const char* GAME_END_MENU_TAG = "EndGameMenu";
    static constexpr const char* BUTTON_SELECT_TAG = "Select";
    enum class Tab { Stats = 0, Missions = 1 };

    Ref<Node> statsButton, missionsButton;
    FIELDS(statsButton, missionsButton)

    Tab tab = Tab::Stats;
    /// A tab change is running.
    bool loading = false;

    /// Opens the tabs only when the missions panel showed missions.
    void ShowMenu(const GameInterfaceEndGameMissions* missions);
    void GoToStats();
    void GoToMissions();

private:
    Task<> ChangeTab(std::string from, std::string to);
};

} // namespace gf

GF_ENUM_NAMES(gf::GameInterfaceEndGameMenu::Tab, Stats, Missions);

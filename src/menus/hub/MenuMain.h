#pragma once
// The hub: one menu scene with many sub-menus, one of them current. A switch hides the old sub-menu's panels
// and the shared pieces the new one does without, then shows the new ones; Back follows a fixed table.
//
//   <MenuMain timeToHidden="0.3" audioSource="Click" playerScript="Player">
//     <mainElement name="MainButtons; MainRace" money="true" pilot="true"/>
//   </MenuMain>

#include "core/data/records/SettingsData.h"
#include "core/data/records/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class MenuPlayer;

enum class MenuInterfaces {
    Main = 0,
    Exit = 1,
    Profile = 2,
    Garage = 3,
    Intentary = 4,
    Rewards = 5,
    Store = 6,
    Ranking = 7,
    DailyWatched = 8,
    Story = 9,
    Multiplayer = 10,
    SeasonLeague = 11,
    GearPass = 12,
};

enum class MenuMainCarCamera { Center = 0, CenterRight = 1, Right = 2 };

/// One sub-menu as the scene authors it.
struct MenuMainElement {
    std::vector<std::string> name;
    bool back = false;
    bool money = false;
    bool pilot = false;
    bool carStats = false;
    MenuMainCarCamera carCamera = MenuMainCarCamera::Center;
    bool raceBackground = false;
    bool hideCar = false;
    bool cancelRace = false;
    FIELDS(name, back, money, pilot, carStats, carCamera, raceBackground, hideCar, cancelRace)
};

struct MenuMainCarSelectedDetails {
    const UserDataCar* userInfo = nullptr;
    const SettingsDataCar* settings = nullptr;
};

class MenuMain final : public Behaviour {
public:
    static constexpr const char* MONEY_TAG = "Money";
    static constexpr const char* BACK_TAG = "Back";
    static constexpr const char* PILOT_TAG = "Pilot";
    static constexpr const char* CAR_STATS_TAG = "CarStats";
    static constexpr const char* SEARCH_BACKGROUND_TAG = "SearchBackground";

    static inline Ref<MenuMain> data;

    Ref<MenuPlayer> playerScript;
    Ref<AudioSource> audioSource;
    float timeToHidden = 0.3f;
    MenuMainElement mainElement, profileElement, carsElement, inventaryElement, rewardsElement, storeElement,
        rankingElement, dailyWatchedElement, storyElement, multiplayerElement, seasonLeagueElement, gearPassElement;
    FIELDS(playerScript, audioSource, timeToHidden, mainElement, profileElement, carsElement, inventaryElement,
           rewardsElement, storeElement, rankingElement, dailyWatchedElement, storyElement, multiplayerElement,
           seasonLeagueElement, gearPassElement)

    /// The element shown now; null until the first switch.
    const MenuMainElement* currentMenu = nullptr;
    MenuInterfaces interfaceMenu = MenuInterfaces::Main;
    /// Nothing navigates until the scene's first switch has opened its panels.
    bool inTransaction = true;

    /// Prepares the menus from the profile and opens the sub-menu the scene message names.
    void StartMainMenu();
    Task<> StartMenuElements(std::string lastScene);

    void GoToMainManu();
    void GoToStory();
    void BackToStory();
    void GoToGarage();
    void BackToCars();
    void GoToCarInventaryInterface();
    void GoToProfile();
    void GoToProfileByRanking(const UserData& userForeign);
    void GoToRewards();
    void GoToDailyWatched();
    void GoToStore();
    void GoToRanking();
    void GoToMultiplayer();
    void GoToSeasonLeague();
    void GoToGearPass();
    void OpenBattlePass() {}

    void ExitScene(MenuInterfaces newScene);
    Task<> ChangeElements(const MenuMainElement& element);
    void Back();
    Task<> UpdateCoins(float timeToStartUpdate);
    /// Sends the car, weapon and parts chosen since the last save.
    Task<> SaveCarChoice();
    bool MenuIsInTransaction() const { return inTransaction; }

    static const UserDataCar* GetSelectedCarDetails(int id);
    static const SettingsDataCar* GetCarSettings(int id);
    static MenuMainCarSelectedDetails GetCarSelectedDetails();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Leaves the current sub-menu for `next` and starts the switch to `element`.
    void Switch(MenuInterfaces next, const MenuMainElement& element);
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuInterfaces, Main, Exit, Profile, Garage, Intentary, Rewards, Store, Ranking, DailyWatched, Story,
              Multiplayer, SeasonLeague, GearPass);
GF_ENUM_NAMES(gf::MenuMainCarCamera, Center, CenterRight, Right);

#pragma once
// The missions pop-up of the competitive end screen: the missions this race moved on, each card counting
// from the progress before the race to the new one. It closes by itself after a while, or on taps.

#include "core/data/records/SettingsDataMission.h"
#include "core/data/records/UserDataMissions.h"
#include "core/util/ItemsPool.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace gf {

enum class EndGameMissionsSteps { None = 0, Container = 1, Missions = 2, WaitComplete = 3, Close = 4, Finished = 5 };

class MenuMissionsItem;

class GameInterfaceEndGameMissions final : public Behaviour {
public:
    static constexpr const char* END_GAME_MISSIONS_TAG = "EndGameMissions";
    static constexpr const char* GEAR_PASS_MISSIONS_ITEM_TAG = "MissionsPopUp";

    /// Row height, top and bottom margins of the list, in canvas units.
    float ITEM_SIZE = 112;
    float START_SIZE = 8;
    float END_SIZE = 8;
    /// Seconds the filled pop-up stays before it closes by itself.
    float waitingSeconds = 3;
    Ref<RectTransform> scrollContant;
    Ref<ItemsPool> missionsPool;
    FIELDS(ITEM_SIZE, START_SIZE, END_SIZE, waitingSeconds, scrollContant, missionsPool)

    EndGameMissionsSteps step = EndGameMissionsSteps::None;
    /// The mission catalogue.
    std::vector<SettingsDataMission> missions;
    /// The race result's missions.
    UserDataMissions missiosnUpdated;
    float waitingTime = 0;
    bool hasMissions = false;
    /// The cards shown, in row order.
    std::vector<MenuMissionsItem*> cards;

    void SetSettings(std::vector<SettingsDataMission> catalogue, UserDataMissions updated);
    bool CanContinue() const { return step == EndGameMissionsSteps::Finished; }
    bool HasMissions() const { return hasMissions; }
    void ShowContainer(bool shown);

protected:
    void Update() override;

private:
    void BuildRows();
};

} // namespace gf

GF_ENUM_NAMES(gf::EndGameMissionsSteps, None, Container, Missions, WaitComplete, Close, Finished);

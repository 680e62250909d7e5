#pragma once
// The gear pass: the season pass of the competitive races. Chips set its level by the server's formula; each
// level has a reward on the free track and one on the paid track that activation opens; past the last level
// an extra reward can be claimed again and again. The server owns chips, levels and claims.
//
//   <MenuGearPass/>
//   <MenuGearPassScene seasonNumberLocalizeStringEvent="Season" barProgressScript="Bar" levelText="Level/Number"
//                      rewardsButtonSelected="Tabs/Rewards/On" missionsButtonSelected="Tabs/Missions/On"
//                      timerLocalizeStringEvent="Timer"/>

#include "core/data/records/SettingsDataMission.h"
#include "core/data/records/UserDataSeason.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"

#include <string>

namespace gf {

class BarProgress;

/// A mission as the pass's missions tab lists it.
struct MenuGearPassMissionUserData {
    bool rescued = false;
    int current = 0;
};

struct MenuGearPassMissionData {
    int id = 0;
    /// Now lies strictly between its start and end.
    bool showed = false;
    std::string type;
    /// Milliseconds since 1970.
    double startedAt = 0;
    double finishedAt = 0;
    MenuGearPassMissionUserData user;
    SettingsDataMission settings;
};

/// The pass as the profile holds it, and the refreshes the other screens call.
class MenuGearPass final : public Behaviour {
public:
    static inline Ref<MenuGearPass> Instance;

    int season = 0;
    std::string finishedAt;
    int level = 0;
    int chips = 0;
    int nextLevelChips = 0;
    int previusLevelChips = 0;
    bool hasRewards = false;
    int maxLevel = 0;
    bool subscribed = false;
    UserDataSeasonBattlePassLevelSettings levelSettings;
    UserDataSeasonBattlePassRewards userRewards;

    /// Reads the state from the settings and the profile.
    void Setup();
    /// The longer of the two tracks.
    int MaxRewardsLevel() const;
    bool HasRewards() const;
    /// The rule of HasRewards on plain numbers: free/paid track lengths, claimed counts and the level.
    static bool HasRewards(int freeLength, int paidLength, const UserDataSeasonBattlePassRewards& claimed, int level,
                           bool subscribed);

    /// After a committed race result: the hub's bar counts up with coins flying from `origin`.
    void UdpdateAfterRace(Node* origin);
    void UdpdateAfterSubscribe();
    void UpdateRewardRescue();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshScreens();
};

/// The pass screen's frame: season, countdown, chip bar, level and the two tabs.
class MenuGearPassScene final : public Behaviour {
public:
    static constexpr const char* REWARDS_TAG = "GearPassRewards";
    static constexpr const char* MISSIONS_TAG = "GearPassMissions";
    static constexpr const char* SELECTED_TAG = "GearPassTab";
    static inline Ref<MenuGearPassScene> Instance;

    Ref<LocalizedLabel> seasonNumberLocalizeStringEvent;
    Ref<BarProgress> barProgressScript;
    Ref<Label> levelText;
    Ref<Node> rewardsButtonSelected, missionsButtonSelected;
    Ref<LocalizedLabel> timerLocalizeStringEvent;
    FIELDS(seasonNumberLocalizeStringEvent, barProgressScript, levelText, rewardsButtonSelected, missionsButtonSelected,
           timerLocalizeStringEvent)

    void Setup(int season, const std::string& finishedAt);
    void SetupChips(int chips, int level, int nextLevelChips, int previusLevelChips);
    /// The hub opened the screen.
    void OpenScene();
    void OpenRewards(bool first);
    /// The rewards tab's button.
    void OpenRewardsTab() { OpenRewards(false); }
    void OpenMissions();
    void SeasonComplete();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

#pragma once
// A car's five upgrade kinds in the garage: a row each with the level as blocks, the parts' bonus and the
// cards held against the next level's; above them the total level, trophies and rank. A row opens the
// level-up pop-up, or the advert of the free upgrade once per configured period.
//
//   <MenuCarStats levelAllText="Total" shieldStats="Rows/Shield" ... damageStats="Rows/Damage"/>

#include "core/data/records/PlayerData.h"
#include "core/data/records/SettingsDataCar.h"
#include "core/data/records/SettingsTags.h"
#include "core/data/records/UserDataCar.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"

#include <string>

namespace gf {

class BarBlocks;
class BarFillQuantity;
class MenuCarStatsPower;

/// One row's figures, made afresh at every refresh.
struct MenuCarStatsData {
    std::string tag;
    std::string name;
    int level = 0;
    int attributes = 0;
    int cardsTotal = 0;
    int cardsTarget = 0;
    int price = 0;
    bool free = false;
};

class MenuCarStats final : public Behaviour {
public:
    static inline Ref<MenuCarStats> stats;

    Ref<Label> levelAllText;
    Ref<Node> shieldStats, motorStats, turboStats, rotateStats, damageStats;
    Ref<Label> trophiesText;
    Ref<LocalizedLabel> rankLocalizeStringEvent;
    FIELDS(levelAllText, shieldStats, motorStats, turboStats, rotateStats, damageStats, trophiesText,
           rankLocalizeStringEvent)

    /// The car whose stat may be raised for free; 0 for none.
    int freeCarUpgradeCar = 0;
    /// "shield", "motor", "turbo" or "rotate".
    std::string freeCarUpgradeCard;
    Ref<MenuCarStatsPower> powerScript;

    /// The sum of the car's five upgrade levels; part bonuses do not count.
    static int CalculateCarAllLevels(const PlayerDataCar& car);

    void Setup();
    void GetFreeCarUpgrade(const UserDataCar& userCar);
    void UpdateStats();
    void UpdateStatsWeapon();
    MenuCarStatsData CreateData(CardTypes type, std::string name, int cardsTotal, int level, int attributes,
                                int carId) const;
    static SettingsDataCarUpgradeCost GetCostData(int level);
    void UpdateData(Node* row, const MenuCarStatsData& value);
    void UpdateAllLevels();
    void ResetFree() { freeCarUpgradeCar = 0; }
    /// Whether the free upgrade may be offered now: a readable date at least `hours` ago.
    static bool FreeUpgradeReady(const std::string& lastFreeCarUpgrade, int xp, int hours);

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// One stat row of the garage.
class MenuCarStatsLevel final : public Behaviour {
public:
    Ref<BarFillQuantity> cardsFillScript;
    Ref<BarBlocks> levelBlocksScript, itemsBlocksScript;
    Ref<Node> upgradeObject, freeGameObject;
    /// The row's cards bar, hidden at the highest level.
    Ref<Node> cardsObject;
    /// "level/max", or the "max" entry at the top.
    Ref<LocalizedLabel> levelText;
    FIELDS(cardsFillScript, levelBlocksScript, itemsBlocksScript, upgradeObject, freeGameObject, cardsObject, levelText)

    MenuCarStatsData data;
    bool isMaxlevel = false;

    void SetData(const MenuCarStatsData& value);
    void Click();
    void FreeUpgrade(bool canUpgrade);
    Task<> UpgradeFreeLevel();
    /// Writes "level/max" or the "max" entry; true at the highest level.
    static bool UpdateStatsLevel(LocalizedLabel& text, int level);
};

/// The car's trophies and the rank they make.
class MenuCarStatsPower final : public Behaviour {
public:
    Ref<Label> trophiesText;
    Ref<LocalizedLabel> rankLocalizeStringEvent;

    void UpdateValues();

protected:
    void Start() override;
};

} // namespace gf

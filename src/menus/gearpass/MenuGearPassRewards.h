#pragma once
// The gear pass's rewards tab: a line of levels, the free track under it and the paid track under that, the
// extra tile past the last level, and the claim of the one claimable tile of each track.
//
//   <MenuGearPassRewards subscribedButton="Activate" lineRect="Track/Content/Line" scrollRect="Track"
//                        scrollContent="Track/Content" levelLineContainer="Track/Content/Levels"
//                        freeContainer="Track/Content/Free" paidContainer="Track/Content/Paid"
//                        levelLinePrefab="menus/gear-pass/level" silverRewardPrefab="menus/gear-pass/tile-silver"/>

#include "core/data/records/CarItem.h"
#include "core/data/records/SettingsSeason.h"
#include "core/data/records/SettingsTags.h"
#include "core/data/records/UserDataSeason.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

namespace gf {

class MenuLootBoxController;
class MenuStoreItemCarItemDetails;

class MenuGearPassRewardsLevelLine final : public Behaviour {
public:
    Ref<Label> levelText, chipsText;
    Ref<Node> completedObj;
    FIELDS(levelText, chipsText, completedObj)

    /// Shows the level as players count it (from 1) and the chips that reach it.
    void Setup(int level);
    void SetComplete(bool active);
};

/// One reward tile of a track.
class MenuGearPassRewardsItem : public Behaviour {
public:
    static constexpr const char* CHECKED_TAG = "Checked";
    static constexpr const char* GET_IT_TAG = "RewardGetIt";

    Ref<Node> lockObj, checkedObj, getitObj;
    FIELDS(lockObj, checkedObj, getitObj)

    /// The tile is its track's claimable one.
    bool current = false;
    /// "free" or "paid".
    std::string type;

    void Setup(const SettingsSeasonBattlePassPurchasesPlusReward* reward, const std::string& trackType);
    virtual void SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) = 0;
    void UnlockPaid(bool active);
    void SetChecked(bool soft);
    void SetGetIt(bool soft);
    /// The tile's button.
    void Click();
};

class MenuGearPassRewardsItemCoin final : public MenuGearPassRewardsItem {
public:
    Ref<Label> valueText;
    FIELDS_EXTEND(MenuGearPassRewardsItem, valueText)
    void SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) override;
};

class MenuGearPassRewardsItemCard final : public MenuGearPassRewardsItem {
public:
    Ref<Label> valueText;
    FIELDS_EXTEND(MenuGearPassRewardsItem, valueText)
    void SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) override;
};

class MenuGearPassRewardsItemChest final : public MenuGearPassRewardsItem {
public:
    Ref<Label> valueText;
    FIELDS_EXTEND(MenuGearPassRewardsItem, valueText)
    void SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) override;
};

class MenuGearPassRewardsItemCarItem final : public MenuGearPassRewardsItem {
public:
    Ref<MenuStoreItemCarItemDetails> details;
    FIELDS_EXTEND(MenuGearPassRewardsItem, details)
    std::shared_ptr<CarItem> carItem;
    void SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward* reward) override;
};

/// Car, empty and extra tiles show what they were made with.
class MenuGearPassRewardsItemCar final : public MenuGearPassRewardsItem {
public:
    FIELDS_EXTEND(MenuGearPassRewardsItem)
    void SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward*) override {}
};

class MenuGearPassRewardsItemEmpty final : public MenuGearPassRewardsItem {
public:
    FIELDS_EXTEND(MenuGearPassRewardsItem)
    void SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward*) override {}
};

class MenuGearPassRewardsItemLast final : public MenuGearPassRewardsItem {
public:
    static constexpr const char* LAST_REWARD_TAG = "GearPassLastReward";
    FIELDS_EXTEND(MenuGearPassRewardsItem)
    void SetupReward(const SettingsSeasonBattlePassPurchasesPlusReward*) override {}
    void Active(bool active);
};

struct MenuGearPassRewardsItemCarPrefab {
    Car car = Car::Eleanor;
    std::string prefab;
    FIELDS(car, prefab)
};

struct MenuGearPassRewardsCard {
    CardTypes type = CardTypes::Shield;
    std::string obj;
    FIELDS(type, obj)
};

class MenuGearPassRewards final : public Behaviour {
public:
    static inline Ref<MenuGearPassRewards> Instance;

    Ref<Node> subscribedButton;
    Ref<RectTransform> lineRect;
    Ref<ScrollView> scrollRect;
    Ref<RectTransform> scrollContent;
    Ref<Row> levelLineContainer;
    std::string levelLinePrefab;
    std::string lastRewardObj;
    Ref<Node> freeContainer, paidContainer;
    std::string emptyRewardPrefab, silverRewardPrefab, goldRewardPrefab, carItemRewardPrefab;
    std::vector<MenuGearPassRewardsItemCarPrefab> carsRewardPrefab;
    std::vector<std::string> chestsRewardPrefab;
    std::vector<MenuGearPassRewardsCard> cardsRewardPrefab;
    FIELDS(subscribedButton, lineRect, scrollRect, scrollContent, levelLineContainer, levelLinePrefab, lastRewardObj,
           freeContainer, paidContainer, emptyRewardPrefab, silverRewardPrefab, goldRewardPrefab, carItemRewardPrefab,
           carsRewardPrefab, chestsRewardPrefab, cardsRewardPrefab)

    Ref<MenuGearPassRewardsItemLast> lastRewardScript;
    std::vector<Ref<MenuGearPassRewardsLevelLine>> levelLineScripts;
    std::vector<Ref<MenuGearPassRewardsItem>> paidRewardsScripts, freeRewardsScripts;
    std::shared_ptr<MenuLootBoxController> lootBoxControllerScript;

    void Setup(int maxLevel);
    void SetUserData(int chips, int level, int nextLevelChips, int previusLevelChips,
                     const UserDataSeasonBattlePassRewards& userRewards, bool subscribed);
    void UnlockPaid(bool active);
    void SetCurrentReward(int level, const UserDataSeasonBattlePassRewards& rewards, bool subscribed, bool soft);
    void CalculateLine(int chips, int level, int nextLevelChips, int previusLevelChips,
                       const UserDataSeasonBattlePassRewards& rewards);
    void CalculateLineLevel(int level);
    void ScrollToReward(const UserDataSeasonBattlePassRewards& rewards, bool subscribed);
    MenuGearPassRewardsItem* GetRewardScript(const SettingsSeasonBattlePassPurchasesPlusReward* reward, Node& container,
                                             const std::string& type);
    /// The tile template for a reward; the empty tile for a kind or chest id without one.
    std::string GetPrefab(const SettingsSeasonBattlePassPurchasesPlusReward* reward) const;
    void DisableBuyButton();
    /// The activation button.
    void OpenActivate();
    Task<> ClickRewardItem(std::string type);

    /// The progress line's width for n level lines of width w, the container's spacing s and padding b, and the
    /// line's own x.
    static float LineWidth(int lines, float w, float s, float b, float x, int chips, int level, int nextLevelChips,
                           int previusLevelChips, const UserDataSeasonBattlePassRewards& rewards);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool claiming = false;
};

} // namespace gf

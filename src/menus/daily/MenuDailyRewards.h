#pragma once
// The daily rewards: one tile per day of the settings' ladder, today's highlighted, the days before marked
// claimed. At a launch, once the congratulations and the bundle offer have gone, the pop-up opens when today's
// reward waits; it is claimed plainly or, after a rewarded advert, doubled.
//
//   <MenuRewardsStart/>
//   <MenuDailyRewards items="Tiles/Day1; ...; Tiles/Day7" rewardButton="Claim" rewardButtonDouble="Double"/>

#include "core/data/records/RewardItem.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Button.h"
#include "menus/reveal/MenuLootBoxController.h"

#include <vector>

namespace gf {

class MenuDailyRewardsItem final : public Behaviour {
public:
    enum class Status { None = 0, Collected = 1, Current = 2 };

    static constexpr const char* CURRENT_TAG = "MenuDailyRewardsItemCurrent";
    static constexpr const char* CLAIMED_TAG = "MenuDailyRewardsItemClaimed";

    Ref<Node> boxes, box1, box2, box3;
    Ref<Node> currency, currencySilver, currencyGold;
    Ref<Label> currencySilverValue, currencyGoldValue;
    Ref<LocalizedLabel> dayLocalizeStringEvent;
    Ref<Node> collectedObj;
    Ref<Node> currentEffect;
    FIELDS(boxes, box1, box2, box3, currency, currencySilver, currencySilverValue, currencyGold, currencyGoldValue,
           dayLocalizeStringEvent, collectedObj, currentEffect)

    /// 1-based.
    int day = 0;
    DailyRewardsRewardItem settings;

    /// The last tile keeps its authored art.
    void Setup(int day, const DailyRewardsRewardItem& dayItem, Status status, bool last);
    void SetStatus(Status status);
    void SetupSilver();
    void SetupGold();
    void SetupChest();
    /// Marks the tile claimed and starts the claim on it.
    void Click(bool doubleReward);
};

class MenuDailyRewards final : public Behaviour {
public:
    static constexpr const char* DAILY_REWARDS_TAG = "MenuDailyRewards";
    static inline Ref<MenuDailyRewards> Instance;

    std::vector<Ref<MenuDailyRewardsItem>> items;
    Ref<Button> rewardButton;
    Ref<Button> rewardButtonDouble;
    FIELDS(items, rewardButton, rewardButtonDouble)

    MenuLootBoxController lootBoxControllerScript;
    /// The pop-up is open or its claim runs.
    bool active = false;
    bool Active() const { return active; }
    Ref<MenuDailyRewardsItem> currentItem;

    void OpenDailyRewards();
    void PopulateValues();
    Task<> ShowModal();
    void CloseModal();
    void ClickReward();
    /// The doubled claim follows a rewarded advert watched to the end.
    void ClickRewardDouble();
    void DoubleRewards(bool watched);
    Task<> GetReward(bool isDouble);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// Claims on today's tile, or on the pop-up when no tile is today's.
    void Claim(bool isDouble);
    bool claiming = false;
    bool modalPushed = false;
};

/// The launch's step of the start queue that opens the daily rewards.
class MenuRewardsStart final : public Behaviour {
public:
    static inline Ref<MenuRewardsStart> Instance;

    bool active = false;
    bool dailyRewards = false;
    bool Active() const { return active; }

    /// Only at a launch ("START") of a player past the tutorial.
    void ShowRewards();
    Task<> StartRewards();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuDailyRewardsItem::Status, None, Collected, Current);

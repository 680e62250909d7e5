#pragma once
// The trophy road: one sideways road of reward tiles ordered by their trophy thresholds, with the player's
// rank badges placed among them, and two bars along it (the trophies now and the player's record). The record
// opens the tiles; they are claimed strictly in order, one at a time, and the server picks what each grants.
//
//   <MenuRewards scrollRect="Road" scrollContant="Road/Content" rewardItemsContainer="Road/Content/Slots"
//                trophiesTotal="Count" trophiesLine="Road/Content/Line" trophiesLineMax="Road/Content/Record"
//                silverItemPrefab="menus/trophy-road/tile-silver" badgePrefab="menus/trophy-road/badge"/>

#include "core/data/records/RewardData.h"
#include "core/data/records/RewardItem.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "menus/multiplayer/MenuPlayerReward.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class MenuLootBoxController;

/// One slot of the road: a rank badge or a reward tile.
class MenuRewardsItem : public Behaviour {
public:
    /// The slot's threshold.
    virtual int Trophies() const = 0;
    virtual void ActiveStatusAnimation() {}
    virtual void DisableStatusAnimation() {}
    virtual void AnimateAvailable() {}
};

struct MenuRewardBadgeItem {
    Sprite sprite;
    int trophies = 0;
};

class MenuRewardsBadge final : public MenuRewardsItem {
public:
    Ref<Label> trophiesText;
    Ref<Image> badgeImage;
    int trophies = 0;
    FIELDS(trophiesText, badgeImage, trophies)

    /// One per rank badge sprite, at the threshold of that rank.
    static std::vector<MenuRewardBadgeItem> GetBadgeItems();
    void SetValues(const Sprite& sprite, int threshold);
    int Trophies() const override { return trophies; }
};

class MenuRewardsLoot final : public MenuRewardsItem {
public:
    static constexpr const char* REWARD_CHECKED_TAG = "RewardChecked";
    static constexpr const char* REWARD_CHECKED_CLICK_TAG = "RewardCheckedClick";
    static constexpr const char* REWARD_CHECKED_OUT_TAG = "RewardCheckedOut";
    static constexpr const char* REWARD_GET_IT_TAG = "RewardGetIt";

    enum class MenuRewardsItemStatus { Rescued = 0, Available = 1, Unavailable = 2 };

    Ref<Label> trophiesText;
    Ref<Node> checkedObj;
    Ref<Node> getItObj;
    /// Optional: the amount, on tiles that show one.
    Ref<Label> valueText;
    FIELDS(trophiesText, checkedObj, getItObj, valueText)

    TrophiesRoadRewardItem item;
    std::shared_ptr<MenuLootBoxController> lootBoxControllerScript;
    MenuRewardsItemStatus status = MenuRewardsItemStatus::Unavailable;

    void SetValues(const TrophiesRoadRewardItem& reward);
    int Trophies() const override { return item.trophies; }
    /// What the hub's next-reward widget shows of this tile.
    MenuRewardItemInfo ItemInfo(int previewTrophies) const;
    static MenuRewardItemInfo GetInfo(const RewardItem& reward, int trophies, int previewTrophies);
    void SetStatus(MenuRewardsItemStatus newStatus) { status = newStatus; }
    /// The tile's button: claims it while it is the one to claim.
    void Click();
    Task<> Rescue();
    void ActiveStatusAnimation() override;
    void DisableStatusAnimation() override;
    void AnimateAvailable() override;

private:
    bool claiming = false;
};

class MenuRewards final : public Behaviour {
public:
    static constexpr float LINE_BASE_START = 4000;
    static constexpr float LINE_ITEM_START = 400;
    static constexpr float LINE_ITEM_SPACE = 500;
    static constexpr float LINE_ITEM_END = 200;
    static constexpr float ITEM_START = 100;
    static constexpr float ITEM_HALF = 120;

    static inline Ref<MenuRewards> data;

    Ref<AudioSource> audioSource;
    Ref<Node> rewardItemsContainer;
    Ref<ScrollView> scrollRect;
    Ref<RectTransform> scrollContant;
    Ref<Label> trophiesTotal;
    Ref<RectTransform> trophiesLine;
    Ref<RectTransform> trophiesLineMax;
    std::string chipsItemPrefab, silverItemPrefab, goldItemPrefab, boxItemPrefab, bigBoxItemPrefab, megaBoxItemPrefab,
        cardShieldItemPrefab, cardDamageItemPrefab, cardMotorItemPrefab, cardTurboItemPrefab, cardRotateItemPrefab,
        badgePrefab;
    /// The tile of a reward kind none of the others show, so that it keeps its place in the claim order.
    std::string otherItemPrefab;
    FIELDS(audioSource, rewardItemsContainer, scrollRect, scrollContant, trophiesTotal, trophiesLine, trophiesLineMax,
           chipsItemPrefab, silverItemPrefab, goldItemPrefab, boxItemPrefab, bigBoxItemPrefab, megaBoxItemPrefab,
           cardShieldItemPrefab, cardDamageItemPrefab, cardMotorItemPrefab, cardTurboItemPrefab, cardRotateItemPrefab,
           badgePrefab, otherItemPrefab)

    std::vector<Ref<Node>> items;
    std::vector<Ref<MenuRewardsItem>> itemsScript;
    RewardDataTrophiesRoad rewardSettings;

    /// At menu start.
    void Setup();
    /// The hub opened the screen.
    void Click();
    /// The hub left the screen.
    void Exit();
    /// After a claim.
    void UpdateItems();
    void SetValues(bool updScroll);
    float SetLine(int trophies) const;
    void SetScroll(int trophies);
    void SetNextCanOpenItem(bool updScroll);
    /// Every slot starts the marker of its state: the claim marker or the claimed tick.
    void ActiveItemsAnimation();

    std::string GetPrefab(const RewardItem& item) const;
    std::string GetChestPrefab(int chestId) const;
    std::string GetCardPrefab(CardTypes cardType) const;

    // The road's rules on plain numbers.

    /// One road slot: a badge (index into the badges) or a reward tile (index into the items).
    struct Slot {
        bool badge = false;
        int index = 0;
    };
    /// Badges and tiles merged by threshold; on equal thresholds the tile comes first.
    static std::vector<Slot> MergeSlots(const std::vector<int>& badgeTrophies, const std::vector<int>& itemTrophies);
    /// Where a bar for `trophies` ends along the road, for slot thresholds `thresholds` in road order.
    static float LineLength(const std::vector<int>& thresholds, int trophies);
    /// The horizontal scroll position (0 left, 1 right) that shows `trophies`.
    static float ScrollPosition(const std::vector<int>& thresholds, int trophies);
    struct Statuses {
        std::vector<MenuRewardsLoot::MenuRewardsItemStatus> status;
        /// The tile the hub's widget shows; none once every tile is claimed.
        std::optional<int> info;
        int scrollTrophies = 0;
    };
    /// The tiles' states from the record and the order of the next tile to claim.
    static Statuses ComputeStatuses(const std::vector<int>& tileTrophies, int maxTrophies, int nextItemOrder);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Build();
    std::vector<int> Thresholds() const;
    bool built = false;
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuRewardsLoot::MenuRewardsItemStatus, Rescued, Available, Unavailable);

#pragma once
// The TV screen: a ladder of rewards paid for rewarded adverts. Each advert watched claims the next tile; after
// the last tile one more claims the big chest at the ladder's end, and the ladder then starts over.
//
//   <MenuTv rewardItemsContainer="Ladder/Content" watchButton="Watch" silverItemPrefab="menus/tv/tile-silver" .../>
//   <MenuTvLastReward availableBrightObj="Chest/Bright"/>

#include "core/data/records/RewardData.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "menus/reveal/MenuLootBoxController.h"

#include <string>
#include <vector>

namespace gf {

/// One tile of the ladder.
class MenuTvItem final : public Behaviour {
public:
    Ref<Label> valueText;
    Ref<Node> glowObj;
    Ref<Node> checkedObj;
    FIELDS(valueText, glowObj, checkedObj)
};

enum class MenuTvLastRewardStatus { None = 0, Incomplete = 1, IncompleteShowed = 2, Available = 3, Rescued = 4 };

/// The big chest at the ladder's end: dim while tiles wait, lit when scrolled to or claimable.
class MenuTvLastReward final : public Behaviour {
public:
    static constexpr const char* MENU_TV_INCOMPLETE_TAG = "TVGreen";
    static constexpr const char* MENU_TV_AVAILABLE_TAG = "TVYellow";
    static constexpr const char* MENU_TV_RESCUED_TAG = "TVCongratz";
    static constexpr const char* MENU_TV_LAST_REWARD_TAG = "TVBigBox";
    static constexpr const char* MENU_TV_LAST_REWARD_BRIGHT_TAG = "TVBigBoxBright";
    static inline Ref<MenuTvLastReward> data;

    Ref<Node> availableBrightObj;
    /// The ladder's scroll view, whose position lights the chest.
    Ref<ScrollView> scroll;
    FIELDS(availableBrightObj, scroll)

    MenuTvLastRewardStatus status = MenuTvLastRewardStatus::None;
    bool chestShowed = false;
    bool chestBrightShowed = false;

    void UpdateStatus(MenuTvLastRewardStatus newStatus);
    /// The ladder's scroll position, 0 at its start and 1 at its end.
    void UpdateScroll(float value);
    void SetNone();
    void SetIncomplete();
    void SetIncompleteShowed();
    void SetAvailable();
    void SetRescued();
    void DisableStatus();
    void SetChestAnimations(bool chest, bool chestBright);

protected:
    void Awake() override;
    void OnDestroy() override;
};

class MenuTv final : public Behaviour {
public:
    static constexpr const char* MENU_TV_IN_TAG = "TVIn";
    static constexpr const char* MENU_TV_BLACK_TAG = "TVBlack";
    static inline Ref<MenuTv> data;

    Ref<Node> rewardItemsContainer;
    Ref<Node> watchButton;
    std::string silverItemPrefab, goldItemPrefab, boxItemPrefab;
    std::string cardShieldItemPrefab, cardDamageItemPrefab, cardMotorItemPrefab, cardTurboItemPrefab,
        cardRotateItemPrefab;
    FIELDS(rewardItemsContainer, watchButton, silverItemPrefab, goldItemPrefab, boxItemPrefab, cardShieldItemPrefab,
           cardDamageItemPrefab, cardMotorItemPrefab, cardTurboItemPrefab, cardRotateItemPrefab)

    RewardDataTvRewards rewardSettings;
    /// One per tile in ladder order; null where a reward has no template, so every tile keeps its place.
    std::vector<Ref<Node>> items;
    bool watching = false;
    MenuLootBoxController lootBoxControllerScript;

    /// Opens or rebuilds the screen; tvIn plays its entry too.
    void ShowTv(bool tvIn);
    void HideTV();
    void Watch();
    void VideoConcluded(bool watched);
    Task<> RecuseReward();
    Task<> ResetDailyWatched();
    void LoadItems();
    void UpdateTVData();
    void UpdateItems(int index);
    void CheckIfIsComplete(int index);
    void UpdateLastReward(int index);
    void WatchButton(bool active);
    void CleanItems();
    /// Empty for a reward of a kind the screen has no tile for.
    std::string GetPrefab(const TvRewardItem& item) const;
    std::string GetCardPrefab(const std::string& cardType) const;
    /// Tiles before the big chest.
    int TileCount() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool resetting = false;
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuTvLastRewardStatus, None, Incomplete, IncompleteShowed, Available, Rescued);

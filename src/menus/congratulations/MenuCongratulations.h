#pragma once
// The rewards the server left waiting while the player was away: a new level, a new trophy-road rank and the
// rewards of the league and gear-pass seasons that ended. One pop-up at a time, in that order; a tap claims
// it, and when none is left a waiting competitive result is committed.

#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/UserData.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "menus/reveal/MenuLootBoxController.h"

#include <functional>
#include <memory>

namespace gf {

class PlayerBadge;
class MenuLeagueItem;

/// One kind of waiting reward: its claim request, and what applies the reply.
class MenuCongratulationsClaim : public Behaviour {
public:
    std::function<void()> completeAction;
    /// Reveals what a claim brought.
    MenuLootBoxController lootBoxControllerScript;

    /// Keeps the action and starts the claim.
    void ShowReward(std::function<void()> action);
    /// Claims, applies and reveals the reward; a failed claim says nothing. Runs `completeAction` either way.
    Task<> OpenLootbox();

protected:
    /// The claim request; a reply is applied only when it has items.
    virtual Task<std::shared_ptr<RescueRewardResponse>> Claim() = 0;
    virtual void Apply(const RescueRewardResponse& reply) = 0;
};

class MenuCongratulationsNewLevelReward final : public MenuCongratulationsClaim {
public:
    static int GetNewLevel();

protected:
    Task<std::shared_ptr<RescueRewardResponse>> Claim() override;
    void Apply(const RescueRewardResponse& reply) override;
};

class MenuCongratulationsTrophiesLevelUp final : public MenuCongratulationsClaim {
protected:
    Task<std::shared_ptr<RescueRewardResponse>> Claim() override;
    void Apply(const RescueRewardResponse& reply) override;
};

class MenuCongratulationsLeagueRewards final : public MenuCongratulationsClaim {
public:
    static bool HasLeagueRewards(const UserData& user);

protected:
    Task<std::shared_ptr<RescueRewardResponse>> Claim() override;
    void Apply(const RescueRewardResponse& reply) override;
};

class MenuCongratulationsBattlePassRewards final : public MenuCongratulationsClaim {
public:
    static bool HasBattlePassRewards(const UserData& user);

protected:
    Task<std::shared_ptr<RescueRewardResponse>> Claim() override;
    void Apply(const RescueRewardResponse& reply) override;
};

class MenuCongratulations final : public Behaviour {
public:
    static constexpr const char* CONGRATULATIONS_TAG = "Congratulations";
    static constexpr const char* CONGRATULATIONS_CLOSE_TAG = "CongratulationsClose";
    static inline Ref<MenuCongratulations> data;

    Ref<Node> playerLevelUpObj;
    Ref<Label> playerLevelUpNumberText;
    Ref<Node> trophiesBadgeUpObj;
    Ref<PlayerBadge> trophiesBadgeUpPlayerBadge;
    Ref<Node> trophiesBadgeUpLastObj;
    Ref<Node> trophiesBadgeUpNextObj;
    Ref<PlayerBadge> trophiesBadgeUpNextPlayerBadge;
    Ref<Label> trophiesBadgeUpNextTrophiesText;
    Ref<Node> leagueRewardsObj;
    /// The final division's row.
    Ref<MenuLeagueItem> leagueRewardsItemScript;
    Ref<Node> battlePassRewardsObj;
    Ref<Label> battlePassRewardsChipsText;
    FIELDS(playerLevelUpObj, playerLevelUpNumberText, trophiesBadgeUpObj, trophiesBadgeUpPlayerBadge,
           trophiesBadgeUpLastObj, trophiesBadgeUpNextObj, trophiesBadgeUpNextPlayerBadge,
           trophiesBadgeUpNextTrophiesText, leagueRewardsObj, leagueRewardsItemScript, battlePassRewardsObj,
           battlePassRewardsChipsText)

    bool newLevelReward = false;
    bool trophiesRankUp = false;
    bool leagueRewards = false;
    bool battlePassRewards = false;
    /// A pop-up is up and waits for its tap.
    bool opened = false;
    bool updateRaceResult = false;
    bool active = false;
    bool Active() const { return active; }

    Ref<MenuCongratulationsNewLevelReward> newLevelRewardScript;
    Ref<MenuCongratulationsTrophiesLevelUp> trophiesLevelUpScript;
    Ref<MenuCongratulationsLeagueRewards> leagueRewardsScript;
    Ref<MenuCongratulationsBattlePassRewards> battlePassRewardsScript;

    void ActiveNewLevelReward() { newLevelReward = true; }
    void ActiveTrophiesRankUp() { trophiesRankUp = true; }
    void ActiveLeagueRewards() { leagueRewards = true; }
    void ActiveBattlePassRewards() { battlePassRewards = true; }
    void ActiveUpdateRaceResult() { updateRaceResult = true; }

    /// Shows the first waiting kind, or finishes.
    void StartCongratulations();
    /// The pop-up's tap: claims the shown reward, once.
    void Click();
    /// Plays the closing tweens unless they already play.
    void Close();
    /// The end of every claim: that kind is served, whatever its claim returned.
    void Next();
    void Finish();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show();
    void HideViews();
};

} // namespace gf

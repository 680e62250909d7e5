#pragma once
// The season league screen: the league's divisions side by side on a sideways scroll, each with its badge,
// threshold, "top" share and rewards, a score line grown to the player's place between the thresholds, the
// player's score and the countdown to the season's end. Built once when the menu scene starts.
//
//   <MenuLeague rewardsContainer="Scroll/Content/Items" rewardPrefab="menus/league/division" scoreLine="..."
//               scoreTotalText="Score" scrollRect="Scroll" timerLocalizeStringEvent="Ends/Time"/>

#include "core/data/records/SettingsSeason.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

namespace gf {

class LeagueBadge;
class MenuLeagueRewards;

/// An authored loot-box picture of the rewards: the box of id `id`.
struct MenuLeagueRewardsmBox {
    int id = 0;
    Ref<Node> obj;
    Color textColor;
    FIELDS(id, obj, textColor)
};

/// An authored currency of the rewards: its reward type, picture and text colour.
struct MenuLeagueRewardsmMoney {
    std::string type;
    Sprite sprite;
    Color textColor;
    FIELDS(type, sprite, textColor)
};

/// A division's rewards: the currency first, the loot box second.
class MenuLeagueRewards final : public Behaviour {
public:
    Ref<Label> boxValueText;
    Ref<Label> moneyValueText;
    Ref<Image> moneyImage;
    std::vector<MenuLeagueRewardsmBox> boxes;
    std::vector<MenuLeagueRewardsmMoney> moneyTypes;
    /// Marks the player's own division.
    Ref<Node> currentDivisionObj;
    FIELDS(boxValueText, moneyValueText, moneyImage, boxes, moneyTypes, currentDivisionObj)

    /// A list shorter than two leaves the part it lacks as authored.
    void SetData(const std::vector<SettingsSeasonLeagueDivisionReward>& rewards, bool currentDivision);
};

/// One division of the league.
class MenuLeagueItem final : public Behaviour {
public:
    Ref<LeagueBadge> leagueBadgeScript;
    Ref<Label> scoreText;
    /// Takes the variable "value", the share of players at or above this division.
    Ref<LocalizedLabel> topLocalizeStringEvent;
    Ref<MenuLeagueRewards> rewardsScript;
    /// The division's number beside its badge; optional.
    Ref<Label> divisionText;
    FIELDS(leagueBadgeScript, scoreText, topLocalizeStringEvent, rewardsScript, divisionText)

    void SetData(const SettingsSeasonLeagueDivision& data, int score, bool currentDivision);
    /// 100 for division 1 down to 10 for division 10.
    static int TopPercent(int division) { return 110 - 10 * division; }
};

class MenuLeague final : public Behaviour {
public:
    static constexpr int TOTAL_DIVISIONS = 10;
    static constexpr float ITEM_SPACE = 120;
    static constexpr float LINE_START_INACTIVE = 4800;
    static constexpr float LINE_START_ACTIVE = 4885;
    /// Trophies that open the league; 200 when the settings say nothing of it.
    static constexpr int DEFAULT_UNLOCK_TROPHIES = 200;

    static inline Ref<MenuLeague> data;

    Ref<RectTransform> rewardsContainer;
    /// The template of one division item.
    std::string rewardPrefab;
    Ref<RectTransform> scoreLine;
    Ref<Label> scoreTotalText;
    Ref<ScrollView> scrollRect;
    Ref<LocalizedLabel> timerLocalizeStringEvent;
    FIELDS(rewardsContainer, rewardPrefab, scoreLine, scoreTotalText, scrollRect, timerLocalizeStringEvent)

    std::vector<Ref<MenuLeagueItem>> rewardScripts;

    static int UnlockTrophies();
    /// Builds the screen from the settings and the profile; runs when the scene starts, and once only.
    void Setup();
    /// Counts down to `finishedAt`; nothing says "expired" and nothing runs after it.
    void SetupTimer(int season, const std::string& finishedAt);

    /// The score line's length: short while the league is not entered, else up to the player's place among
    /// the items of width `itemWidth`. A division without a score range adds no fraction.
    static float ScoreLineWidth(bool active, int division, int score, int intervalMin, int intervalMax, bool isMax,
                                float itemWidth);
    /// The scroll's horizontal position for a division, 0 at the first and 1 at the tenth.
    static float ScrollPosition(int division);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool built = false;
};

} // namespace gf

#pragma once
// New-player tips: a hand that points at one button per screen visit. Only players with 1 to 500 XP see
// them, never over the start pop-ups, at most one per screen while the menu scene lives, and each kind once
// for good: recorded in the local marks when it shows, or when the player opens what it points at.
//
//   <MenuTips stageRecommendedLevel="10">
//     <tips><item screen="MAIN" type="COINS_STORE" hand="Hands/Store"/></tips>
//   </MenuTips>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <string_view>
#include <vector>

namespace gf {

struct UserData;

class MenuTips final : public Behaviour {
public:
    enum class Screen { MAIN = 0, GARAGE = 1, STORY = 2, STORY_STAGE = 3, MULTIPLAYER = 4 };
    enum class TipType {
        COINS_STORE = 0,
        TV_REWARD = 1,
        MULTIPLAYER_BUTTON = 2,
        CAR_CUSTOMIZE_BUTTON = 3,
        CAR_MOTOR_UPGRADE_AD = 4,
        STORY_REWARDS = 5,
        STORY_STAGE_OBJECTIVES = 6,
        STORY_STAGE_RECOMMENDED_POWER = 7,
        TROPHY_ROAD = 8,
        MISSIONS_BUTTON = 9,
        LEAGUE_UNLOCK = 10,
    };
    struct Tip {
        Screen screen = Screen::MAIN;
        TipType type = TipType::COINS_STORE;
        Ref<Node> hand;
        FIELDS(screen, type, hand)
    };

    static inline Ref<MenuTips> Instance;

    std::vector<Tip> tips;
    int stageRecommendedLevel = 0;
    bool canShieldUpgrade = false;
    FIELDS(tips, stageRecommendedLevel, canShieldUpgrade)

    std::vector<Screen> screenSceneShowed;
    bool active = false;
    /// Index into `tips` of the tip last raised; -1 for none.
    int currentTip = -1;
    static constexpr TipType autoTypeShowed[] = {TipType::CAR_MOTOR_UPGRADE_AD, TipType::STORY_REWARDS,
                                                 TipType::STORY_STAGE_OBJECTIVES,
                                                 TipType::STORY_STAGE_RECOMMENDED_POWER};
    std::vector<TipType> tempTipsShowed;

    void Show(Screen screen);
    void SaveTipIfShowed(TipType tipType);
    void SaveShowedTip(TipType tipType);
    void SaveTempShowedTip(TipType tipType);
    bool CanShowStorageTip(TipType tipType) const;
    bool CanShowScreenTip(Screen screen) const;
    void SceneShowedTip(Screen screen);
    bool CanShowTip(Screen screen, TipType tipType) const;
    void SetFreeCarUpgrade() { canShieldUpgrade = true; }
    void SetStageRecommendedLevel(int level) { stageRecommendedLevel = level; }
    bool IsActive() const { return active; }

    /// The rule of each screen for a type; false for a type the screen does not show.
    bool CanShowTipMain(TipType tipType, const UserData& user) const;
    bool CanShowTipGarage(TipType tipType, const UserData& user) const;
    bool CanShowTipStory(TipType tipType, const UserData& user) const;
    bool CanShowTipStoryStage(TipType tipType, const UserData& user) const;
    bool CanShowTipMultiplayer(TipType tipType, const UserData& user) const;

    static std::string_view TipName(TipType tipType);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> ShowTip(int tipIndex);
    TaskHandle tipTask;
    void LowerHand();
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuTips::Screen, MAIN, GARAGE, STORY, STORY_STAGE, MULTIPLAYER);
GF_ENUM_NAMES(gf::MenuTips::TipType, COINS_STORE, TV_REWARD, MULTIPLAYER_BUTTON, CAR_CUSTOMIZE_BUTTON,
              CAR_MOTOR_UPGRADE_AD, STORY_REWARDS, STORY_STAGE_OBJECTIVES, STORY_STAGE_RECOMMENDED_POWER, TROPHY_ROAD,
              MISSIONS_BUTTON, LEAGUE_UNLOCK);

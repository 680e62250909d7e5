#pragma once
// A chapter's star chests: the stars earned fill a bar with a chest at each threshold, and the chests open
// strictly in order, each through the server, their contents shown on the reward reveal.
//
//   <MenuStoryStarsReward coinsScript="Stars" lienImageFill="Bar/Fill" lootboxesScripts="Chest1; Chest2; Chest3"/>
//   <MenuStoryStarsRewardLootbox button="Button" buttonObj="Button" boxes="Button/Small; Button/Big"
//                                starsText="Stars" starObj="Star" checkObj="Check"/>

#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/SettingsDataStory.h"
#include "core/data/records/UserDataStory.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "menus/reveal/MenuLootBoxController.h"

#include <memory>
#include <vector>

namespace gf {

class MenuMoneyCoin;

struct MenuStoryStarsRewardLootboxData {
    int chestId = 0;
    /// Stars needed.
    int stars = 0;
    bool userOpened = false;
};

struct MenuStoryStarsRewardData {
    int stars = 0;
    std::vector<MenuStoryStarsRewardLootboxData> lootboxes;
};

class MenuStoryStarsRewardLootbox final : public Behaviour {
public:
    static constexpr const char* STORY_STARS_REWARD_CHEST_GETIT_TAG = "RewardGetIt";

    Ref<Button> button;
    Ref<Node> buttonObj;
    /// Skin i is chest id i + 1.
    std::vector<Ref<Node>> boxes;
    Ref<Label> starsText;
    Ref<Node> starObj;
    Ref<Node> checkObj;
    FIELDS(button, buttonObj, boxes, starsText, starObj, checkObj)

    int chapter = 0;
    int chestId = 0;
    /// This chest's own walk over what it held.
    MenuLootBoxController lootBoxControllerScript;

    void Setup(int chapter, bool canOpen, const MenuStoryStarsRewardLootboxData& data);
    void SetBox(int id);
    void SetStars(int stars);
    /// The chest button.
    void ClickOpenChest();
    bool Interactable() const;

private:
    Task<> ShowButton(bool canOpen);
    Task<> OpenChestRequest();
    bool opening = false;
};

class MenuStoryStarsReward final : public Behaviour {
public:
    static constexpr const char* STORY_STARS_REWARD_TAG = "StoryStarsReward";
    static inline Ref<MenuStoryStarsReward> data;

    Ref<MenuMoneyCoin> coinsScript;
    Ref<Image> lienImageFill;
    std::vector<Ref<MenuStoryStarsRewardLootbox>> lootboxesScripts;
    FIELDS(coinsScript, lienImageFill, lootboxesScripts)

    int currentStars = 0;
    int maxStars = 0;
    int chapter = 0;
    std::vector<SettingsDataStoryChapterChest> chestsReward;
    UserDataStoryChapter userData;
    MenuStoryStarsRewardData starsRewardData;
    float starsFill = 0;

    /// Called each time a chapter strip opens.
    void Setup(int chapter, const UserDataStoryChapter& userData,
               const std::vector<SettingsDataStoryChapterChest>& chests);
    void Show(bool active);
    /// Reads the chapter's record from the profile again.
    void RefreshAfterOpenLootbox();
    void OnStarsUpdate(float pct);

    static MenuStoryStarsRewardData CreateStarsRewardData(const UserDataStoryChapter& userData,
                                                          const std::vector<SettingsDataStoryChapterChest>& chests);
    /// Each chest owns an equal share of the bar; the first not reached fills in proportion.
    static float CalculateStarsFill(int stars, const std::vector<SettingsDataStoryChapterChest>& chests);
    /// Chests open strictly in order, once their stars are reached.
    static bool CanOpen(const MenuStoryStarsRewardData& data, size_t index);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateLootboxes();
};

} // namespace gf

#pragma once
// The reward-reveal screen of the menus. A single reward (silver, gold, a card, a part, a weapon, a car, a
// message) shows until a tap; a chest falls in as a box that a tap opens, shows its contents one tap at a
// time and goes out, followed by the next box, the offer of a free box for an advert, or the end.
//
//   <MenuLootBox secondsAnimationWaiting="1" silverText="Rewards/Silver/Amount" ...>
//     <cars><item car="Eleanor" obj="Rewards/Car/Eleanor"/></cars>
//   </MenuLootBox>
//   <MenuLootBoxAnimation box="Box" rewards="Reward" .../>
//   <MenuLootBoxSounds boxAudioSource="BoxSound" .../>

#include "core/data/records/CarItem.h"
#include "core/data/records/Card.h"
#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/SettingsTags.h"
#include "core/ui/MenuSpritesKeys.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class MenuLootBoxAnimation;
class MenuLootBoxSounds;

enum class LootBoxStages { Opening = 0, ClosedBox = 1, OpeningBox = 2, ShowItems = 3, Close = 4, Finished = 5 };
enum class LootBoxItems { None = 0, Silver = 1, Cards = 2, Gold = 3, Item = 4, Weapon = 5, Car = 6, Message = 7 };
enum class LootBoxMore { No = 0, Yes = 1, Wait = 2 };

/// The scene object that shows one car model.
struct MenuLootBoxCar {
    Car car = Car::Eleanor;
    Ref<Node> obj;
    FIELDS(car, obj)
};

class MenuLootBox final : public Behaviour {
public:
    static constexpr const char* LOOT_BOX_IN_TAG = "LootBoxIn";
    static constexpr const char* LOOT_BOX_REWARD_IN_TAG = "LootBoxRewardIn";
    static constexpr const char* LOOT_BOX_SILVER_TAG = "LootBoxSilver";
    static constexpr const char* LOOT_BOX_CARD_TAG = "LootBoxCard";
    static constexpr const char* LOOT_BOX_GOLD_TAG = "LootBoxGold";
    static constexpr const char* LOOT_BOX_ITEM_TAG = "LootBoxItem";
    static constexpr const char* LOOT_BOX_WEAPON_TAG = "LootBoxWeapon";
    static constexpr const char* LOOT_BOX_CAR_TAG = "LootBoxCar";
    static constexpr const char* LOOT_BOX_MESSAGE_TAG = "LootBoxMessage";
    static constexpr const char* LOOT_BOX_FREE_TAG = "LootBoxFree";

    static inline Ref<MenuLootBox> data;

    /// Seconds of the step lock, and the least time between two taps outside a box's contents.
    float secondsAnimationWaiting = 1;
    Ref<Label> silverText, goldText, cardText;
    Ref<Image> itemImageFront, itemImageBack, colorImage;
    Ref<Label> itemAmountText;
    Ref<LocalizedLabel> carItemLocalizeStringEvent;
    Ref<Image> weaponImage;
    Ref<LocalizedLabel> weaponLocalizeStringEvent;
    std::vector<MenuLootBoxCar> cars;
    Ref<LocalizedLabel> carLocalizeStringEvent;
    Ref<Node> decalSkullObj;
    Ref<LocalizedLabel> messageTopLocalizeStringEvent, messageBottomLocalizeStringEvent;
    /// The weapon pictures, by `Weapon` name.
    std::vector<MenuSpritesKeys> weaponSprites;
    FIELDS(secondsAnimationWaiting, silverText, goldText, cardText, itemImageFront, itemImageBack, colorImage,
           itemAmountText, carItemLocalizeStringEvent, weaponImage, weaponLocalizeStringEvent, cars,
           carLocalizeStringEvent, decalSkullObj, messageTopLocalizeStringEvent, messageBottomLocalizeStringEvent,
           weaponSprites)

    /// Found on this node when the screen starts.
    Ref<MenuLootBoxAnimation> animationScript;
    Ref<MenuLootBoxSounds> soundsScript;
    std::function<Task<>()> openBoxClick;
    std::function<LootBoxMore()> haveMoreBoxes;
    bool showCarOnFinished = false;
    LootBoxStages stageStep = LootBoxStages::Finished;
    LootBoxItems itemStep = LootBoxItems::None;
    LootBoxItems lastItemStep = LootBoxItems::None;
    Ref<Node> currentCar;
    bool stepAnimationLock = false;
    int cardsIndex = 0;
    bool chestModeOn = true;
    bool isOpen = false;
    /// Seconds since the last accepted tap.
    float safeClick = 0;
    bool adShowed = false;
    std::optional<ChestRewardResponse> lootBox;

    // --- Single rewards ---
    void StartReward();
    void ShowSilver(int silver);
    void ShowGold(int gold);
    void ShowCard(Card card);
    void ShowItem(const CarItem& item, int amount);
    void ShowWeapon(Weapon weapon);
    void ShowCar(Car car);
    void ShowMessage(const std::string& messageTopTag, const std::string& messageBottomTag);
    void ResetNumbers();
    void RemoveNumbers(LootBoxItems step);
    /// The full-screen tap.
    void Click();
    Task<> CloseReward();
    void RewardMode();
    bool IsOpen() const { return isOpen; }
    void SetLootBox(ChestRewardResponse box) { lootBox = std::move(box); }

    // --- Chests ---
    void OpenBox(const std::string& chestTag, std::function<Task<>()> openBoxClick,
                 std::function<LootBoxMore()> haveMoreBoxes, bool showCarOnFinished);
    Task<> OpeningAnimation(bool alreadyOpen);
    Task<> OpeningBoxAnimation();
    Task<> CloseBox();
    Task<> FinishLootBox();
    Task<> WaitAnimation();
    void ChestMode();
    /// The free-box offer's buttons: true watches the advert, false declines.
    void Advertising(bool show);
    /// The advert's end: true when it was watched through.
    void OpenFreeChest(bool canSend);
    void AcceptFreeChest() { Advertising(true); }
    void DeclineFreeChest() { Advertising(false); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// The part in the open box as the catalogue knows it; null when there is none or it is unknown.
    std::shared_ptr<CarItem> BoxPart() const;
    /// The step after the cards: gold, the part, or closing.
    void AfterCards();
    void AfterGold();
    /// The card kind's reward skin, and its animation.
    void PlayCardAnimation(CardTypes type);
    /// The showcase car back on its stage, when the caller asked for it.
    void ShowCarAgain();
};

} // namespace gf

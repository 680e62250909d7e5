/*
 * Drives the reveal screen as a state machine advanced by taps. A single reward runs from
 * StartReward through one Show method to a tap, which Click sends to RewardMode and CloseReward. A
 * chest runs from OpenBox through ClosedBox, ShowItems and Close; Click hands each tap to
 * ChestMode, which acts according to stageStep and itemStep. The box's contents arrive in lootBox,
 * filled by the openBoxClick callback while the opening animation plays. Between boxes,
 * haveMoreBoxes decides whether another box falls in, a free one is offered or the screen
 * finishes. Both paths raise isOpen at the start and lower it as their last act.
 */
#include "menus/reveal/MenuLootBox.h"

#include "core/data/DataController.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/services/AdManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "menus/hub/MenuMenus.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/reveal/MenuLootBoxAnimation.h"
#include "menus/reveal/MenuLootBoxSounds.h"
#include "menus/showcase/MenuCamera.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(MenuLootBox);
GF_OPERATION(MenuLootBox, Click);
GF_OPERATION(MenuLootBox, AcceptFreeChest);
GF_OPERATION(MenuLootBox, DeclineFreeChest);

namespace {

// ResetNumbers walks this list while RemoveNumbers goes through DisplayTag, so a new kind of
// display has to be added to both.
constexpr const char* kDisplayTags[] = {
    MenuLootBox::LOOT_BOX_SILVER_TAG,  MenuLootBox::LOOT_BOX_CARD_TAG,   MenuLootBox::LOOT_BOX_GOLD_TAG,
    MenuLootBox::LOOT_BOX_ITEM_TAG,    MenuLootBox::LOOT_BOX_WEAPON_TAG, MenuLootBox::LOOT_BOX_CAR_TAG,
    MenuLootBox::LOOT_BOX_MESSAGE_TAG,
};

const char* DisplayTag(LootBoxItems step) {
    switch (step) {
    case LootBoxItems::Silver:
        return MenuLootBox::LOOT_BOX_SILVER_TAG;
    case LootBoxItems::Cards:
        return MenuLootBox::LOOT_BOX_CARD_TAG;
    case LootBoxItems::Gold:
        return MenuLootBox::LOOT_BOX_GOLD_TAG;
    case LootBoxItems::Item:
        return MenuLootBox::LOOT_BOX_ITEM_TAG;
    case LootBoxItems::Weapon:
        return MenuLootBox::LOOT_BOX_WEAPON_TAG;
    case LootBoxItems::Car:
        return MenuLootBox::LOOT_BOX_CAR_TAG;
    case LootBoxItems::Message:
        return MenuLootBox::LOOT_BOX_MESSAGE_TAG;
    case LootBoxItems::None:
        break;
    }
    // Reached for None, which has no display; RemoveNumbers then has nothing to animate.
    return nullptr;
}

/// Sizes an image so that the drawn part of its picture fills a box of the authored size, unstretched. With
/// `centre` the drawn part is also centred on the node's authored spot (0 0), as car-part layers are drawn in
/// the frame of the whole car.
void FitPicture(Image& image, Vec2 box, bool centre) {
    auto* rect = image.node().Get<RectTransform>();
    const SpriteData* d = image.sprite.Data();
    // Without a picture or with a zero drawn size the rect keeps its authored size, and the
    // divisions below never see a zero.
    if (!rect || !d || d->width <= 0 || d->height <= 0) return;
    // The smaller ratio wins, so the drawn part touches the box on one axis and stays inside on
    // the other. A 100 x 50 drawn part in a 190 x 190 box gives min(1.9, 3.8) = 1.9.
    float scale = std::min(box.x / float(d->width), box.y / float(d->height));
    // The node is sized for the whole picture including its trimmed margins: at scale 1.9 a full
    // picture of 200 x 100 makes a node of 380 x 190.
    rect->size = Vec2(float(d->fullWidth), float(d->fullHeight)) * scale;
    if (centre) {
        Vec2 drawn{d->trimLeft + d->width * 0.5f, d->trimBottom + d->height * 0.5f};
        // Shifts the node by the distance from the drawn centre to the full centre. With a 200 x
        // 100 picture whose 100 x 50 drawn part starts at (80, 30), the drawn centre is (130, 55),
        // so the node moves by (-30, -5) * 1.9 = (-57, -9.5).
        rect->at = (Vec2(d->fullWidth * 0.5f, d->fullHeight * 0.5f) - drawn) * scale;
    }
}

// Weapons, cars and messages sound like the rarest part.
constexpr int kTopRarity = 4;
constexpr Vec2 kPartBox{190, 190};
constexpr Vec2 kWeaponBox{460, 200};

} // namespace

void MenuLootBox::Awake() {
    data = this;
}

void MenuLootBox::OnDestroy() {
    // Clears the shared reference only while it still points here, so a screen that registered
    // itself in the meantime keeps its place.
    if (data.Get() == this) data = nullptr;
}

void MenuLootBox::Start() {
    animationScript = node().Get<MenuLootBoxAnimation>();
    soundsScript = node().Get<MenuLootBoxSounds>();
    // Every car model starts hidden, since ShowCar only switches the wanted one on and never
    // switches others off.
    for (auto& car : cars)
        if (auto* obj = car.obj.Get()) obj->SetActive(false);
}

void MenuLootBox::Update() {
    // Unscaled time keeps the tap delay running even when game time is slowed or stopped.
    safeClick += Time::UnscaledDeltaTime();
}

// --- Single rewards ---

void MenuLootBox::StartReward() {
    // Sends the next tap to RewardMode instead of ChestMode; RewardMode sets it back.
    chestModeOn = false;
    isOpen = true;
    AnimatorUtilities::AnimateElement(LOOT_BOX_REWARD_IN_TAG, true);
    // The previous exit animation sits on its own track and would otherwise still act on the new
    // reward's art.
    if (auto* a = animationScript.Get()) a->ClearReawardTrack();
}

void MenuLootBox::ResetNumbers() {
    for (const char* tag : kDisplayTags) AnimatorUtilities::ResetElement(tag);
}

// Takes the given display away and forgets it, so a second call with lastItemStep does nothing
// until another Show method has run.
void MenuLootBox::RemoveNumbers(LootBoxItems step) {
    if (const char* tag = DisplayTag(step)) AnimatorUtilities::AnimateElement(tag, false);
    // The car model is a scene object of its own, not reached by the tag animation, and must be
    // switched off separately.
    if (step == LootBoxItems::Car)
        if (auto* car = currentCar.Get()) car->SetActive(false);
    lastItemStep = LootBoxItems::None;
}

// The Show methods share one pattern: reset all displays, fill in the content, animate the tag in,
// play art and sound, and record lastItemStep. That record is what lets the next tap remove the
// right display.
void MenuLootBox::ShowSilver(int silver) {
    ResetNumbers();
    if (auto* t = silverText.Get()) t->SetText(std::to_string(silver));
    AnimatorUtilities::AnimateElement(LOOT_BOX_SILVER_TAG, true);
    if (auto* a = animationScript.Get()) a->Silver();
    if (auto* s = soundsScript.Get()) s->PlayRewardSilver();
    lastItemStep = LootBoxItems::Silver;
}

void MenuLootBox::ShowGold(int gold) {
    ResetNumbers();
    if (auto* t = goldText.Get()) t->SetText(std::to_string(gold));
    AnimatorUtilities::AnimateElement(LOOT_BOX_GOLD_TAG, true);
    if (auto* a = animationScript.Get()) a->Gold();
    if (auto* s = soundsScript.Get()) s->PlayRewardGold();
    lastItemStep = LootBoxItems::Gold;
}

void MenuLootBox::PlayCardAnimation(CardTypes type) {
    auto* a = animationScript.Get();
    if (!a) return;
    switch (type) {
    case CardTypes::Shield:
        return a->Shield();
    case CardTypes::Damage:
        return a->Damage();
    case CardTypes::Motor:
        return a->Motor();
    case CardTypes::Turbo:
        return a->Turbo();
    case CardTypes::Rotate:
        return a->Rotate();
    }
}

void MenuLootBox::ShowCard(Card card) {
    ResetNumbers();
    if (auto* t = cardText.Get()) t->SetText(std::to_string(card.total));
    AnimatorUtilities::AnimateElement(LOOT_BOX_CARD_TAG, true);
    PlayCardAnimation(card.type);
    if (auto* s = soundsScript.Get()) s->PlayRewardCard();
    lastItemStep = LootBoxItems::Cards;
}

void MenuLootBox::ShowItem(const CarItem& item, int amount) {
    ResetNumbers();
    CarItemStyleProps images = CarsUtilities::GetItemImages(item);
    if (auto* front = itemImageFront.Get()) {
        front->sprite = images.frontSprite;
        // A part may lack a layer; hiding its node keeps an empty image from being drawn.
        front->node().SetActive(bool(images.frontSprite));
        FitPicture(*front, kPartBox, true);
    }
    if (auto* back = itemImageBack.Get()) {
        back->sprite = images.backSprite;
        back->color = images.backColor;
        back->node().SetActive(bool(images.backSprite));
        FitPicture(*back, kPartBox, true);
    }
    // Without the customisation screen's rarity colours the plate keeps its own.
    if (auto* plate = colorImage.Get(); plate && !CarsUtilities::palette.rarityColors.empty())
        plate->color = images.frontColor;
    // The display is reused between parts, so the skull is switched off for other decals as well
    // as on for this one.
    if (auto* skull = decalSkullObj.Get()) skull->SetActive(item.tags.decal == "skull");
    if (auto* t = itemAmountText.Get()) {
        t->SetText("x<size=150%>" + std::to_string(amount));
        // A single part shows no count: amount 1 hides the label, amount 3 shows x3.
        t->node().SetActive(amount > 1);
    }
    if (auto* caption = carItemLocalizeStringEvent.Get()) {
        std::string carKey;
        // The car is looked up by id in the settings. A part without a car, or with an id the
        // settings lack, leaves carKey empty and gets the general caption.
        if (auto* store = DataController::data.Get(); store && store->settings && item.car)
            for (auto& car : store->settings->cars)
                if (car.id == item.car->id) carKey = MenuPilot::CarName(car);
        // A part common to every car names no car.
        LocalizationUtilities::SetLocalVariable(*caption, LocalizationUtilities::TableName::Cars, "carName",
                                                carKey.empty() ? std::string("cars-any-carname") : carKey);
        LocalizationUtilities::SetLocalVariable(*caption, LocalizationUtilities::TableName::Menu, "carPart",
                                                "cars-parts-" + item.type.name);
        // Refreshed once both variables are set, so the caption is not built from one new and one
        // old value.
        LocalizationUtilities::RefreshText(*caption);
    }
    AnimatorUtilities::AnimateElement(LOOT_BOX_ITEM_TAG, true);
    if (auto* a = animationScript.Get()) a->Item();
    if (auto* s = soundsScript.Get()) s->PlayRewardItem(item.rarity);
    lastItemStep = LootBoxItems::Item;
}

void MenuLootBox::ShowWeapon(Weapon weapon) {
    ResetNumbers();
    const std::string name(TagName(weapon));
    if (auto* label = weaponLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*label, "weapons-" + name);
    if (auto* image = weaponImage.Get()) {
        auto found = std::ranges::find(weaponSprites, name, &MenuSpritesKeys::tag);
        // A weapon without a matching picture clears the image, so the previous weapon is not left
        // on show.
        image->sprite = found != weaponSprites.end() ? found->sprite : Sprite();
        FitPicture(*image, kWeaponBox, false);
    }
    AnimatorUtilities::AnimateElement(LOOT_BOX_WEAPON_TAG, true);
    // Weapons, cars and messages have no reward art of their own and share the part's.
    if (auto* a = animationScript.Get()) a->Item();
    if (auto* s = soundsScript.Get()) s->PlayRewardItem(kTopRarity);
    lastItemStep = LootBoxItems::Weapon;
}

void MenuLootBox::ShowCar(Car car) {
    ResetNumbers();
    for (auto& entry : cars)
        if (entry.car == car) {
            // Kept so that RemoveNumbers can hide this model when the display is taken away.
            currentCar = entry.obj;
            if (auto* obj = entry.obj.Get()) obj->SetActive(true);
        }
    if (auto* label = carLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*label, MenuPilot::CarName(car));
    AnimatorUtilities::AnimateElement(LOOT_BOX_CAR_TAG, true);
    if (auto* a = animationScript.Get()) a->Item();
    if (auto* s = soundsScript.Get()) s->PlayRewardItem(kTopRarity);
    lastItemStep = LootBoxItems::Car;
}

void MenuLootBox::ShowMessage(const std::string& messageTopTag, const std::string& messageBottomTag) {
    ResetNumbers();
    if (auto* top = messageTopLocalizeStringEvent.Get()) LocalizationUtilities::UpdateReference(*top, messageTopTag);
    if (auto* bottom = messageBottomLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*bottom, messageBottomTag);
    AnimatorUtilities::AnimateElement(LOOT_BOX_MESSAGE_TAG, true);
    if (auto* a = animationScript.Get()) a->Item();
    if (auto* s = soundsScript.Get()) s->PlayRewardItem(kTopRarity);
    lastItemStep = LootBoxItems::Message;
}

void MenuLootBox::Click() {
    // While the free box is on offer, screen taps are ignored and only Advertising moves the flow
    // on.
    if (adShowed) return;
    // With a wait of 1 second, a tap 0.8 seconds after the last accepted one is dropped. Inside a
    // box's contents stepAnimationLock paces the taps instead, so this check is skipped there.
    // Dropped taps return before the reset below and do not lengthen the wait.
    if (safeClick <= secondsAnimationWaiting && stageStep != LootBoxStages::ShowItems) return;
    safeClick = 0;
    if (chestModeOn) {
        ChestMode();
        return;
    }
    RewardMode();
}

void MenuLootBox::RewardMode() {
    StartTask(CloseReward());
    // The task may still be running its exit animation. From here a further tap goes to ChestMode,
    // which ignores it while stageStep is Finished, so the reward is not closed twice.
    chestModeOn = true;
}

Task<> MenuLootBox::CloseReward() {
    float seconds = 0;
    if (auto* a = animationScript.Get()) seconds = a->RewardOut();
    RemoveNumbers(lastItemStep);
    ResetNumbers();
    co_await Seconds(seconds);
    AnimatorUtilities::AnimateElement(LOOT_BOX_REWARD_IN_TAG, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(LOOT_BOX_REWARD_IN_TAG);
    // Lowered last, so IsOpen keeps answering true until the exit animations are over.
    isOpen = false;
}

// --- Chests ---

void MenuLootBox::OpenBox(const std::string& chestTag, std::function<Task<>()> openBox,
                          std::function<LootBoxMore()> haveMore, bool showCar) {
    if (auto* a = animationScript.Get()) a->SetSkin(chestTag);
    // openBox is expected to have filled lootBox by the time its task ends; leaving it empty means
    // that no box came. haveMore is asked after each box has gone out.
    openBoxClick = std::move(openBox);
    haveMoreBoxes = std::move(haveMore);
    showCarOnFinished = showCar;
    StartTask(OpeningAnimation(false));
}

// Brings a closed box in. With alreadyOpen the screen is still up from the previous box, so
// neither its entrance nor the hiding of the showcase car is repeated.
Task<> MenuLootBox::OpeningAnimation(bool alreadyOpen) {
    // ChestMode ignores taps in this stage, so the box cannot be opened before it has landed.
    stageStep = LootBoxStages::Opening;
    isOpen = true;
    cardsIndex = 0;
    if (!alreadyOpen) AnimatorUtilities::AnimateElement(LOOT_BOX_IN_TAG, true);
    if (auto* s = soundsScript.Get()) s->PlayBoxFall();
    float seconds = 0;
    if (auto* a = animationScript.Get()) seconds = a->BoxIn();
    co_await Seconds(seconds);
    if (!alreadyOpen)
        if (auto* camera = MenuCamera::data.Get()) camera->HideCar();
    if (auto* a = animationScript.Get()) a->BoxIdle();
    if (auto* s = soundsScript.Get()) s->PlayBoxShine();
    stageStep = LootBoxStages::ClosedBox;
}

Task<> MenuLootBox::OpeningBoxAnimation() {
    stageStep = LootBoxStages::Opening;
    // Emptied before the request starts, because a filled lootBox is the only sign of success
    // checked below; the previous box's contents would pass for a new one.
    lootBox.reset();
    float seconds = 0;
    if (auto* a = animationScript.Get()) seconds = a->BoxOpen();
    if (auto* s = soundsScript.Get()) s->PlayBoxOpening();
    TaskHandle fetch;
    // The request runs alongside the animation, and the code then waits for both. An animation of
    // 2 seconds and a request of 3 take 3 seconds together, not 5.
    if (openBoxClick) fetch = StartTask(openBoxClick());
    co_await Seconds(seconds);
    co_await fetch;
    if (lootBox) {
        if (auto* s = soundsScript.Get()) s->PlayBoxShineOpened();
        if (auto* a = animationScript.Get()) a->BoxOpenLoop();
        stageStep = LootBoxStages::ShowItems;
        // A box without silver starts at the cards; ChestMode moves on by itself if there are none
        // of those either.
        itemStep = lootBox->silver > 0 ? LootBoxItems::Silver : LootBoxItems::Cards;
        if (auto* a = animationScript.Get()) a->ClearReawardTrack();
        AnimatorUtilities::AnimateElement(LOOT_BOX_REWARD_IN_TAG, true);
        // Shows the first item without a further tap. stageStep must already be ShowItems here, or
        // Click could drop the call for coming too soon after the tap that opened the box.
        Click();
        co_return;
    }
    // No box came: out with it, tell the player, and let the caller go on.
    if (auto* a = animationScript.Get()) a->BoxOut();
    if (auto* s = soundsScript.Get()) s->PlayBoxShineOff();
    seconds = 0;
    // BoxOut reports no length, so the wait is timed by the reward's exit animation, started
    // alongside it.
    if (auto* a = animationScript.Get()) seconds = a->RewardOut();
    co_await Seconds(seconds);
    ShowCarAgain();
    AnimatorUtilities::AnimateElement(LOOT_BOX_IN_TAG, false);
    AnimatorUtilities::AnimateElement(LOOT_BOX_REWARD_IN_TAG, false);
    if (auto* alert = MenuAlert::data.Get()) alert->Active("");
    stageStep = LootBoxStages::Finished;
    isOpen = false;
}

std::shared_ptr<CarItem> MenuLootBox::BoxPart() const {
    if (!lootBox) return nullptr;
    const CarItemRewardResponse* part = lootBox->Part();
    auto* store = DataController::data.Get();
    if (!part || !store) return nullptr;
    return CarsUtilities::GetItem(store->carItems, *part);
}

void MenuLootBox::AfterGold() {
    // A part the catalogue does not know has nothing to show: the box closes instead.
    if (BoxPart())
        itemStep = LootBoxItems::Item;
    else
        stageStep = LootBoxStages::Close;
}

// Picks the step after the cards, and with AfterGold skips whatever the box lacks. A box with
// neither gold nor a known part goes straight to the Close stage.
void MenuLootBox::AfterCards() {
    if (lootBox->gold > 0)
        itemStep = LootBoxItems::Gold;
    else
        AfterGold();
}

// Shows one item per tap and sets the next step in advance. With silver 50, no cards, gold 5 and
// no part, the first call shows the silver and sets Gold, the second shows the gold and sets
// Close, and the third sends the box out.
void MenuLootBox::ChestMode() {
    switch (stageStep) {
    case LootBoxStages::ClosedBox:
        StartTask(OpeningBoxAnimation());
        return;
    case LootBoxStages::Close:
        // The last item also stays for the full lock time before a tap may close the box.
        if (stepAnimationLock) return;
        RemoveNumbers(lastItemStep);
        StartTask(CloseBox());
        return;
    case LootBoxStages::ShowItems:
        break;
    default:
        return;
    }
    if (stepAnimationLock || !lootBox) return;
    RemoveNumbers(lastItemStep);
    const ChestRewardResponse& box = *lootBox;
    // Happens when the box has neither silver nor cards. With gold 5, AfterCards sets Gold and
    // this same tap goes on to show it, so no tap is wasted on an empty step.
    if (itemStep == LootBoxItems::Cards && box.cards.empty()) {
        AfterCards();
        if (stageStep == LootBoxStages::Close) {
            // Nothing at all past the silver: this tap closes the box.
            StartTask(CloseBox());
            return;
        }
    }
    switch (itemStep) {
    case LootBoxItems::Silver:
        ShowSilver(box.silver);
        itemStep = LootBoxItems::Cards;
        // Empty cards are passed over now, so the next tap already finds the gold, the part or the
        // Close stage.
        if (box.cards.empty()) AfterCards();
        break;
    case LootBoxItems::Cards: {
        const CardRewardResponse& card = box.cards.at(cardsIndex);
        ShowCard(Card{card.type, card.total});
        ++cardsIndex;
        // Keeps cardsIndex in range for the lookup above: with 2 cards the index goes 0, 1, and on
        // reaching 2 itemStep leaves Cards.
        if (cardsIndex >= int(box.cards.size())) AfterCards();
        break;
    }
    case LootBoxItems::Gold:
        ShowGold(box.gold);
        AfterGold();
        break;
    case LootBoxItems::Item:
        if (auto part = BoxPart()) ShowItem(*part, box.Part()->amount);
        // The part is the last thing in a box, so the next accepted tap closes it.
        stageStep = LootBoxStages::Close;
        break;
    default:
        break;
    }
    StartTask(WaitAnimation());
}

// Holds back the next step for secondsAnimationWaiting, so quick taps cannot skip past an item
// that has just appeared.
Task<> MenuLootBox::WaitAnimation() {
    stepAnimationLock = true;
    co_await Seconds(secondsAnimationWaiting);
    stepAnimationLock = false;
}

Task<> MenuLootBox::CloseBox() {
    // Blocks taps while the box leaves; without it a second tap in the Close stage could start
    // this task again.
    stageStep = LootBoxStages::Opening;
    if (auto* a = animationScript.Get()) a->BoxOut();
    if (auto* s = soundsScript.Get()) s->PlayBoxShineOff();
    float seconds = 0;
    if (auto* a = animationScript.Get()) seconds = a->RewardOut();
    co_await Seconds(seconds);
    // Asked only once the box has gone; without a callback the chest ends here.
    LootBoxMore more = haveMoreBoxes ? haveMoreBoxes() : LootBoxMore::No;
    if (more == LootBoxMore::Yes) {
        StartTask(OpeningAnimation(true));
    } else if (more == LootBoxMore::Wait) {
        stageStep = LootBoxStages::Close;
        // The offer is now up: screen taps stop in Click, and Advertising accepts an answer only
        // while this is set.
        adShowed = true;
        AnimatorUtilities::AnimateElement(LOOT_BOX_FREE_TAG, true);
        seconds = 0;
        if (auto* a = animationScript.Get()) seconds = a->BoxIn();
        co_await Seconds(seconds);
        if (auto* a = animationScript.Get()) a->BoxIdle();
    } else {
        StartTask(FinishLootBox());
    }
}

void MenuLootBox::Advertising(bool show) {
    if (!adShowed) return;
    // Cleared at once, so only the first press of the offer's buttons counts.
    adShowed = false;
    AnimatorUtilities::AnimateElement(LOOT_BOX_FREE_TAG, false);
    if (!show) {
        StartTask(FinishLootBox());
        return;
    }
    if (auto* ads = AdManager::data.Get()) {
        // The advert may end after this screen is gone. The callback holds a Ref and checks it,
        // where a bare pointer could dangle.
        Ref<MenuLootBox> self(this);
        ads->Active(AdvertisingNames::FreeChest, [self](bool completed) {
            if (auto* screen = self.Get()) screen->OpenFreeChest(completed);
        });
    } else {
        // Without an advert service nothing would ever answer: end as a decline.
        StartTask(FinishLootBox());
    }
}

void MenuLootBox::OpenFreeChest(bool canSend) {
    if (!canSend) {
        StartTask(FinishLootBox());
        return;
    }
    cardsIndex = 0;
    // The box already came in behind the offer, so OpeningAnimation is skipped. That is why
    // cardsIndex is reset here as well.
    stageStep = LootBoxStages::ClosedBox;
    Click();
}

void MenuLootBox::ShowCarAgain() {
    if (showCarOnFinished)
        if (auto* camera = MenuCamera::data.Get()) camera->ShowCar();
}

Task<> MenuLootBox::FinishLootBox() {
    stageStep = LootBoxStages::Finished;
    ShowCarAgain();
    AnimatorUtilities::AnimateElement(LOOT_BOX_IN_TAG, false);
    AnimatorUtilities::AnimateElement(LOOT_BOX_REWARD_IN_TAG, false);
    // Both exit animations must end before isOpen falls, as whoever waits on IsOpen may then start
    // the next reveal.
    co_await AnimatorUtilities::WaitForDOTweenAnimation(LOOT_BOX_IN_TAG);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(LOOT_BOX_REWARD_IN_TAG);
    isOpen = false;
}

} // namespace gf

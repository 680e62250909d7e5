/*
 * Fills the list of the open tab and draws its cards. A tab change runs one task that fades the
 * old cards out, sets the title, builds rows from the catalogue, the equipped slot and the owned
 * parts, and gives each row a pooled card as far as the pool reaches. A card keeps its own copy of
 * its row; purchase and upgrade replies rewrite that copy and draw the card again. Drawing the
 * equipped card also chooses it, which gives a freshly opened tab its first selection.
 */
#include "menus/customize/MenuCarCustomizeList.h"

#include "core/data/DataController.h"
#include "core/data/utilities/CarsUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuStorage.h"
#include "menus/customize/MenuCarCustomizeCurrentItem.h"
#include "menus/garage/MenuCarSelectionUtilities.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuCarCustomizeItem);
GF_OPERATION(MenuCarCustomizeItem, Click);

namespace {

MenuCarCustomize* Screen() {
    return MenuCarCustomize::data.Get();
}

// Gives 0 when there are no settings or the name is not among their kinds.
int TypeId(const std::string& name) {
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return 0;
    for (auto& type : store->settings->carsItemsTypes)
        if (type.name == name) return type.id;
    return 0;
}

// The pointer leads into the store's settings, so it is fetched for each use and not kept.
const SettingsDataCarItems* PriceTables() {
    auto* store = DataController::data.Get();
    return store && store->settings ? &store->settings->carItems : nullptr;
}

// The box a card's picture fills, in canvas units.
constexpr Vec2 kPictureBox{104, 84};

} // namespace

// --- List ---

void MenuCarCustomizeList::Awake() {
    // Counting the empty part as owned is what lets Resolve equip it, that is, empty the slot.
    baseItem.hasItem = true;
    baseItem.equiped = false;
    baseItem.item = std::make_shared<CarItem>();
}

void MenuCarCustomizeList::Start() {
    if (auto* screen = Screen()) poolScript = screen->listPoolScript;
}

// A build still under way is stopped first, or two quick tab changes would both add cards. If it
// was stopped during the fade, the old cards are still in itemsObj and the new task clears them.
void MenuCarCustomizeList::UpdateItems(const std::string& name) {
    StopTask(running);
    running = StartTask(CleanAndCreateItems(name));
}

// The name is taken by value because the task outlives the call that started it.
Task<> MenuCarCustomizeList::CleanAndCreateItems(std::string name) {
    co_await CleanItems();
    if (auto* screen = Screen()) screen->AddTitle(name);
    CreateItems(name);
    running = {};
}

Task<> MenuCarCustomizeList::CleanItems() {
    if (itemsObj.empty()) co_return;
    // A fade already running is not started again, only waited for.
    if (AnimatorUtilities::DOTweenAnimationIsOff(CUSTOMIZE_LIST_TAG))
        AnimatorUtilities::AnimateElement(CUSTOMIZE_LIST_TAG, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(CUSTOMIZE_LIST_TAG);
    // Rows and cards are kept until the fade has ended, so the cards do not vanish in the middle
    // of it.
    items.clear();
    auto* pool = poolScript.Get();
    for (auto& row : itemsObj)
        if (auto* item = row.Get(); item && pool) {
            item->node().name = "Part";
            pool->RemoveObject(item);
        }
    itemsObj.clear();
}

void MenuCarCustomizeList::CleanListItems() {
    StartTask(CleanItems());
    running = {};
    // CleanItems starts no fade when there are no cards, so the list is faded out here as well.
    AnimatorUtilities::AnimateElement(CUSTOMIZE_LIST_TAG, false);
}

void MenuCarCustomizeList::CreateItems(const std::string& name) {
    ResolveData(name);
    ShowItems();
    AnimatorUtilities::AnimateElement(CUSTOMIZE_LIST_TAG, true);
}

// Without a store or a car the list stays wholly empty, even without the empty part.
void MenuCarCustomizeList::ResolveData(const std::string& name) {
    items.clear();
    auto* screen = Screen();
    auto* store = DataController::data.Get();
    UserDataCar* car = screen ? screen->CarData() : nullptr;
    if (!store || !car) return;

    const UserDataCarItem* equipped = car->items.Equipped(name);
    int equippedId = equipped ? equipped->itemId : 0;

    // The empty part stands for the empty slot; it is always owned.
    baseItem.item = std::make_shared<CarItem>();
    // The part is a new object each time because earlier rows and cards share the old one by
    // pointer and would change kind with it.
    baseItem.item->type = CarItemType{TypeId(name), name};
    // Resolve takes the car id for an emptied slot from here.
    if (auto* settingsCar = MenuCarSelectionUtilities::GetCarCarById(MenuCarCustomize::PlayerCarId()))
        baseItem.item->car = CarItemCar{settingsCar->id, settingsCar->tag};
    baseItem.equiped = equippedId == 0;
    baseItem.level = 1;
    baseItem.amount = 0;
    items.push_back(baseItem);

    // Stays null when the car has no owned list for this kind; every catalogue part then shows as
    // not owned.
    const std::vector<UserDataCarItem>* owned = nullptr;
    if (car->allItems)
        if (auto* list = car->allItems->List(name); list && *list) owned = &**list;

    for (auto& part : store->carItems) {
        if (!part || part->type.name != name) continue;
        // A part that names no car is listed for all cars, one that names a car only for that car.
        if (part->car && part->car->id != car->id) continue;
        const UserDataCarItem* mine = nullptr;
        if (owned)
            for (auto& entry : *owned)
                if (entry.itemId == part->id) {
                    mine = &entry;
                    break;
                }
        MenuCarCustomizeListItem row;
        row.hasItem = mine != nullptr;
        row.equiped = equippedId == part->id;
        row.level = mine ? mine->level : 1;
        row.amount = mine ? mine->amount : 0;
        // The row gets its own copy, so nothing done to a row reaches the catalogue.
        row.item = std::make_shared<CarItem>(*part);
        items.push_back(std::move(row));
    }
}

void MenuCarCustomizeList::ShowItems() {
    auto* pool = poolScript.Get();
    if (!pool) return;
    // A slot holding a part not in the list takes nothing off the car's totals.
    if (auto* screen = Screen())
        if (auto* stats = screen->attributesStatsScript.Get()) stats->ClearBase();
    // ClearBase has to come before this loop, since the equipped card reports its stats from
    // inside Initialize. With 12 rows and a pool of 10, rows 0 to 9 get cards and the last two get
    // none.
    for (std::size_t i = 0; i < items.size() && int(i) < pool->poolSize && pool->IsAvailable(); ++i) {
        auto* row = static_cast<MenuCarCustomizeItem*>(pool->getObject());
        // The pool may hand out cards in any order; moving each to the end keeps them in row
        // order.
        row->node().SetSiblingIndex(int(row->node().Parent()->Children().size()) - 1);
        // Named by place, so that the cards can be told apart: "Part0" is the empty part.
        row->node().name = "Part" + std::to_string(i);
        itemsObj.emplace_back(row);
        row->Initialize(items[i]);
    }
}

// The pointer leads into items and is void once the list is cleaned or rebuilt. Null when the slot
// holds a part that is not listed.
const MenuCarCustomizeListItem* MenuCarCustomizeList::GetEquipedItem() const {
    for (auto& row : items)
        if (row.equiped) return &row;
    return nullptr;
}

// --- One card ---

void MenuCarCustomizeItem::Reset() {
    if (Label* silver = silverText.Get()) silver->node().Parent()->SetActive(false);
    if (Label* gold = goldText.Get()) gold->node().Parent()->SetActive(false);
    AnimatorUtilities::ResetElementByObject(selectedObj);
    AnimatorUtilities::ResetElementByObject(equippedObj);
    for (auto* obj : {&selectedObj, &equippedObj, &newObj, &blockedObj, &upgradeObj}) SetShown(*obj, false);
    // Initialize sets costData only for a part with a price and never clears it, so a reused card
    // must be reset first or it would keep the last part's price.
    costData.reset();
    upgradeData.reset();
}

void MenuCarCustomizeItem::Deactivate() {
    node().SetActive(false);
}

void MenuCarCustomizeItem::Activate() {
    node().SetActive(true);
}

std::optional<SettingsDataCarItemsUpgradeLevels> MenuCarCustomizeItem::NextUpgrade(int level) {
    auto* screen = Screen();
    auto* prices = PriceTables();
    if (!screen || !prices) return std::nullopt;
    // The number of rarity colours sets the cap. With 5 colours, level 3 passes (4 < 5) and reads
    // step index 2, while level 4 has no next step.
    if (level < 1 || level + 1 >= int(screen->rarityColors.size())) return std::nullopt;
    // A level the settings have no step for cannot be upgraded.
    if (std::size_t(level - 1) >= prices->upgradeLevels.size()) return std::nullopt;
    return prices->upgradeLevels[std::size_t(level - 1)];
}

void MenuCarCustomizeItem::FitPicture(Image& image, Vec2 box) {
    auto* rect = image.node().Get<RectTransform>();
    const SpriteData* d = image.sprite.Data();
    if (!rect || !d || d->width <= 0 || d->height <= 0) return;
    // Car parts are drawn in the frame of the whole car: the drawn part is what is fitted and centred.
    float scale = std::min(box.x / float(d->width), box.y / float(d->height));
    // Example: a drawn part of 200 by 100 in a 400 by 300 frame gets scale min(0.52, 0.84) = 0.52,
    // so the rect becomes 208 by 156. With trimLeft 150 and trimBottom 20 the drawn centre is
    // (250, 70) against the frame's (200, 150), and the rect moves by (-26, 41.6).
    rect->size = Vec2(float(d->fullWidth), float(d->fullHeight)) * scale;
    Vec2 drawn{d->trimLeft + d->width * 0.5f, d->trimBottom + d->height * 0.5f};
    rect->at = (Vec2(d->fullWidth * 0.5f, d->fullHeight * 0.5f) - drawn) * scale;
}

void MenuCarCustomizeItem::Initialize(const MenuCarCustomizeListItem& row) {
    // SetBoughtItem and SetUpgradeItem pass the card's own row, so this can be a self-assignment,
    // which leaves the row as it is.
    itemData = row;
    const CarItem& item = *itemData.item;
    CarItemStyleProps images = CarsUtilities::GetItemImages(item);
    if (Image* front = itemImageFront.Get()) {
        front->sprite = images.frontSprite;
        front->node().SetActive(bool(images.frontSprite));
        FitPicture(*front, kPictureBox);
    }
    if (Image* back = itemImageBack.Get()) {
        back->sprite = images.backSprite;
        back->color = images.backColor;
        back->node().SetActive(bool(images.backSprite));
        FitPicture(*back, kPictureBox);
    }
    // The front colour tints this plate; the front picture itself is not tinted here.
    if (Image* plate = colorImage.Get()) plate->color = images.frontColor;

    if (Label* level = levelText.Get()) {
        level->SetText(std::to_string(itemData.level));
        // A part not owned carries level 1 in its row, so the level is hidden rather than shown as
        // if reached.
        level->node().Parent()->SetActive(itemData.hasItem && item.hasLevel);
    }
    SetShown(decalSkullObj, item.tags.decal == "skull");

    if (item.hasLevel) {
        SetAttributes(attributes, itemData.level, item.rarity, item.attributes);
    } else {
        // A pooled card may still show the icons of the part it held before.
        for (auto& icon : attributes)
            if (Image* image = icon.Get()) image->node().SetActive(false);
    }

    // No step means no duplicates bar, no upgrade mark and no upgrade button.
    upgradeData = itemData.hasItem && item.hasLevel ? NextUpgrade(itemData.level) : std::nullopt;
    if (auto* fill = cardsFillScript.Get()) {
        fill->node().SetActive(upgradeData.has_value());
        if (upgradeData) fill->UpdateValue(itemData.amount, upgradeData->upgradeAmount);
    }
    SetShown(upgradeObj, upgradeData && itemData.amount >= upgradeData->upgradeAmount);

    if (!itemData.hasItem && !item.canBeBought) SetShown(blockedObj, true);
    auto* prices = PriceTables();
    // Prices are listed from rarity 1, so rarity 3 reads index 2. A rarity outside the table
    // leaves costData empty, and the buy click then does nothing.
    if (!itemData.hasItem && item.canBeBought && prices && item.rarity >= 1 &&
        item.rarity <= int(prices->buyRarities.size())) {
        costData = prices->buyRarities[std::size_t(item.rarity - 1)];
        // A cost in any other currency shows no price, though costData is still set.
        Label* price = costData->costType == CostType::Gold     ? goldText.Get()
                       : costData->costType == CostType::Silver ? silverText.Get()
                                                                : nullptr;
        if (price) {
            price->SetText(std::to_string(costData->costValue));
            price->node().Parent()->SetActive(true);
        }
    }

    if (itemData.hasItem)
        if (auto* marks = MenuStorage::data.Get();
            marks && marks->HasNewItem(MenuCarCustomize::PlayerCarId(), item.type.id, item.id)) {
            SetShown(newObj, true);
            AnimatorUtilities::ResetElementByObject(newObj);
            AnimatorUtilities::AnimateElementByObject(newObj, true);
        }

    // Has to come before the click below, because selecting the card animates labelObj.
    UpdateLabelObj();
    if (itemData.equiped) {
        // The equipped part's stats are set up before the card is chosen, so the choice is
        // measured against the right base.
        if (auto* screen = Screen()) screen->SetupStats(itemData);
        Click();
    }
}

void MenuCarCustomizeItem::Click() {
    // The view is recorded only while the badge is showing, so later clicks do not record it
    // again.
    if (Node* badge = newObj.Get(); badge && badge->ActiveSelf()) {
        badge->SetActive(false);
        if (auto* marks = MenuStorage::data.Get())
            marks->ItemViewed(MenuCarCustomize::PlayerCarId(), itemData.item->type.id, itemData.item->id);
    }
    if (auto* screen = Screen()) screen->SelectCarItem(*this);
}

// Chosen anew on each draw, because a purchase moves the card from selectedObj to equippedObj.
void MenuCarCustomizeItem::UpdateLabelObj() {
    labelObj = itemData.hasItem ? equippedObj : selectedObj;
    SetShown(labelObj, true);
}

void MenuCarCustomizeItem::SelectItem() {
    AnimatorUtilities::AnimateElementByObject(labelObj, true);
}

void MenuCarCustomizeItem::UnselectItem() {
    AnimatorUtilities::AnimateElementByObject(labelObj, false);
}

// Amount and level come from the reply, not from a local count. The part is now owned but not
// equipped; that waits for Resolve. Reset removes the price, and the label it also reset is then
// shown again by SelectItem.
void MenuCarCustomizeItem::SetBoughtItem(const CarItemRewardResponse& reply) {
    itemData.hasItem = true;
    itemData.amount = reply.amount;
    itemData.level = reply.level;
    Reset();
    Initialize(itemData);
    SelectItem();
}

void MenuCarCustomizeItem::SetUpgradeItem() {
    // The step has to be paid for before Reset clears it. At level 2 with 12 duplicates and a step
    // of 10, the card goes to level 3 with 2 left, and Initialize looks up the step from level 3.
    if (upgradeData) itemData.amount -= upgradeData->upgradeAmount;
    itemData.level += 1;
    Reset();
    Initialize(itemData);
    SelectItem();
}

void MenuCarCustomizeItem::SetAttributes(const std::deque<Ref<Image>>& attributesImages, int itemlevel, int itemRarity,
                                         const std::vector<std::string>& itemAttributes) {
    auto* prices = PriceTables();
    auto* screen = Screen();
    int n = prices ? int(prices->buyRarities.size()) : 0;
    int i = 0;
    for (auto& icon : attributesImages) {
        Image* image = icon.Get();
        if (!image) {
            // The index moves on past an empty slot too, so the icons after it keep their own
            // steps.
            ++i;
            continue;
        }
        Node& obj = image->node();
        if (i < int(itemAttributes.size()) && screen) image->sprite = screen->itemAttributes.Get(itemAttributes[i]);
        // A step the part's list does not name, or names with no known attribute, has no icon to show.
        obj.SetActive(i < int(itemAttributes.size()) && bool(image->sprite));
        // Level 1 has reached no step: level 3 makes icons 0 and 1 opaque and fades the rest.
        if (auto* group = obj.Get<CanvasGroup>()) group->alpha = i < itemlevel - 1 ? 1.0f : 0.5f;
        // The double steps are the last ones, as many as the rarity: with 5 rarities in the price
        // table and rarity 2, icons 3 and 4 are marked.
        if (!obj.Children().empty()) obj.Children().front()->SetActive(i >= n - itemRarity);
        ++i;
    }
}

} // namespace gf

/*
 * Runs the screen where a car's parts are browsed, compared, bought and upgraded. MenuCarCustomize
 * attaches the tabs, the list, the current-part script and the attribute bars to its own node and
 * passes calls between them through its static data reference. SetCar stores the car id, loads the
 * parts if needed and opens the first tab; a tab change goes through SelectCategory to
 * UpdateItems, which refills the list. Choosing a row updates the current part, the bars, the
 * upgrade modal and the tab's badge. SetupStats must set the bars' baseline before UpdateStats can
 * show a meaningful difference.
 */
#include "menus/customize/MenuCarCustomize.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuStorage.h"
#include "menus/customize/MenuCarCustomizeCurrentItem.h"
#include "menus/customize/MenuCarCustomizeList.h"
#include "menus/customize/MenuCarCustomizeUpgradeModal.h"
#include "menus/garage/MenuCarSelectionUtilities.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/tips/MenuTips.h"
#include "session/players/PlayerController.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(MenuCarCustomize);
GF_BEHAVIOUR(MenuCarCustomizeCategoriesItem);
GF_OPERATION(MenuCarCustomize, BuyCarItem);
GF_OPERATION(MenuCarCustomize, OpenUpgradeCarItemModal);
GF_OPERATION(MenuCarCustomizeCategoriesItem, SelectCategory);

// Looks an icon up by attribute name; an unknown name gives an empty sprite.
Sprite MenuCarCustomizeAttributes::Get(std::string_view name) const {
    if (name == "shield") return shield;
    if (name == "damage") return damage;
    if (name == "motor") return motor;
    if (name == "turbo") return turbo;
    if (name == "rotate") return rotate;
    return {};
}

// --- MenuCarCustomize ---

void MenuCarCustomize::Awake() {
    data = this;
    // The helpers are added here and read the screen's fields later, in their own Start, through
    // the data reference set above.
    categoriesScript = &node().Add<MenuCarCustomizeCategories>();
    listScript = &node().Add<MenuCarCustomizeList>();
    currentItemScript = &node().Add<MenuCarCustomizeCurrentItem>();
    attributesStatsScript = &node().Add<MenuCarCustomizeAttributesStats>();
    // Every part drawing in the scene reads these tables, whether or not this screen is ever opened.
    CarsUtilities::palette.rarityColors = rarityColors;
    // The colour table is shared and filled by appending, so rows from an earlier instance must go
    // first.
    CarsUtilities::palette.carColors.clear();
    for (auto& row : carsColors) CarsUtilities::palette.carColors.push_back({row.tag, row.colors});
}

void MenuCarCustomize::OnDestroy() {
    // If a newer instance has registered, the palette now holds its colours, so neither the
    // reference nor the palette may be cleared.
    if (data.Get() != this) return;
    data = nullptr;
    CarsUtilities::palette = {};
}

// Looks the car up anew on each call, with 0 standing for no car. Callers that wait should ask
// again afterwards rather than hold the pointer across the wait.
UserDataCar* MenuCarCustomize::CarData() const {
    auto* store = DataController::data.Get();
    return store && carId != 0 ? store->FindCar(carId) : nullptr;
}

bool MenuCarCustomize::StillOpen() {
    auto* hub = MenuMain::data.Get();
    // Without a hub there is no other menu to have gone to, so the screen counts as open.
    return !hub || hub->interfaceMenu == MenuInterfaces::Intentary;
}

int MenuCarCustomize::PlayerCarId() {
    return MenuCarSelectionUtilities::GetUserCarId();
}

Task<> MenuCarCustomize::SetCar(int id) {
    carId = id;
    co_await Seconds(0.3f);
    // Fetched after the wait, so loadAllItems is read as it stands now and not as it was when the
    // screen opened.
    UserDataCar* car = CarData();
    // The player may have left in the meantime: a list built then would stay behind the garage.
    if (StillOpen()) {
        if (car && car->loadAllItems) {
            if (auto* categories = categoriesScript.Get()) categories->SelectCategory();
        } else {
            // Also taken when the car is not found. The load is not awaited, so the tip below is
            // recorded without waiting for it.
            StartTask(LoadItems());
        }
    }
    // Outside the StillOpen test on purpose of order: the tip is recorded even when the player has
    // already left.
    if (auto* tips = MenuTips::Instance.Get()) tips->SaveTipIfShowed(MenuTips::TipType::CAR_CUSTOMIZE_BUTTON);
}

Task<> MenuCarCustomize::LoadItems() {
    // The veil without the Back lock: the player may leave while the list loads.
    AnimatorUtilities::AnimateElement(MenuLoading::LOAD_TAG, true);
    // A failed fetch says nothing: the list shows the parts the car already holds.
    if (auto* store = DataController::data.Get()) co_await store->GetCarItems(carId);
    co_await EndOfFrame{};
    // The veil comes off before the test below, or leaving during the load would keep it over the
    // next menu.
    AnimatorUtilities::AnimateElement(MenuLoading::LOAD_TAG, false);
    // Tested again because the fetch can take long enough for the player to leave after SetCar
    // made its own test.
    if (!StillOpen()) co_return;
    if (auto* categories = categoriesScript.Get()) categories->SelectCategory();
}

void MenuCarCustomize::ExitCustomize() {
    // Resolve runs before the tab and the rows are cleared, as it does in UpdateItems before the
    // list is refilled. The player's attributes are updated last, from the items the car holds by
    // then.
    if (auto* current = currentItemScript.Get()) current->Resolve();
    if (auto* categories = categoriesScript.Get()) categories->CleanCategory();
    if (auto* list = listScript.Get()) list->CleanListItems();
    if (auto* players = PlayerController::playerController.Get())
        if (UserDataCar* car = CarData()) players->UpdateCarItemsAttributes(car->items);
}

void MenuCarCustomize::SelectCategory(const std::string& categoryName) {
    if (auto* categories = categoriesScript.Get()) categories->SelectCategory(categoryName);
}

void MenuCarCustomize::UpdateItems(const std::string& categoryName) {
    if (auto* current = currentItemScript.Get()) current->Resolve();
    if (auto* list = listScript.Get()) list->UpdateItems(categoryName);
}

void MenuCarCustomize::SetupStats(const MenuCarCustomizeListItem& row) {
    if (auto* stats = attributesStatsScript.Get()) {
        // Fills the baseline that UpdateStats subtracts, so the row given here must be the part
        // whose values the player's total already includes. The same row also becomes the current
        // part, which makes the difference start at zero.
        MenuCarCustomizeAttributesStats::SetAttributes(stats->attributes, row);
        stats->SetCurrentItem(row);
    }
}

const MenuCarCustomizeListItem* MenuCarCustomize::GetEquipedItem() const {
    auto* list = listScript.Get();
    return list ? list->GetEquipedItem() : nullptr;
}

void MenuCarCustomize::AddTitle(const std::string& categoryName) {
    // The category name is both the end of this text key and the name UpdateNewItem looks for
    // among the part types, so renaming a tab affects both.
    if (auto* title = titleLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*title, LocalizationUtilities::TableName::Menu,
                                               "cars-parts-" + categoryName);
    AnimatorUtilities::AnimateElement(CUSTOMIZE_TITLE_TAG, true);
}

void MenuCarCustomize::RemoveTitle() {
    AnimatorUtilities::AnimateElement(CUSTOMIZE_TITLE_TAG, false);
}

void MenuCarCustomize::SelectCarItem(MenuCarCustomizeItem& row) {
    if (auto* current = currentItemScript.Get()) current->SelectCarItem(row);
    if (auto* stats = attributesStatsScript.Get()) stats->UpdateStats(row.itemData);
    if (auto* modal = MenuCarCustomizeUpgradeModal::Instance.Get()) modal->SetData(row.itemData, row.upgradeData);
    // Comes last so that the badge is read after the selection has been handled and any mark taken
    // off on the way is noticed.
    if (auto* categories = categoriesScript.Get()) categories->UpdateLabel();
}

void MenuCarCustomize::UpdateStats(const MenuCarCustomizeListItem& row) {
    if (auto* stats = attributesStatsScript.Get()) stats->UpdateStats(row);
}

void MenuCarCustomize::BuyCarItem() {
    if (auto* current = currentItemScript.Get()) current->BuyCarItemClick();
}

void MenuCarCustomize::OpenUpgradeCarItemModal() {
    auto* modal = MenuCarCustomizeUpgradeModal::Instance.Get();
    auto* current = currentItemScript.Get();
    if (!modal || !current) return;
    // Filled again from the chosen part, whatever was chosen since it was last filled.
    if (auto* chosen = current->currentItemScript.Get()) modal->SetData(chosen->itemData, chosen->upgradeData);
    // The confirm action runs later, when the script may be gone. A Ref can be tested then, where
    // a plain pointer could not.
    Ref<MenuCarCustomizeCurrentItem> target = current;
    modal->Show([target] {
        if (auto* script = target.Get()) script->UpgradeCarItemClick();
    });
}

// --- Tabs ---

void MenuCarCustomizeCategoriesItem::SelectCategory() {
    if (auto* screen = MenuCarCustomize::data.Get())
        if (auto* categories = screen->categoriesScript.Get()) categories->SelectCategory(categoryName);
}

void MenuCarCustomizeCategoriesItem::Select() {
    AnimatorUtilities::AnimateElementByObject(Ref<Node>(node()), true);
}

void MenuCarCustomizeCategoriesItem::Unselect() {
    AnimatorUtilities::AnimateElementByObject(Ref<Node>(node()), false);
}

void MenuCarCustomizeCategoriesItem::UpdateNewItem() {
    // Starts from false, so missing settings, missing marks or a category name that matches no
    // type all end without a badge.
    isNewItem = false;
    auto* store = DataController::data.Get();
    auto* marks = MenuStorage::data.Get();
    if (!store || !store->settings || !marks) return;
    for (auto& type : store->settings->carsItemsTypes)
        if (type.name == categoryName) {
            isNewItem = marks->HasNewItemType(MenuCarCustomize::PlayerCarId(), type.id);
            return;
        }
}

void MenuCarCustomizeCategoriesItem::SetLabel() {
    // Resets the badge before reading the marks, so one left lit by an earlier visit does not
    // remain when nothing is new.
    AnimatorUtilities::ResetElementByObject(newObj);
    UpdateNewItem();
    if (isNewItem) AnimatorUtilities::AnimateElementByObject(newObj, true);
}

void MenuCarCustomizeCategoriesItem::UpdateLabel() {
    // Only ever turns a lit badge off. A mark added since then lights it at the next SetLabel.
    if (!isNewItem) return;
    UpdateNewItem();
    if (!isNewItem) AnimatorUtilities::AnimateElementByObject(newObj, false);
}

void MenuCarCustomizeCategories::Start() {
    if (auto* screen = MenuCarCustomize::data.Get())
        itemsScripts.assign(screen->categoriesItems.begin(), screen->categoriesItems.end());
}

void MenuCarCustomizeCategories::SelectCategory() {
    for (auto& tab : itemsScripts)
        if (auto* item = tab.Get()) item->SetLabel();
    // Forgotten first, because the overload below returns early for the tab that is already open
    // and the list would not be refilled for the new car.
    categorySelected = nullptr;
    for (auto& tab : itemsScripts)
        if (auto* item = tab.Get()) {
            // Opens the first tab that still exists; with none, no list is built.
            SelectCategory(item->categoryName);
            return;
        }
}

void MenuCarCustomizeCategories::SelectCategory(const std::string& name) {
    // A tap on the open tab changes nothing and keeps the chosen row.
    if (auto* open = categorySelected.Get(); open && open->categoryName == name) return;
    // Runs before the lookup, so a name without a tab leaves no tab open. It also removes the
    // title, and must therefore come before UpdateItems, or a title added while the list fills
    // would be taken away again.
    CleanCategory();
    for (auto& tab : itemsScripts)
        if (auto* item = tab.Get(); item && item->categoryName == name) {
            categorySelected = item;
            break;
        }
    auto* chosen = categorySelected.Get();
    if (!chosen) return;
    chosen->Select();
    if (auto* screen = MenuCarCustomize::data.Get()) screen->UpdateItems(name);
}

void MenuCarCustomizeCategories::CleanCategory() {
    if (auto* open = categorySelected.Get()) open->Unselect();
    categorySelected = nullptr;
    if (auto* screen = MenuCarCustomize::data.Get()) screen->RemoveTitle();
}

void MenuCarCustomizeCategories::UpdateLabel() {
    // Looks at the open tab alone; the other badges keep the state SetLabel gave them.
    if (auto* open = categorySelected.Get()) open->UpdateLabel();
}

// --- Attribute bars ---

void MenuCarCustomizeAttributesStats::Start() {
    if (auto* screen = MenuCarCustomize::data.Get()) {
        shieldBarBlock = screen->shieldBarBlock;
        damageBarBlock = screen->damageBarBlock;
        motorBarBlock = screen->motorBarBlock;
        turboBarBlock = screen->turboBarBlock;
        rotateBarBlock = screen->rotateBarBlock;
    }
}

void MenuCarCustomizeAttributesStats::SetAttributes(UserDataCarItemAttributes& record,
                                                    const MenuCarCustomizeListItem& row) {
    // Emptied first, so a row without an item, or an item without attributes, adds nothing and
    // keeps no values of the previous part.
    record = {};
    if (row.item && !row.item->attributes.empty())
        PlayerController::UpdateCarAttributesValue(record, row.level, row.item->rarity, row.item->attributes);
}

void MenuCarCustomizeAttributesStats::SetCurrentItem(const MenuCarCustomizeListItem& row) {
    SetAttributes(currentAttributes, row);
}

// Previews the chosen part against the player's present total. That total already contains the
// baseline part, so the baseline is taken out before the chosen part is added, field by field.
void MenuCarCustomizeAttributesStats::UpdateStats(const MenuCarCustomizeListItem& row) {
    SetAttributes(currentAttributes, row);
    UserDataCarItemAttributes total;
    if (auto* players = PlayerController::playerController.Get())
        if (players->playerData && players->playerData->car) total = players->playerData->car->attributes;
    struct Bar {
        Ref<BarBlocks>* bar;
        // A pointer to the member lets one loop read the same field from the total, the chosen
        // part and the baseline.
        int UserDataCarItemAttributes::*field;
    };
    const Bar bars[] = {{&shieldBarBlock, &UserDataCarItemAttributes::shield},
                        {&damageBarBlock, &UserDataCarItemAttributes::damage},
                        {&motorBarBlock, &UserDataCarItemAttributes::motor},
                        {&turboBarBlock, &UserDataCarItemAttributes::turbo},
                        {&rotateBarBlock, &UserDataCarItemAttributes::rotate}};
    for (auto& [bar, field] : bars) {
        auto* blocks = bar->Get();
        if (!blocks) continue;
        int now = total.*field;
        // With a total of 12 and a baseline of 5, a chosen part of 8 gives 15, drawn as 12 plus 3
        // extra. A part of 2 gives 9, drawn as 9 plus 0. The floor at 0 keeps a bar from going
        // negative.
        int with = std::max(0, now + currentAttributes.*field - attributes.*field);
        // What the chosen part would add is lit in the extra colour; what it would take off simply goes.
        blocks->UpdateValue(std::min(now, with), std::max(0, with - now));
    }
}

} // namespace gf

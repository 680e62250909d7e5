/*
 * Fills the store page from a copy of the catalogue and keeps its rotating offers current. Setup
 * takes the copy first, because the later steps read it, then fills the authored slots by position
 * and builds the daily deals and the special offer from templates. When the special offer's timer
 * ends, a task on the store swaps the tile for whichever offer holds by then. Scroll requests only
 * raise a flag, and Update moves the page a step per frame until the row is near.
 */
#include "menus/store/MenuStore.h"

#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "core/services/NotificationManager.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/UiUtilities.h"
#include "engine/base/Math.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/time/Time.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuTimer.h"
#include "menus/hub/MenuMenus.h"
#include "menus/store/MenuStoreItem.h"
#include "menus/tips/MenuTips.h"

#include <algorithm>
#include <cmath>

namespace gf {

GF_BEHAVIOUR(MenuStore);
GF_OPERATION(MenuStore, ScrollToGold);
GF_OPERATION(MenuStore, ScrollToSilver);

namespace {

/// An offer without a date runs for ever; a date that does not read counts as past.
bool StillRunning(const SettingsDataStoreItem& item) {
    if (!item.expiresAt || item.expiresAt->empty()) return true;
    auto ends = DateUtilities::ParseDate(*item.expiresAt);
    return ends && *ends >= DateUtilities::Now();
}

MenuStoreItem* TileOf(Node& obj, MenuStoreItemTypes type) {
    switch (type) {
    case MenuStoreItemTypes::Silver:
        return obj.Get<MenuStoreItemSilver>();
    case MenuStoreItemTypes::Gold:
        return obj.Get<MenuStoreItemGold>();
    case MenuStoreItemTypes::Chest:
        return obj.Get<MenuStoreItemChest>();
    }
    return nullptr;
}

} // namespace

void MenuStore::Awake() {
    data = this;
}

void MenuStore::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuStore::Setup() {
    auto* controller = DataController::data.Get();
    if (!controller || !controller->settings) return;
    store = controller->settings->store;
    SetPersistentItems(goldItems, store.gold, MenuStoreItemTypes::Gold);
    SetPersistentItems(silverItems, store.silver, MenuStoreItemTypes::Silver);
    SetPersistentItems(chestItems, store.chest, MenuStoreItemTypes::Chest);
    SetDailyDealsItems();
    SetSpecialOfferItems(false);
    // The flag repeats the condition under which SetSpecialOfferItems shows the starter chest, so
    // the two must change together.
    if (auto* notifications = NotificationManager::data.Get())
        notifications->ScheduleStoreUpdate(store, UseStartChest() && store.start.size() == 1);
    UpdateAdsMessage();
}

// Slot i takes offer i up to the end of the shorter list. Spare slots keep the state they had in
// the scene, and spare offers are not shown. A slot without the tile type of its row is passed
// over.
void MenuStore::SetPersistentItems(const std::vector<Ref<Node>>& itemsObj,
                                   const std::vector<SettingsDataStoreItem>& list, MenuStoreItemTypes type) {
    for (std::size_t i = 0; i < itemsObj.size() && i < list.size(); ++i) {
        Node* slot = itemsObj[i].Get();
        if (!slot) continue;
        if (auto* tile = TileOf(*slot, type)) {
            tile->SetValue(list[i]);
            slot->SetActive(true);
        }
    }
}

// The first offer's date decides for the whole set; the dates of the others are not looked at. An
// empty set and an ended one both give none.
std::optional<std::vector<SettingsDataStoreItem>> MenuStore::GetItems(const std::vector<SettingsDataStoreItem>& items) {
    if (items.empty() || !StillRunning(items.front())) return std::nullopt;
    return items;
}

std::optional<std::vector<SettingsDataStoreItem>>
MenuStore::GetItemsInterval(const SettingsDataStoreChangeable& items) {
    if (auto today = GetItems(items.today)) return today;
    return GetItems(items.next);
}

// Each kind is matched by its own key: cards by type word, chests by id, custom offers by storeId.
// Gold takes the first coin entry marked "gold", and a car part takes the first entry that has a
// prefab at all. An empty result makes CreateChangeableItems skip the offer.
std::string MenuStore::GetItemPrefab(const MenuStoreItemsObject& templates, const SettingsDataStoreItem& item) {
    if (item.type == "card") {
        if (!item.details.card) return {};
        std::string_view word = CardTypeWord(item.details.card->type);
        for (const auto& t : templates.cards)
            if (t.cardType == word) return t.prefab;
    } else if (item.type == "chest") {
        if (!item.details.chest) return {};
        for (const auto& t : templates.chests)
            if (t.chestId == item.details.chest->id) return t.prefab;
    } else if (item.type == "gold") {
        for (const auto& t : templates.coins)
            if (t.type == "gold") return t.prefab;
    } else if (item.type == "car_item") {
        for (const auto& t : templates.carItems)
            if (!t.prefab.empty()) return t.prefab;
    } else if (item.type == "custom") {
        for (const auto& t : templates.custom)
            if (t.type == item.storeId) return t.prefab;
    }
    return {};
}

void MenuStore::SetItemValue(Node& obj, const SettingsDataStoreItem& item) {
    MenuStoreItem* tile = nullptr;
    if (item.type == "card")
        tile = obj.Get<MenuStoreItemCard>();
    else if (item.type == "chest")
        tile = obj.Get<MenuStoreItemChest>();
    else if (item.type == "gold")
        tile = obj.Get<MenuStoreItemGold>();
    else if (item.type == "car_item")
        tile = obj.Get<MenuStoreItemCarItem>();
    else if (item.type == "custom")
        tile = obj.Get<MenuStoreItemCustom>();
    if (tile) tile->SetValue(item);
}

// Offers without a usable template are left out, so the result can be shorter than the set, and
// tile i need not belong to offer i.
std::vector<Ref<Node>>
MenuStore::CreateChangeableItems(Node& container, const MenuStoreItemsObject& templates,
                                 const std::optional<std::vector<SettingsDataStoreItem>>& items) {
    std::vector<Ref<Node>> created;
    if (!items) return created;
    auto& content = Content::Get();
    for (const auto& item : *items) {
        // Template names come from the scene alone; an offer's own words only pick among them.
        std::string prefab = GetItemPrefab(templates, item);
        if (prefab.empty() || !content.HasTemplate(prefab)) continue;
        Node& tile = content.Instantiate(prefab, container);
        tile.localRotation = 0;
        SetItemValue(tile, item);
        // A tile made while the page shows comes in as the page's own tiles did.
        if (storeOpen) AnimatorUtilities::AnimateElementByObject(Ref<Node>(&tile), STORE_TAG, true);
        created.push_back(&tile);
    }
    return created;
}

// Clearing the list drops the references but not the nodes, so a rebuild has to destroy the old
// tiles first, as ResetDailyDeal does.
void MenuStore::SetDailyDealsItems() {
    dailyDealsItems.clear();
    Node* container = dailyDealsContainer.Get();
    if (!container) return;
    auto set = GetItemsInterval(store.dailyDeal);
    dailyDealsItems = CreateChangeableItems(*container, dailyDealsPrefabs, set);
    // The grid numbers are shifted to the container's own coordinates: tile 0 lands at (-252, 185)
    // and tile 3 at (-338, -134). Tiles past the sixth stay where their template puts them.
    for (std::size_t i = 0; i < dailyDealsItems.size() && i < 6; ++i)
        if (auto* rect = dailyDealsItems[i] ? dailyDealsItems[i]->Get<RectTransform>() : nullptr)
            rect->at = Vec2(float(kDealX[i] - 600), float(kDealY[i] + 475));
    // Past this check the set is known to exist and to hold an offer, since tiles are made from
    // nothing else; set->front() below relies on it.
    if (dailyDealsItems.empty()) return;
    if (auto* timer = container->GetInChildren<MenuTimer>(true)) {
        const auto& first = set->front();
        if (first.expiresAt && !first.expiresAt->empty()) timer->StartTimer(*first.expiresAt);
    }
}

void MenuStore::SetSpecialOfferItems(bool) {
    specialOfferItems.clear();
    Node* container = specialOfferContainer.Get();
    if (!container) return;
    auto set = GetItemsInterval(store.specialOffer);
    // The starter chest replaces whatever rotating offer was picked above. It is changed on a
    // copy, so the catalogue entry keeps its own date and id.
    if (UseStartChest() && store.start.size() == 1) {
        SettingsDataStoreItem start = store.start.front();
        auto* user = MenuUser();
        auto* controller = DataController::data.Get();
        int days = controller && controller->settings ? controller->settings->storeStartChestDays : 0;
        start.expiresAt = user ? user->startChestExpiration : DateUtilities::AddDays(days);
        // Any id other than 0 makes the tile look itself up in the player's bought list.
        start.changeableId = -1;
        set = std::vector<SettingsDataStoreItem>{start};
    }
    specialOfferItems = CreateChangeableItems(*container, specialOfferPrefabs, set);
    if (specialOfferItems.empty() || !specialOfferItems.front()) return;
    // This timer sits inside the offer's tile, while the daily deals have theirs in the container.
    // It therefore goes away with the tile, and each rebuild starts a new one.
    if (auto* timer = specialOfferItems.front()->GetInChildren<MenuTimer>(true)) {
        const auto& first = set->front();
        // An offer without a date has no end to count down to.
        if (first.expiresAt && !first.expiresAt->empty())
            timer->StartTimer(*first.expiresAt, {.expiresAction = [this] { ExpireSpecialOffer(); }});
    }
}

// Before the profile is in, the chest counts as available. After that it must be unpurchased and
// its end must lie in the future; a date that does not read rules it out.
bool MenuStore::UseStartChest() {
    auto* user = MenuUser();
    if (!user) return true;
    if (user->startChestPurchased) return false;
    auto ends = DateUtilities::ParseDate(user->startChestExpiration);
    return ends && *ends > DateUtilities::Now();
}

void MenuStore::UpdateAdsMessage() {
    auto* user = MenuUser();
    if (auto* message = adsMessage.Get()) message->SetActive(!user || !user->alreadyBought);
}

void MenuStore::OpenStore() {
    storeOpen = true;
    if (auto* page = scrollRect.Get()) ScrollRectExtensions::ScrollToLeft(*page);
    if (auto* buttons = MenuMainButtons::data.Get()) buttons->OpenStore();
    // Whether a part's car is available is worked out when the tile is filled and can change while
    // the store is closed, so it is checked again on each opening.
    CheckCarItems(dailyDealsItems);
    CheckCarItems(specialOfferItems);
    if (auto* tips = MenuTips::Instance.Get()) tips->SaveTipIfShowed(MenuTips::TipType::COINS_STORE);
}

// The scroll flags are dropped too, or Update would go on moving the page after the store has
// closed.
void MenuStore::ExitStore() {
    storeOpen = false;
    silverScrollMoving = goldScrollMoving = false;
    if (auto* buttons = MenuMainButtons::data.Get()) buttons->CloseStore();
}

void MenuStore::CheckCarItems(const std::vector<Ref<Node>>& items) {
    for (const auto& obj : items)
        if (Node* tile = obj.Get())
            if (auto* part = tile->Get<MenuStoreItemCarItem>()) part->checkUnavailable();
}

void MenuStore::ScrollToType(const std::string& type) {
    if (type == "silver")
        ScrollToSilver();
    else if (type == "gold")
        ScrollToGold();
}

// The content moves left to bring a row in, so its target is the negated position. Each frame
// covers 2 * delta time of what is left: at 0.02 seconds, a page at 0 heading for 1000 moves to
// -40 and reports true, with 960 still to go.
bool MenuStore::ScrollTo(float xPosition) {
    auto* content = scrollContent.Get();
    if (!content) return false;
    auto* page = scrollRect.Get();
    if (page) {
        page->StopMovement();
        // A row near the page's end is reached when the end comes into view, whatever the screen's width.
        if (auto* view = page->node().Get<RectTransform>()) {
            // With content 3000 wide in a view of 1200 the range is 1800, so a row at 1900 is
            // sought at 1800. Content narrower than the view would give a negative range, which
            // the max turns into 0.
            float range = content->LocalRect().width - view->LocalRect().width;
            xPosition = Clamp(xPosition, 0.0f, std::max(range, 0.0f));
        }
    }
    float x = Lerp(content->at.x, -xPosition, 2 * Time::DeltaTime());
    // The node is shifted by the same step as the rect, so this must come before content->at.x
    // takes the new value.
    content->node().localPosition.x += x - content->at.x;
    content->at.x = x;
    content->node().localPosition.z = 0;
    return std::abs(x + xPosition) > 50;
}

// One row is sought at a time. If both flags are up, silver goes first and gold starts once silver
// has arrived.
void MenuStore::Update() {
    if (silverScrollMoving)
        silverScrollMoving = ScrollTo(silverPostion);
    else if (goldScrollMoving)
        goldScrollMoving = ScrollTo(goldPostion);
}

// A rebuild can be waiting on the closing animation, and a second one started meanwhile would work
// on the same tiles.
void MenuStore::ExpireSpecialOffer() {
    if (resettingOffer) return;
    StartTask(ResetSpecialOffer());
}

Task<> MenuStore::ResetSpecialOffer() {
    resettingOffer = true;
    if (!specialOfferItems.empty()) {
        Ref<Node> first = specialOfferItems.front();
        // The closing animation is played and waited for only while the page shows; otherwise the
        // tiles are swapped at once.
        if (storeOpen && first) {
            AnimatorUtilities::AnimateElementByObject(first, STORE_TAG, false);
            co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(STORE_TAG));
        }
        for (auto& tile : specialOfferItems)
            if (Node* n = tile.Get()) Destroy(*n);
    }
    // Made while the page shows, the new tile comes in by its "Store" tween.
    SetSpecialOfferItems(true);
    resettingOffer = false;
}

void MenuStore::ResetDailyDeal() {
    for (auto& tile : dailyDealsItems)
        if (Node* n = tile.Get()) Destroy(*n);
    SetDailyDealsItems();
}

} // namespace gf

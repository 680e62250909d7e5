#pragma once
// The store: one sideways page of the server's catalogue. Three fixed rows of authored slots (gold, silver,
// chests), a grid of up to six daily deals and one special offer (or the starter chest while the player may
// still take it), the last two made from templates and rebuilt when their offers run out.
//
//   <MenuStore scrollRect="Page" scrollContent="Page/Content" goldPostion="1900" silverPostion="1000"
//              goldItems="Gold/Slot1; Gold/Slot2" dailyDealsContainer="Deals" specialOfferContainer="Offer">
//     <dailyDealsPrefabs><cards><item cardType="shield"
//     prefab="menus/store/deal-card-shield"/></cards></dailyDealsPrefabs>
//   </MenuStore>

#include "core/data/records/SettingsDataStore.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <optional>
#include <string>
#include <vector>

namespace gf {

class MenuStoreItem;

enum class MenuStoreItemTypes { Silver = 0, Gold = 1, Chest = 2 };

struct MenuStoreItemCardObject {
    std::string cardType;
    std::string prefab;
    FIELDS(cardType, prefab)
};
struct MenuStoreItemChestObject {
    int chestId = 0;
    std::string prefab;
    FIELDS(chestId, prefab)
};
struct MenuStoreItemCoinObject {
    std::string type;
    std::string prefab;
    FIELDS(type, prefab)
};
struct MenuStoreItemCarItemObject {
    std::string prefab;
    FIELDS(prefab)
};
struct MenuStoreItemCustomObject {
    std::string type;
    std::string prefab;
    FIELDS(type, prefab)
};

/// The templates of one created area, by kind of offer.
struct MenuStoreItemsObject {
    std::vector<MenuStoreItemCardObject> cards;
    std::vector<MenuStoreItemChestObject> chests;
    std::vector<MenuStoreItemCoinObject> coins;
    std::vector<MenuStoreItemCarItemObject> carItems;
    std::vector<MenuStoreItemCustomObject> custom;
    FIELDS(cards, chests, coins, carItems, custom)
};

class MenuStore final : public Behaviour {
public:
    static inline Ref<MenuStore> data;
    static constexpr const char* STORE_TAG = "Store";

    /// The daily-deal grid: three tiles above three, the lower row shifted left.
    static constexpr int kDealX[6] = {348, 733, 1118, 262, 647, 1032};
    static constexpr int kDealY[6] = {-290, -290, -290, -609, -609, -609};

    Ref<Node> adsMessage;
    Ref<ScrollView> scrollRect;
    Ref<RectTransform> scrollContent;
    float goldPostion = 0;
    float silverPostion = 0;
    std::vector<Ref<Node>> goldItems, silverItems, chestItems;
    MenuStoreItemsObject specialOfferPrefabs, dailyDealsPrefabs;
    Ref<Node> specialOfferContainer, dailyDealsContainer;
    FIELDS(adsMessage, scrollRect, scrollContent, goldPostion, silverPostion, goldItems, silverItems, chestItems,
           specialOfferPrefabs, dailyDealsPrefabs, specialOfferContainer, dailyDealsContainer)

    SettingsDataStore store;
    std::vector<Ref<Node>> dailyDealsItems, specialOfferItems;
    bool silverScrollMoving = false;
    bool goldScrollMoving = false;
    bool storeOpen = false;

    void Setup();
    void SetPersistentItems(const std::vector<Ref<Node>>& itemsObj, const std::vector<SettingsDataStoreItem>& list,
                            MenuStoreItemTypes type);
    void SetDailyDealsItems();
    void SetSpecialOfferItems(bool reset);
    /// Whether the starter chest takes the special offer's place.
    static bool UseStartChest();
    void UpdateAdsMessage();
    void OpenStore();
    void ExitStore();
    void CheckCarItems(const std::vector<Ref<Node>>& items);
    void ScrollToGold() { goldScrollMoving = true; }
    void ScrollToSilver() { silverScrollMoving = true; }
    /// "silver" or "gold"; any other word scrolls nothing.
    void ScrollToType(const std::string& type);
    /// One step of a row scroll; true while the page is still more than 50 units from the row.
    bool ScrollTo(float xPosition);
    /// The current set of a rotating offer: today's while its first offer runs, else the next, else none.
    static std::optional<std::vector<SettingsDataStoreItem>> GetItemsInterval(const SettingsDataStoreChangeable& items);
    static std::optional<std::vector<SettingsDataStoreItem>> GetItems(const std::vector<SettingsDataStoreItem>& items);
    /// The template an offer is shown with; empty when its kind has none.
    static std::string GetItemPrefab(const MenuStoreItemsObject& templates, const SettingsDataStoreItem& item);
    static void SetItemValue(Node& obj, const SettingsDataStoreItem& item);
    std::vector<Ref<Node>> CreateChangeableItems(Node& container, const MenuStoreItemsObject& templates,
                                                 const std::optional<std::vector<SettingsDataStoreItem>>& items);
    void ExpireSpecialOffer();
    Task<> ResetSpecialOffer();
    void ResetDailyDeal();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool resettingOffer = false;
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuStoreItemTypes, Silver, Gold, Chest);

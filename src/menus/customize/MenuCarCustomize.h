#pragma once
// Car customisation: ten part tabs, the parts of the open tab for this car, five attribute bars and the buy or
// upgrade button. Parts are previewed on the showcase car; an owned part chosen is equipped when the tab changes
// or the screen closes, and the hub saves the car's parts on leaving. The object stays in the menu scene when
// the screen is closed, since every screen that draws a part reads its colour and icon tables.
//
//   <MenuCarCustomize categoriesItems="Tabs/Wheel; Tabs/Pole" listPoolScript="List/Content"
//                     buyButton="Buy" upgradeButton="Upgrade" shieldBarBlock="Stats/Shield/Bar" ...>
//     <rarityColors><item>#8d97ad</item></rarityColors>
//   </MenuCarCustomize>

#include "core/data/records/CarItem.h"
#include "core/data/records/UserDataCar.h"
#include "core/data/records/UserDataCarItemAttributes.h"
#include "core/ui/BarBlocks.h"
#include "core/util/ItemsPool.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/RectTransform.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace gf {

class MenuCarCustomizeAttributesStats;
class MenuCarCustomizeCategories;
class MenuCarCustomizeCategoriesItem;
class MenuCarCustomizeCurrentItem;
class MenuCarCustomizeItem;
class MenuCarCustomizeList;

/// The paint colours of one car, by the number after "_" in a paint style.
struct MenuCarCustomizeCarColors {
    std::string tag;
    std::vector<Color> colors;
    FIELDS(tag, colors)
};

/// The attribute icons by attribute name.
struct MenuCarCustomizeAttributes {
    Sprite shield, damage, motor, turbo, rotate;
    FIELDS(shield, damage, motor, turbo, rotate)

    /// Empty for a name that is no attribute.
    Sprite Get(std::string_view name) const;
};

/// One row of the list.
struct MenuCarCustomizeListItem {
    bool hasItem = false;
    bool equiped = false;
    /// 1 for a part not owned.
    int level = 1;
    /// Duplicates held; 0 for a part not owned.
    int amount = 0;
    std::shared_ptr<CarItem> item;
};

class MenuCarCustomize final : public Behaviour {
public:
    static constexpr const char* CUSTOMIZE_TITLE_TAG = "CustomizeTitle";
    static inline Ref<MenuCarCustomize> data;

    Ref<LocalizedLabel> titleLocalizeStringEvent;
    /// The tabs in display order; the first opens first.
    std::deque<Ref<MenuCarCustomizeCategoriesItem>> categoriesItems;
    Ref<ItemsPool> listPoolScript;
    Ref<RectTransform> listScrollContant;
    /// Index = rarity, 0 for the empty part. Its length also caps part levels: the highest is length - 1.
    std::vector<Color> rarityColors;
    std::vector<MenuCarCustomizeCarColors> carsColors;
    MenuCarCustomizeAttributes itemAttributes;
    Ref<Node> buyButton, upgradeButton;
    Ref<BarBlocks> shieldBarBlock, damageBarBlock, motorBarBlock, turboBarBlock, rotateBarBlock;
    FIELDS(titleLocalizeStringEvent, categoriesItems, listPoolScript, listScrollContant, rarityColors, carsColors,
           itemAttributes, buyButton, upgradeButton, shieldBarBlock, damageBarBlock, motorBarBlock, turboBarBlock,
           rotateBarBlock)

    /// The owned car being customised; its id stays valid while the screen is open.
    int carId = 0;
    /// Null while no owned car has been opened, or once it left the profile.
    UserDataCar* CarData() const;

    Ref<MenuCarCustomizeCategories> categoriesScript;
    Ref<MenuCarCustomizeList> listScript;
    Ref<MenuCarCustomizeCurrentItem> currentItemScript;
    Ref<MenuCarCustomizeAttributesStats> attributesStatsScript;

    Task<> SetCar(int carId);
    Task<> LoadItems();
    void ExitCustomize();
    void SelectCategory(const std::string& categoryName);
    void UpdateItems(const std::string& categoryName);
    void SetupStats(const MenuCarCustomizeListItem& row);
    const MenuCarCustomizeListItem* GetEquipedItem() const;
    void AddTitle(const std::string& categoryName);
    void RemoveTitle();
    void SelectCarItem(MenuCarCustomizeItem& row);
    void UpdateStats(const MenuCarCustomizeListItem& row);
    void BuyCarItem();
    void OpenUpgradeCarItemModal();

    /// The local player car's catalogue id.
    static int PlayerCarId();
    /// Whether the hub still shows this screen (or runs without a hub).
    static bool StillOpen();

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// One category tab.
class MenuCarCustomizeCategoriesItem final : public Behaviour {
public:
    /// A part kind: "wheel", "pole", ...
    std::string categoryName;
    Ref<Node> newObj;
    FIELDS(categoryName, newObj)

    bool isNewItem = false;

    void SelectCategory();
    void Select();
    void Unselect();
    void SetLabel();
    void UpdateLabel();
    void UpdateNewItem();
};

class MenuCarCustomizeCategories final : public Behaviour {
public:
    std::vector<Ref<MenuCarCustomizeCategoriesItem>> itemsScripts;
    Ref<MenuCarCustomizeCategoriesItem> categorySelected;

    /// Opens the first tab afresh.
    void SelectCategory();
    void SelectCategory(const std::string& name);
    void CleanCategory();
    void UpdateLabel();

protected:
    void Start() override;
};

/// The five bars: the car as it would be with the chosen part in place of the equipped one.
class MenuCarCustomizeAttributesStats final : public Behaviour {
public:
    Ref<BarBlocks> shieldBarBlock, damageBarBlock, motorBarBlock, turboBarBlock, rotateBarBlock;
    /// The bonus of the part equipped in the open tab when the list was built.
    UserDataCarItemAttributes attributes;
    /// The bonus of the part chosen now.
    UserDataCarItemAttributes currentAttributes;

    static void SetAttributes(UserDataCarItemAttributes& record, const MenuCarCustomizeListItem& row);
    void UpdateStats(const MenuCarCustomizeListItem& row);
    void SetCurrentItem(const MenuCarCustomizeListItem& row);
    /// No part equipped in the tab: nothing to take off the car's totals.
    void ClearBase() { attributes = {}; }

protected:
    void Start() override;
};

} // namespace gf

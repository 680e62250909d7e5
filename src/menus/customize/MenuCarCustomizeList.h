#pragma once
// The customisation list: the empty part first, then the catalogue parts of the open kind for the car, each a
// pooled card with its rarity, pictures, level, attribute steps, duplicates, price and marks.

#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/SettingsDataCar.h"
#include "core/ui/BarFillQuantity.h"
#include "core/util/AbstractPoolObject.h"
#include "engine/content/Fields.h"
#include "engine/tasks/Task.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"
#include "menus/customize/MenuCarCustomize.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace gf {

class MenuCarCustomizeList final : public Behaviour {
public:
    static constexpr const char* CUSTOMIZE_LIST_TAG = "CustomizeList";

    Ref<ItemsPool> poolScript;
    std::vector<MenuCarCustomizeListItem> items;
    std::vector<Ref<MenuCarCustomizeItem>> itemsObj;
    /// The empty first row.
    MenuCarCustomizeListItem baseItem;

    void UpdateItems(const std::string& name);
    void CleanListItems();
    void CreateItems(const std::string& name);
    void ResolveData(const std::string& name);
    void ShowItems();
    const MenuCarCustomizeListItem* GetEquipedItem() const;
    Task<> CleanAndCreateItems(std::string name);
    Task<> CleanItems();

protected:
    void Awake() override;
    void Start() override;

private:
    TaskHandle running;
};

class MenuCarCustomizeItem final : public AbstractPoolObject {
public:
    enum class ItemStatus { None = 0, New = 1, Selected = 2, Equipped = 3 };

    static constexpr const char* ATTRIBUTES_TYPES[] = {"shield", "damage", "motor", "turbo", "rotate"};
    static constexpr const char* BASE_URL_ITEMS_IMAGE = "Sprites/CarsItems/";

    Ref<Image> colorImage;
    Ref<Image> itemImageFront, itemImageBack;
    Ref<Label> amountText;
    /// One icon per level step, each with a canvas group; its first child marks a double step.
    std::deque<Ref<Image>> attributes;
    Ref<BarFillQuantity> cardsFillScript;
    Ref<Node> newItemdObj, blockedObj, selectedObj, equippedObj, newObj, upgradeObj, decalSkullObj;
    Ref<Label> levelText, silverText, goldText;
    FIELDS(colorImage, itemImageFront, itemImageBack, amountText, attributes, cardsFillScript, newItemdObj, blockedObj,
           selectedObj, equippedObj, newObj, upgradeObj, decalSkullObj, levelText, silverText, goldText)

    MenuCarCustomizeListItem itemData;
    /// The selection label in use: equippedObj when owned, selectedObj otherwise.
    Ref<Node> labelObj;
    std::optional<SettingsDataCarItemsBuyRarities> costData;
    std::optional<SettingsDataCarItemsUpgradeLevels> upgradeData;

    MenuCarCustomizeListItem& ItemData() { return itemData; }
    const std::optional<SettingsDataCarItemsBuyRarities>& CostData() const { return costData; }
    const std::optional<SettingsDataCarItemsUpgradeLevels>& UpgradeData() const { return upgradeData; }

    void Reset() override;
    void Deactivate() override;
    void Activate() override;

    void Initialize(const MenuCarCustomizeListItem& row);
    void Click();
    void UpdateLabelObj();
    void SelectItem();
    void UnselectItem();
    void SetBoughtItem(const CarItemRewardResponse& reply);
    void SetUpgradeItem();

    /// Shows one icon per level step: reached steps opaque, the rest faded, double steps marked.
    static void SetAttributes(const std::deque<Ref<Image>>& attributesImages, int itemlevel, int itemRarity,
                              const std::vector<std::string>& itemAttributes);
    /// The next upgrade step of a part at `level`; none at the cap or past the settings' steps.
    static std::optional<SettingsDataCarItemsUpgradeLevels> NextUpgrade(int level);
    /// Sizes and places a part picture so that its drawn part fills `box`, unstretched.
    static void FitPicture(Image& image, Vec2 box);
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuCarCustomizeItem::ItemStatus, None, New, Selected, Equipped);

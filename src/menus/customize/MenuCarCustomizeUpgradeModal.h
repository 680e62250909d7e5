#pragma once
// The part upgrade pop-up: the part as its card draws it, its level with the next one lit, its attribute steps
// and the price of the step; confirming sends the upgrade.

#include "core/data/records/SettingsDataCar.h"
#include "core/ui/BarBlocks.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"
#include "menus/customize/MenuCarCustomize.h"

#include <deque>
#include <functional>

namespace gf {

class MenuCost;

class MenuCarCustomizeUpgradeModal final : public Behaviour {
public:
    static constexpr const char* CUSTOMIZE_UPGRADE_MODAL_TAG = "CustomizeCarItemUpgradeModal";
    static constexpr const char* CUSTOMIZE_UPGRADE_MODAL_CONFIRM_TAG = "CustomizeCarItemUpgradeModalConfirm";
    static inline Ref<MenuCarCustomizeUpgradeModal> Instance;

    Ref<Image> colorImage, itemImageFront, itemImageBack;
    Ref<Node> decalSkullObj;
    std::deque<Ref<Image>> attributes;
    Ref<LocalizedLabel> carItemLocalizeStringEvent;
    Ref<BarBlocks> levelBlocksScript;
    Ref<MenuCost> costScript;
    /// The coin beside the price, by the step's currency.
    Ref<Node> silverIcon, goldIcon;
    FIELDS(colorImage, itemImageFront, itemImageBack, decalSkullObj, attributes, carItemLocalizeStringEvent,
           levelBlocksScript, costScript, silverIcon, goldIcon)

    std::function<void()> onUpgrade;
    int costValue = 0;
    /// Whether the pop-up is up: Hide pops the back stack only then.
    bool shown = false;

    void SetData(const MenuCarCustomizeListItem& itemData,
                 const std::optional<SettingsDataCarItemsUpgradeLevels>& upgradeData);
    void Show(std::function<void()> onUpgrade);
    static void Hide();
    /// The close button and Back.
    void Close() { Hide(); }
    void Upgrade();
    static void SetClickEffect(bool value);
    static void ResetClickEffect();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

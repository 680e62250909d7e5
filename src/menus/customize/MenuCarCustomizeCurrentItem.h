#pragma once
// The part chosen on the customisation screen: its preview on the showcase car, the buy or upgrade button it
// offers, and the purchase and upgrade requests. An owned part chosen is equipped only when the tab changes or
// the screen closes; a part not owned is taken off again then.

#include "core/data/records/SettingsDataCar.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace gf {

struct CarItem;
class MenuCarCustomizeItem;

class MenuCarCustomizeCurrentItem final : public Behaviour {
public:
    enum class Status { None = 0, Buy = 1, Upgrade = 2 };

    Ref<MenuCarCustomizeItem> currentItemScript;
    Ref<Node> buyButton, upgradeButton;
    Status status = Status::None;

    void SelectCarItem(MenuCarCustomizeItem& row);
    /// Equips an owned chosen part, takes a previewed one off again, and forgets the choice.
    void Resolve();
    void RefreshItems(const CarItem& item);
    void UpdateButtons();
    Status GetNewStatus() const;

    void BuyCarItemClick();
    Task<> BuyCarItem(int carId, int carItemId, SettingsDataCarItemsBuyRarities costData);
    void UpgradeCarItemClick();
    Task<> UpgradeCarItem(int carId, int carItemId, SettingsDataCarItemsUpgradeLevels upgradeData);

protected:
    void Start() override;

private:
    /// A request is on its way: the buttons do nothing until it is back.
    bool busy = false;
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuCarCustomizeCurrentItem::Status, None, Buy, Upgrade);

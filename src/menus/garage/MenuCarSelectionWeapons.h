#pragma once
// The garage's weapons: the picture and name of the shown car's gun, and a list of every gun of the game.
// An owned gun is mounted locally; one that may be bought is bought for this car alone and then mounted.

#include "core/data/records/SettingsDataCar.h"
#include "core/data/records/SettingsTags.h"
#include "core/data/records/UserDataCar.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"

#include <optional>
#include <string>

namespace gf {

class BarBlocks;
class MenuCost;

class MenuCarSelectionWeapons final : public Behaviour {
public:
    static constexpr const char* WEAPON_LIST_TAG = "MenuSelectionWeapon";

    Weapon weapon = Weapon::GatlingGun;
    Ref<Image> image;
    Ref<LocalizedLabel> localizeStringEvent;

    void UpdateData();
    void UpdateImage();
    void UpdateText();
    void UpdateWeaponList();
    void AnimateContainer(bool active);
    void ChangeCarWeapon(int carWeaponId);
    void BuyCarWeapon(const SettingsDataCarWeapon& carWeapon);
    Task<> BuyUserCarWeapon(int carId, int weaponId, int cost, std::string costType);

protected:
    void Start() override;
};

/// One gun of the list, for the car shown.
class MenuCarSelectionWeaponsItem final : public Behaviour {
public:
    enum class Status { None = 0, Selected = 1, Unavailable = 2, Blocked = 3 };

    Weapon weaponTag = Weapon::GatlingGun;
    Ref<Image> image;
    Ref<Node> nameObj;
    Ref<LocalizedLabel> localizeStringEvent;
    Ref<Node> levelObj;
    Ref<BarBlocks> levelBlocksScript;
    Ref<Node> buyObj, silverObj, goldObj;
    Ref<Node> blockedObj;
    /// The mark of the mounted gun.
    Ref<Node> selectedObj;
    FIELDS(weaponTag, image, nameObj, localizeStringEvent, levelObj, levelBlocksScript, buyObj, silverObj, goldObj,
           blockedObj, selectedObj)

    /// The catalogue gun; null while the settings lack it.
    const SettingsDataCarWeapon* weapon = nullptr;
    std::optional<UserDataCarWeapon> userCarWeapon;
    Status status = Status::Blocked;

    void SelectWeapon();
    void UpdateData(std::optional<UserDataCarWeapon> owned, bool selected, bool blocked);
    void UpdateStatus(bool selected, bool blocked);
    /// The name's string key: "weapons-" and the gun's name in lower case.
    static std::string WeaponTag(Weapon value);

protected:
    void Start() override;
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuCarSelectionWeaponsItem::Status, None, Selected, Unavailable, Blocked);

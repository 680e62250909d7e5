#pragma once
// What a screen opens instead of sending a purchase the player cannot pay: the alert names what is missing,
// and its button leads to the store's rows of that currency.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/LocalizedLabel.h"

#include <string>

namespace gf {

class MenuAlertNotEnough final : public Behaviour {
public:
    static constexpr const char* ALERT_TAG = "AlertBuyMore";
    static inline Ref<MenuAlertNotEnough> data;

    Ref<LocalizedLabel> messageLocalizeStringEvent;
    FIELDS(messageLocalizeStringEvent)

    /// "gold", "silver" or "cards".
    std::string type;
    /// The screen that asked: "car-buy", "weapon-buy", "customize-buy", "customize-upgrade", "car-upgrade",
    /// "gearpass-buy".
    std::string origin;

    /// `extra` is the card type when cards are missing.
    void ShowAlert(const std::string& type, const std::string& origin, const std::string& extra);
    /// Fills `localizeStringEvent` with the not-enough message of `type`.
    static void UpdateMessage(LocalizedLabel& localizeStringEvent, const std::string& type, const std::string& extra);
    /// Closes the alert and opens the store.
    void NotEnoughClick();
    void Close();
    // Closers of the screens that ask, each shut before the store opens.
    static void RemoveUgradeAlert();
    static void RemoveWeaponList();
    static void RemoveCarItemUgradeAlert();
    static void CloseGearPassModal();
    /// Once the store's panels have come in, scrolls it to the rows of the missing currency.
    Task<> ScrollInStore();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

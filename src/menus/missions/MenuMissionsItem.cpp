/*
 * Draws one mission on a card that is used again and again. Setup clears the last use, stores the
 * new mission, then fills the progress bar, icon, text and reward. For a claimed mission it also
 * starts a delayed task that shows the tick. The icon and the wording both depend on whether the
 * mission names a car.
 */
#include "menus/missions/MenuMissionsItem.h"

#include "core/data/DataController.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/BarProgress.h"
#include "core/ui/LocalizationUtilities.h"
#include "core/ui/SpritesIcons.h"
#include "menus/pilot/MenuPilot.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(MenuMissionsItem);

// Reads the rescued flag of the previous use, so Setup has to call it before storing the new
// values. The tick's animation is turned off while its node has not yet been hidden.
void MenuMissionsItem::Reset() {
    if (rescued && checkedObj)
        AnimatorUtilities::AnimateElementByObject(checkedObj, GEAR_PASS_MISSIONS_ITEM_CHECKED_TAG, false);
    if (objectiveImg) objectiveImg->node().SetActive(false);
    if (characterImg) characterImg->node().SetActive(false);
    if (checkedObj) checkedObj->SetActive(false);
}

void MenuMissionsItem::SetIcon(Image* image, Sprite sprite) {
    // With no sprite the image stays hidden, as Reset left it, and does not show the last
    // mission's icon.
    if (!image || !sprite) return;
    image->sprite = sprite;
    image->node().SetActive(true);
}

// An unknown id and a car tag that does not parse both end in an empty key, which Setup words like
// a mission for any car.
std::string MenuMissionsItem::CarNameKey() const {
    auto* data = DataController::data.Get();
    if (!data || !data->settings) return {};
    for (const auto& car : data->settings->cars)
        if (car.id == mission.carId)
            if (auto tag = ParseTag<Car>(car.tag)) return MenuPilot::CarName(*tag);
    return {};
}

void MenuMissionsItem::Setup(const SettingsDataMission& mission_, int current_, bool rescued_, int startCurrent,
                             float delay) {
    Reset();
    mission = mission_;
    current = current_;
    rescued = rescued_;

    if (auto* bar = node().Get<BarProgress>()) bar->Initialize(current, mission.value, 0, startCurrent, delay, true);

    // A car id of zero or less means any car will do, so the icon comes from the objective and not
    // from the car.
    bool anyCar = mission.carId <= 0;
    if (anyCar) {
        if (SpritesProfileIcons::data)
            SetIcon(objectiveImg.Get(), SpritesProfileIcons::data->GetSprite(mission.objective));
    } else if (SpritesCharacterIcons::data) {
        SetIcon(characterImg.Get(), SpritesCharacterIcons::data->GetSprite(std::to_string(mission.carId)));
    }

    if (rescued) StartTask(ShowChecked());

    if (auto* text = objectiveLocalizeStringEvent.Get()) {
        using Table = LocalizationUtilities::TableName;
        LocalizationUtilities::UpdateReference(*text, "missions-" + mission.objective);
        LocalizationUtilities::SetLocalVariable(*text, "value", int32_t(mission.value));
        std::string carKey = anyCar ? "" : CarNameKey();
        // A mission for any car names none: the shared "none" entry reads as a word, so nothing is written.
        // A car the settings do not know reads the same way.
        if (carKey.empty()) {
            // Both variables are written even when empty, since Reset does not touch them and the
            // card's last car name would otherwise remain.
            LocalizationUtilities::SetLocalVariable(*text, "carName", std::string());
            LocalizationUtilities::SetLocalVariable(*text, "with", std::string());
        } else {
            LocalizationUtilities::SetLocalVariable(*text, Table::Cars, "carName", carKey);
            LocalizationUtilities::SetLocalVariable(*text, Table::Menu, "with", "missions-with");
        }
        // The refresh comes last, once the reference and all three variables are set.
        LocalizationUtilities::RefreshText(*text);
    }

    if (chipsText) chipsText->SetText(std::to_string(mission.rewardChips));
}

Task<> MenuMissionsItem::ShowChecked() {
    co_await Seconds(CHECKED_DELAY);
    // The node may have gone during the wait, so it is tested after the delay and not before.
    if (!checkedObj) co_return;
    checkedObj->SetActive(true);
    AnimatorUtilities::AnimateElementByObject(checkedObj, GEAR_PASS_MISSIONS_ITEM_CHECKED_TAG, true);
}

} // namespace gf

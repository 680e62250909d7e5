/*
 * Fills and shows the garage's description of the selected car and its pilot. UpdateData gathers
 * the selected car's settings and the showcase's portrait, and UpdateReferences turns the settings
 * into localization keys. Opening adds a Back entry and closing removes one, so the two calls must
 * stay paired.
 */
#include "menus/garage/MenuCarDescription.h"

#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Registry.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/pilot/MenuPilot.h"
#include "menus/showcase/MenuMainCar.h"

#include <cctype>

namespace gf {

GF_BEHAVIOUR(MenuCarDescription);
GF_OPERATION(MenuCarDescription, OpenDescription);
GF_OPERATION(MenuCarDescription, CloseDescription);

void MenuCarDescription::Awake() {
    data = this;
}

void MenuCarDescription::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuCarDescription::UpdateData() {
    auto details = MenuMain::GetCarSelectedDetails();
    // Text and portrait come from different sources, so each is updated on its own; whichever
    // source is missing leaves its part as it was.
    if (details.settings) UpdateReferences(*details.settings);
    auto* showcase = MenuMainCar::data.Get();
    const RaceCarSettings* settings = showcase ? showcase->GetCarSettings() : nullptr;
    if (Image* picture = characterImage.Get(); picture && settings) picture->sprite = settings->character;
}

void MenuCarDescription::UpdateReferences(const SettingsDataCar& settings) {
    using Table = LocalizationUtilities::TableName;
    std::string t = settings.tag;
    // The keys are built from the tag in lower case: "Abc" with "-age" gives "abc-age". The cast
    // to unsigned char is needed because tolower is undefined for negative values other than EOF.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (LocalizedLabel* text = descriptionLocalizeStringEvent.Get()) {
        static constexpr std::pair<const char*, const char*> entries[] = {
            {"pilotName", "-pilotname"},    {"age", "-age"},         {"birthplace", "-birthplace"},
            {"occupation", "-occupation"},  {"carName", "-carname"}, {"skill", "-skill"},
            {"description", "-description"}};
        for (const auto& [variable, suffix] : entries)
            LocalizationUtilities::SetLocalVariable(*text, Table::Cars, variable, t + suffix);
        // Refreshed once, after all seven variables are set, so the text is not rebuilt from a mix
        // of two cars.
        LocalizationUtilities::RefreshText(*text);
    }
    if (LocalizedLabel* car = carLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*car, Table::Cars, MenuPilot::CarName(settings));
    if (LocalizedLabel* pilot = pilotLocalizeStringEvent.Get())
        LocalizationUtilities::UpdateReference(*pilot, Table::Cars, MenuPilot::CarPilotName(settings));
}

void MenuCarDescription::OpenDescription() {
    AnimatorUtilities::AnimateElement(CAR_DESCRIPTION_TAG, true);
    if (auto* back = MenuBackAction::Instance.Get())
        back->AddModalAction([self = Ref<MenuCarDescription>(this)] {
            if (auto* description = self.Get()) description->CloseDescription();
        });
}

void MenuCarDescription::CloseDescription() {
    AnimatorUtilities::AnimateElement(CAR_DESCRIPTION_TAG, false);
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

} // namespace gf

/*
 * Declares the description pop-up, whose content is refreshed by UpdateData separately from
 * opening and closing it.
 */
#pragma once
// The garage's pop-up about the car shown and its pilot.

#include "core/data/records/SettingsDataCar.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"

namespace gf {

class MenuCarDescription final : public Behaviour {
public:
    static constexpr const char* CAR_DESCRIPTION_TAG = "Description";
    // Set in Awake and cleared in OnDestroy, so callers test it for null before use.
    static inline Ref<MenuCarDescription> data;

    Ref<LocalizedLabel> carLocalizeStringEvent, pilotLocalizeStringEvent, descriptionLocalizeStringEvent;
    Ref<Image> characterImage;
    FIELDS(carLocalizeStringEvent, pilotLocalizeStringEvent, descriptionLocalizeStringEvent, characterImage)

    void OpenDescription();
    void CloseDescription();
    // Call after the showcase has switched cars, because the portrait is read from it.
    void UpdateData();
    void UpdateReferences(const SettingsDataCar& settings);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

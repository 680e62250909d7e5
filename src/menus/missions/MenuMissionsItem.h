#pragma once
// One mission card: objective or car icon, its text, the chips it pays, a bar that counts up from where
// the mission last stood, and the tick of a claimed mission. Cards are pooled and drawn again for each use.

#include "core/data/records/SettingsDataMission.h"
#include "core/util/AbstractPoolObject.h"
#include "engine/content/Fields.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"

namespace gf {

class MenuMissionsItem final : public AbstractPoolObject {
public:
    static constexpr const char* GEAR_PASS_MISSIONS_ITEM_CHECKED_TAG = "Checked";
    /// Seconds after drawing before a claimed card shows its tick.
    static constexpr float CHECKED_DELAY = 1.5f;

    Ref<Label> chipsText;
    Ref<LocalizedLabel> objectiveLocalizeStringEvent;
    Ref<Image> objectiveImg, characterImg;
    Ref<Node> checkedObj;
    FIELDS(chipsText, objectiveLocalizeStringEvent, objectiveImg, characterImg, checkedObj)

    SettingsDataMission mission;
    int current = 0;
    bool rescued = false;

    /// Draws the card; the bar fills from startCurrent to current after delay seconds.
    void Setup(const SettingsDataMission& mission, int current, bool rescued, int startCurrent, float delay);

    void Reset() override;
    void Deactivate() override { node().SetActive(false); }
    void Activate() override { node().SetActive(true); }

private:
    Task<> ShowChecked();
    void SetIcon(Image* image, Sprite sprite);
    /// The "Cars" key of the mission's car name; empty when the settings know no such car.
    std::string CarNameKey() const;
};

} // namespace gf

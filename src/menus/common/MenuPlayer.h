#pragma once
// A player card: rank badge, trophy bar, level bar and name. Any part left out of the scene is skipped.
//
//   <MenuPlayer playerNameText="Name" trophiesText="Trophies/Count" trophiesFill="Trophies/Bar/Fill"
//               levelNumberText="Level/Number" levelText="Level/Count" levelFill="Level/Bar/Fill"/>

#include "core/data/records/UserData.h"
#include "core/ui/Badges.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/ui/Image.h"

namespace gf {

class MenuPlayer final : public Behaviour {
public:
    Ref<PlayerBadge> badge;
    Ref<Label> playerNameText;
    Ref<Label> trophiesText;
    Ref<Image> trophiesFill;
    Ref<Label> levelNumberText;
    Ref<Label> levelText;
    Ref<Image> levelFill;
    FIELDS(badge, playerNameText, trophiesText, trophiesFill, levelNumberText, levelText, levelFill)

    void Setup(const UserData* user);
    void UpdateBadge(const UserData* user);
    void UpdateTrophies(const UserData* user);
    void UpdateLevel(const UserData* user);
    /// Always the signed-in player's name, whichever profile the card shows.
    void UpdateUsername();

private:
    /// A race result still waiting to be applied counts before the profile's own trophies.
    static int ShownTrophies(const UserData* user);
};

} // namespace gf

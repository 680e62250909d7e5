#pragma once
// Commits a competitive race's result once the menu is back: announces a league the race opened, applies
// the pending result to the profile, and lets the competitive hub's bars count up to it.
//
//   <MenuRaceUpdate pvpButton="Hub/Race/Online"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

namespace gf {

class MenuRaceUpdate final : public Behaviour {
public:
    static inline Ref<MenuRaceUpdate> data;

    /// Where the coins of the count-up fly from.
    Ref<Node> pvpButton;
    FIELDS(pvpButton)

    /// With a pending result, the congratulations run the commit when they are done.
    void UpdateResult();
    /// The commit, `timeToWait` seconds on.
    Task<> UpdateBeforeTime(float timeToWait);
    Task<> OpenRewardLeagueUnlock();
    /// The pending result takes the profile from below the league's threshold to at least it.
    static bool RaceUnlocksLeague();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

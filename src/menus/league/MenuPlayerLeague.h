#pragma once
// The league rules the race search, the league bars and the end screens share, and the competitive hub's
// league bar: the division badges and a score counter whose fill rolls into the next division as it counts.
//
//   <MenuPlayerLeague scoreFill="Fill" coinsScript="Score" leagueBadgeScript="Badge" nextLeagueBadgeScript="Next"/>

#include "core/data/records/UserDataSeason.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "menus/league/MenuLeague.h"

#include <memory>

namespace gf {

class LeagueBadge;
class MenuMoneyCoin;

struct MenuPlayerLeagueData {
    /// 0 below the first threshold.
    int division = -1;
    int score = 0;
    /// Every threshold is passed: the top division.
    bool isMax = false;
    /// The score range of the division's bar; the top division's bar spans the last two thresholds.
    /// Both 0 when there is no division to draw.
    int intervalMin = 0;
    int intervalMax = 0;
};

class MenuPlayerLeague final : public Behaviour {
public:
    static inline Ref<MenuPlayerLeague> data;

    Ref<Image> scoreFill;
    Ref<MenuMoneyCoin> coinsScript;
    Ref<LeagueBadge> leagueBadgeScript;
    Ref<LeagueBadge> nextLeagueBadgeScript;
    FIELDS(scoreFill, coinsScript, leagueBadgeScript, nextLeagueBadgeScript)

    MenuPlayerLeagueData playerData;
    float currentFillAmount = -1;

    /// A league record recomputes the division; null only recounts to the score already held.
    void SetData(const UserDataSeasonLeague* league);
    /// Counts to the profile's committed league score, coins flying from `origin`.
    void UpdateScore(Node* origin);
    bool IsFinished() const;
    /// The bar's fill for a counter showing `value`.
    float FillFor(int value) const;

    static MenuPlayerLeagueData UserLeagueDivisionData(const UserDataSeasonLeagueDivisions& divisions, int score);
    /// No divisions yet: division 0 and no interval.
    static MenuPlayerLeagueData UserLeagueDivisionData(const std::shared_ptr<UserDataSeasonLeagueDivisions>& divisions,
                                                       int score);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
};

} // namespace gf

#pragma once
// Sets the gallery's shared widgets going the way the menus do, so they can be looked at and tested against.

#include "core/ui/Badges.h"
#include "core/ui/BarBlocks.h"
#include "core/ui/BarFillQuantity.h"
#include "core/ui/BarProgress.h"
#include "core/ui/IncreaseValue.h"
#include "core/ui/ProgressFill.h"
#include "core/ui/Swipe.h"
#include "core/util/ItemsPool.h"

#include <deque>

namespace gf {

class GalleryWidgets final : public Behaviour {
public:
    Ref<LeagueBadge> league;
    Ref<PlayerBadge> rank;
    Ref<BarBlocks> levels;
    Ref<BarFillQuantity> cards;
    Ref<BarProgress> mission;
    Ref<ProgressFill> ammo;
    Ref<IncreaseValue> wallet;
    Ref<ItemsPool> coins;
    /// Swiping left or right steps the league badge through its divisions.
    Ref<Swipe> swipe;
    /// A stage won before with its second objective, now with both.
    std::deque<Ref<Node>> stars;
    FIELDS(league, rank, levels, cards, mission, ammo, wallet, coins, swipe, stars)

protected:
    void Start() override;
    void Update() override;

private:
    Task<> LightStars();

    int division = 2;
};

} // namespace gf

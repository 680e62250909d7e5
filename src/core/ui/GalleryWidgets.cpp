/*
 * Feeds sample values to the widgets once in Start, skipping those that content leaves unset;
 * afterwards Update only moves the league badge on a swipe. The stars light in a task of their
 * own, so Start does not wait for them.
 */
#include "core/ui/GalleryWidgets.h"

#include "core/ui/StoryStarAnimationManager.h"

#include "engine/content/Registry.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(GalleryWidgets);

void GalleryWidgets::Start() {
    if (league) league->SetBadge(division);
    if (rank) rank->SetBadge(5, UserDataRanking{.globalPosition = 3});
    if (levels) levels->UpdateValue(3, 2);
    // LightStars indexes exactly three stars, so another count skips the show.
    if (stars.size() == 3) StartTask(LightStars());
    if (cards) cards->UpdateValue(7, 20);
    if (ammo) {
        ammo->Initialization(6);
        ammo->SetPercentage(4.0f / 6);
    }
    if (mission) mission->Initialize(180, 200, 100, 120, 0.6f, true);
    if (wallet) {
        wallet->SetStartValue(0);
        wallet->SetValueTotal(40);
        wallet->SetDelay(0.6f);
        // This comes last because it starts the count. SetStartValue marks the counter finished,
        // so calling that afterwards would leave the number at its start.
        wallet->SetTimeTotal(1.2f, true);
    }
    // A few coins from the wallet's pool, stacked beside the counter as if they had just flown in.
    for (int i = 0; coins && i < 3 && coins->IsAvailable(); ++i) {
        auto* coin = coins->getObject();
        if (auto* rect = coin->node().Get<RectTransform>()) rect->at = {float(i) * 10, float(i) * 5};
    }
}

Task<> GalleryWidgets::LightStars() {
    UserDataStoryStage saved{.completed = true, .objectives = {false, true}};
    std::array<bool, 3> animate{}, lit{};
    StoryStarAnimationManager::Setup(StoryStarAnimationManager::ExtractObjectives(&saved), {true, true},
                                     saved.completed, animate, lit);
    co_await Seconds(0.4f);
    // Awaiting inside the loop lights the stars one after another, not together.
    for (int i = 0; i < 3; ++i)
        if (lit[i]) co_await StoryStarAnimationManager::Animate(stars[i], "StarWon", animate[i]);
}

void GalleryWidgets::Update() {
    if (!swipe || !league) return;
    int step = swipe->SwipeRight() ? 1 : swipe->SwipeLeft() ? -1 : 0;
    if (step == 0) return;
    // Swiping right on division 5 of 5 gives 6, which is clamped back to 5.
    division = std::clamp(division + step, 1, int(league->badgesImages.size()));
    league->SetBadge(division);
}

} // namespace gf

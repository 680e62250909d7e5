/*
 * Fills a player card from a profile, which may be null and then counts as 0 trophies and 0 xp.
 * Setup runs the four updates, which do not depend on each other and can be called alone. Badge
 * and trophy bar share ShownTrophies, so they agree on the rank.
 */
#include "menus/common/MenuPlayer.h"

#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "engine/content/Registry.h"

#include <string>

namespace gf {

GF_BEHAVIOUR(MenuPlayer);

int MenuPlayer::ShownTrophies(const UserData* user) {
    auto* store = DataController::data.Get();
    int pending = store ? store->GetRaceTrophies() : 0;
    // Zero means no result is waiting; any other value replaces the profile's trophies and is not
    // added to them.
    if (pending != 0) return pending;
    return user ? user->trophies : 0;
}

void MenuPlayer::Setup(const UserData* user) {
    UpdateBadge(user);
    UpdateTrophies(user);
    UpdateLevel(user);
    UpdateUsername();
}

void MenuPlayer::UpdateBadge(const UserData* user) {
    auto* shown = badge.Get();
    if (!shown) return;
    UserDataRanking none;
    shown->SetBadge(ServerLogicPlayerProgress::PlayerRank(ShownTrophies(user)), user ? user->ranking : none);
}

void MenuPlayer::UpdateTrophies(const UserData* user) {
    int t = ShownTrophies(user);
    int r = ServerLogicPlayerProgress::PlayerRank(t);
    // The bar runs from the previous rank's maximum to this one's. With limits 100 and 200, 150
    // trophies fill 0.5 and read 150/200; a full bar shows the count alone.
    int low = ServerLogicPlayerProgress::PlayerRankMaxTrophies(r - 1);
    int high = ServerLogicPlayerProgress::PlayerRankMaxTrophies(r);
    float fill = high > 0 ? float(t - low) / float(high - low) : 1.0f;
    if (auto* bar = trophiesFill.Get()) bar->fillAmount = fill;
    if (auto* text = trophiesText.Get())
        text->SetText(fill < 1 ? std::to_string(t) + "<size=75%>/" + std::to_string(high) + "</size>"
                               : std::to_string(t));
}

void MenuPlayer::UpdateLevel(const UserData* user) {
    if (!levelNumberText || !levelText || !levelFill) return;
    int xp = user ? user->xp : 0;
    int level = ServerLogicPlayerProgress::PlayerLevel(xp);
    int low = ServerLogicPlayerProgress::PlayerLevelMaxExp(level - 1);
    int high = ServerLogicPlayerProgress::PlayerLevelMaxExp(level);
    // Equal limits would divide by zero, so that level shows a full bar.
    levelFill->fillAmount = high > low ? float(xp - low) / float(high - low) : 1.0f;
    levelNumberText->SetText(std::to_string(level));
    levelText->SetText(std::to_string(xp) + "<size=75%>/" + std::to_string(high) + "</size>");
}

void MenuPlayer::UpdateUsername() {
    auto* store = DataController::data.Get();
    if (auto* name = playerNameText.Get(); name && store && store->user) name->SetText(store->user->username);
}

} // namespace gf

/*
 * Copies the user record into whichever labels are bound; Start does it once, so later changes
 * need another Refresh.
 */
#include "menus/hub/MenuHubSummary.h"

#include "core/data/DataController.h"
#include "engine/content/Registry.h"
#include "engine/text/Label.h"

namespace gf {

GF_BEHAVIOUR(MenuHubSummary);

std::string MenuHubSummary::Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left divide by three: 1250 has three left at i = 1.
        // Testing i > 0 keeps 100 from becoming ",100".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void MenuHubSummary::Start() {
    Refresh();
}

void MenuHubSummary::Refresh() {
    if (!DataController::data || !DataController::data->user) return;
    const UserData& user = *DataController::data->user;
    if (playerNameText) playerNameText->SetText(user.username);
    if (trophiesText) trophiesText->SetText(Grouped(user.trophies));
    if (silverText) silverText->SetText(Grouped(user.silverCoin));
    if (goldText) goldText->SetText(Grouped(user.goldCoin));
}

} // namespace gf

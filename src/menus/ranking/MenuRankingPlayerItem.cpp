/*
 * Fills one pooled list row and lights it when tapped. Initialize stores the player's data and
 * writes the visible parts, Reset clears what the next use must not inherit, and a tap goes to
 * MenuRanking, which holds the selection and the background colours. SetScore shows a view but
 * hides none, so a reused row needs Reset before Initialize.
 */
#include "menus/ranking/MenuRankingPlayerItem.h"

#include "engine/content/Registry.h"
#include "engine/text/LocalizedLabel.h"
#include "menus/common/MenuSprites.h"
#include "menus/ranking/MenuRanking.h"
#include "session/hud/overlays/GameInterfaceMiniMap.h"

namespace gf {

GF_BEHAVIOUR(MenuRankingPlayerItem);
GF_OPERATION(MenuRankingPlayerItem, ShowRankingCar);

// Both variables are set before the single redraw, so number and suffix belong to the same place.
void MenuRankingPlayerItem::UpdatePosition(LocalizedLabel& label, int position, int option) {
    label.SetVariable("position", int32_t(position));
    label.SetVariable("abbr", StringRef{"General", GameInterfaceMiniMapPosition::GetPositionAbbr(position, option)});
    label.Refresh();
}

void MenuRankingPlayerItem::Initialize(std::string id, const std::string& username, MenuRankingScoreType type,
                                       const std::string& score, int car, int position, bool currentUser,
                                       int rowTrophies, int rowRankingPosition) {
    userId = std::move(id);
    this->username = username;
    carId = car;
    isCurrentUser = currentUser;
    trophies = rowTrophies;
    rankingPosition = rowRankingPosition;
    // The place drawn is position; rankingPosition is only stored, for GetRankingPosition.
    if (auto* place = positionLocalizeStringEvent.Get()) UpdatePosition(*place, position, 1);
    if (auto* name = usernameText.Get()) {
        name->literal = true;
        name->SetText(username);
    }
    if (auto* avatar = avatarImage.Get(); avatar && MenuSprites::data)
        avatar->sprite = MenuSprites::GetSprite(MenuSprites::data->lineAvatar, std::to_string(car));
    SetScore(type, score);
    // Reads isCurrentUser, so it has to follow the assignment above.
    Disable();
}

// Changes only the colour; the node stays active.
void MenuRankingPlayerItem::Disable() {
    auto* ranking = MenuRanking::data.Get();
    if (auto* background = backgroundImage.Get(); background && ranking)
        background->color = isCurrentUser ? ranking->userColor : ranking->unselectedColor;
}

void MenuRankingPlayerItem::ShowRankingCar() {
    auto* ranking = MenuRanking::data.Get();
    if (!ranking) return;
    // ClickItem settles which row is selected, so it must run before the check and the colouring
    // below.
    ranking->ClickItem(*this);
    // Another row of the selected player and car stays as it was: only the selection is lit.
    if (ranking->itemScriptSeleceted.Get() != this) return;
    if (auto* background = backgroundImage.Get()) background->color = ranking->selectedColor;
}

void MenuRankingPlayerItem::SetScore(MenuRankingScoreType type, const std::string& score) {
    auto show = [](const Ref<Node>& view, const Ref<Label>& text, const std::string& value) {
        if (auto* n = view.Get()) n->SetActive(true);
        if (auto* label = text.Get()) label->SetText(value);
    };
    if (type == MenuRankingScoreType::Time)
        show(timeObj, timeText, score);
    else if (type == MenuRankingScoreType::Trophies)
        show(trophiesObj, trophiesText, score);
}

// The row keeps its own copy of the parts. A pointer from GetCarItems should not be held past the
// next SetItems or Reset, which let that copy go.
void MenuRankingPlayerItem::SetItems(int id, const UserDataCarCurrentItems& items) {
    carId = id;
    carItems = std::make_shared<UserDataCarCurrentItems>(items);
}

void MenuRankingPlayerItem::Reset() {
    carId = 0;
    trophies = 0;
    rankingPosition = 0;
    carItems.reset();
    userId.clear();
    username.clear();
    isCurrentUser = false;
    // Both views are hidden because the next use may score by the other type.
    if (auto* n = trophiesObj.Get()) n->SetActive(false);
    if (auto* n = timeObj.Get()) n->SetActive(false);
}

void MenuRankingPlayerItem::Deactivate() {
    node().SetActive(false);
}

void MenuRankingPlayerItem::Activate() {
    node().SetActive(true);
}

} // namespace gf

/*
 * Runs the leaderboard screen: lists are cached by key, drawn from a pool of rows page by page,
 * and the selected row's car is put on show. LoadRanking sets category and rankingKey and starts
 * one of three loaders, which fill the player's own row, download what the cache lacks and pass
 * their key on to be drawn. Update adds pages as the list scrolls. The screen can close or change
 * list while a task waits, so tasks compare open, visit, rankingKey or the row's player again
 * before they touch the view.
 */
#include "menus/ranking/MenuRanking.h"

#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/data/utilities/RankingUtilities.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/Badges.h"
#include "core/util/ItemsPool.h"
#include "engine/content/Registry.h"
#include "engine/text/LocalizedLabel.h"
#include "menus/common/MenuHelpers.h"
#include "menus/common/MenuRequest.h"
#include "menus/common/MenuSprites.h"
#include "menus/hub/MenuMain.h"
#include "menus/hub/MenuMenus.h"
#include "menus/ranking/MenuRankingFilter.h"
#include "menus/showcase/MenuMainCar.h"
#include "session/players/PlayerController.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace gf {

GF_BEHAVIOUR(MenuRankingPlayer);
GF_BEHAVIOUR(MenuRanking);
GF_OPERATION(MenuRanking, ClickProfile);

namespace {

constexpr float kOpenFilterSeconds = 0.8f;
/// Paging starts once the content has scrolled this many rows short of the rows on screen.
constexpr float kPageRowsAhead = 18.75f;

// Reads leading digits, so "12a" gives 12. Text without digits, or a number too large for int,
// leaves 0, and nothing is thrown.
int ParseId(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

// The player's own row.

void MenuRankingPlayer::Awake() {
    data = this;
}

void MenuRankingPlayer::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuRankingPlayer::SetPlayerData(const std::string& username) {
    if (auto* name = usernameText.Get()) {
        name->literal = true;
        name->SetText(username);
    }
}

void MenuRankingPlayer::SetData(MenuRankingScoreType type, const std::string& score, int carId) {
    // Both score views go off first because SetScore only turns one on. Position 0 shows the row
    // as unranked until the caller knows the place.
    if (auto* n = trophiesObj.Get()) n->SetActive(false);
    if (auto* n = timeObj.Get()) n->SetActive(false);
    SetPosition(0);
    SetScore(type, score);
    if (auto* avatar = avatarImage.Get(); avatar && MenuSprites::data)
        avatar->sprite = MenuSprites::GetSprite(MenuSprites::data->lineAvatar, std::to_string(carId));
}

void MenuRankingPlayer::SetPosition(int position) {
    bool ranked = position > 0;
    if (auto* unranked = unrankedText.Get()) unranked->SetActive(!ranked);
    if (auto* place = positionLocalizeStringEvent.Get()) {
        place->node().SetActive(ranked);
        if (ranked) MenuRankingPlayerItem::UpdatePosition(*place, position, 1);
    }
}

void MenuRankingPlayer::SetScore(MenuRankingScoreType type, const std::string& score) {
    auto show = [&](const Ref<Node>& view, const Ref<Label>& text) {
        if (auto* n = view.Get()) n->SetActive(true);
        if (auto* label = text.Get()) label->SetText(score);
    };
    if (type == MenuRankingScoreType::Time)
        show(timeObj, timeText);
    else if (type == MenuRankingScoreType::Trophies)
        show(trophiesObj, trophiesText);
}

// The screen.

void MenuRanking::Awake() {
    data = this;
}

void MenuRanking::Start() {
    Content();
}

RectTransform* MenuRanking::Content() {
    // A list filled before the screen's first frame takes it then.
    if (!contentRectTransform)
        if (auto* pool = poolScript.Get()) contentRectTransform = pool->node().Get<RectTransform>();
    return contentRectTransform.Get();
}

void MenuRanking::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

// The key names both the list on screen and its cache entry: parts "a", "global" and "7" give
// "a:global:7", and an empty extra drops the last part.
std::string MenuRanking::RankingKey(const std::string& category, const std::string& scope, const std::string& extra) {
    std::string key = category + ":" + scope;
    if (!extra.empty()) key += ":" + extra;
    return key;
}

std::string MenuRanking::FormatTime(int milliseconds) {
    // 83456 gives 01:23.456. Negative times count as 0, and minutes are not wrapped into hours.
    int ms = std::max(milliseconds, 0);
    return fmt::format("{:02}:{:02}.{:03}", ms / 60000, ms / 1000 % 60, ms % 1000);
}

// Equal neighbours share a place, and the next different score takes its index plus one: 90, 90,
// 80 from index 0 gives 1, 1, 3. Scores must not be empty, since an empty first one would equal
// the initial previous and get place 0.
std::vector<int> MenuRanking::Places(const std::vector<std::string>& scores, size_t first, size_t end) {
    std::vector<int> places;
    std::string previous;
    int place = 0;
    for (size_t i = first; i < end && i < scores.size(); ++i) {
        if (scores[i] != previous) {
            place = int(i) + 1;
            previous = scores[i];
        }
        places.push_back(place);
    }
    return places;
}

void MenuRanking::OpenScene() {
    auto* user = MenuUser();
    region = user ? user->region : "";
    userId = user ? user->id : "";
    firstCar = true;
    // Without this, choosing the list of the last visit would look unchanged to LoadRanking and
    // load nothing. The downloaded lists themselves stay cached.
    rankingKey.clear();
    open = true;
    // Tells visits apart: leaving and returning within the delay leaves two StartRanking tasks
    // waiting, and only the one holding the latest number opens the filter.
    ++visit;
    if (auto* own = MenuRankingPlayer::data.Get()) own->SetPlayerData(user ? user->username : "");
    StartTask(StartRanking());
}

Task<> MenuRanking::StartRanking() {
    int at = visit;
    co_await Seconds(kOpenFilterSeconds);
    // Left again before the filter opened: nothing loads behind another screen.
    if (!open || at != visit) co_return;
    if (auto* filter = MenuRankingFilter::Instance.Get()) filter->Open();
}

void MenuRanking::CloseScene(bool resetCar) {
    // Cleared first, so tasks still waiting find the screen closed when they resume.
    open = false;
    if (auto* filter = MenuRankingFilter::Instance.Get()) filter->Close();
    StartTask(RemoveObjects());
    // A selected row may have put another player's car on show, so only then is the player's own
    // brought back. This has to be tested before the selection is cleared.
    if (resetCar && itemScriptSeleceted) ResetCar();
    itemScriptSeleceted = nullptr;
    AnimatorUtilities::AnimateElement(RANKING_BADGE_TAG, false);
}

Task<> MenuRanking::RemoveObjects() {
    AnimatorUtilities::AnimateElement(RANKING_LIST_TAG, false);
    // The rows stay until the list has finished hiding, so they do not vanish in view.
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(RANKING_LIST_TAG));
    // Opened again meanwhile: the new visit owns the rows.
    if (!open) CleanObjects();
}

void MenuRanking::ResetCar() {
    auto* players = PlayerController::playerController.Get();
    auto* showcase = MenuMainCar::data.Get();
    if (!players || !players->playerData || !showcase) return;
    showcase->ChangeCar(players->playerData->car->id, false, 0);
}

void MenuRanking::LoadRanking(const std::string& newCategory, bool isGlobal, const std::string& extra) {
    category = newCategory;
    std::string key = RankingKey(newCategory, isGlobal ? "global" : region, extra);
    if (key == rankingKey) return;
    // Set before a loader starts, because each loader copies it as the key it works for.
    rankingKey = key;
    AnimatorUtilities::AnimateElement(RANKING_LIST_TAG, false);
    std::string scope = isGlobal ? "" : region;
    if (newCategory == MenuRankingFilter::RANKING_PLAYER_TROPHIES)
        StartTask(LoadPlayerTrophiesRanking(scope));
    else if (newCategory == MenuRankingFilter::RANKING_CAR_TROPHIES)
        StartTask(LoadCarTrophiesRanking(extra, scope, false));
    else if (newCategory == MenuRankingFilter::RANKING_RACE_TIMING)
        StartTask(LoadRaceTimingRanking(extra));
}

// A failed download is stored as an empty entry, which counts as missing here, so the list is
// requested again the next time it is chosen.
bool MenuRanking::NeedRequest() const {
    auto found = rankings.find(rankingKey);
    return found == rankings.end() || !found->second;
}

// The pointer leads into the cache and holds only until that entry is replaced, so callers fetch
// it again after a wait.
const MenuRankingRows* MenuRanking::CurrentRows() const {
    auto found = rankings.find(rankingKey);
    return found == rankings.end() || !found->second ? nullptr : &*found->second;
}

Task<> MenuRanking::Download(std::string key, std::string listCategory, std::string listRegion, std::string extra) {
    auto reply = co_await MenuRequest::Send([listCategory, listRegion, extra](WebRequests& web) {
        if (listCategory == MenuRankingFilter::RANKING_PLAYER_TROPHIES) return web.GetPlayerTrophiesRanking(listRegion);
        if (listCategory == MenuRankingFilter::RANKING_CAR_TROPHIES)
            return web.GetCarTrophiesRanking(extra, listRegion);
        return web.GetRaceTimingRanking(extra);
    });
    // Filed under the list that was asked for, whichever is chosen by now.
    if (reply.error || !reply.data)
        rankings[key] = std::nullopt;
    else
        rankings[key] = std::move(*reply.data);
}

Task<> MenuRanking::LoadPlayerTrophiesRanking(std::string listRegion) {
    std::string key = rankingKey;
    auto* user = MenuUser();
    int position = user ? (listRegion.empty() ? user->ranking.globalPosition : user->ranking.localPosition) : 0;
    // The player's row is filled from the profile before any download, so it does not wait for the
    // list.
    if (auto* own = MenuRankingPlayer::data.Get()) {
        own->SetData(ScoreType::Trophies, std::to_string(user ? user->trophies : 0), user ? user->selectedCar : 0);
        own->SetPosition(position);
    }
    if (NeedRequest()) {
        co_await Download(key, MenuRankingFilter::RANKING_PLAYER_TROPHIES, listRegion, "");
        // The profile may know a newer place than the list: the player's row goes where the profile says.
        if (auto& list = rankings[key]; list)
            if (auto* fresh = MenuUser()) list = RankingUtilities::ResolveRanking(*list, *fresh, position);
    } else {
        StartTask(LoadRankingLines(key));
        co_return;
    }
    co_await RefreshRanking(key);
}

Task<> MenuRanking::LoadCarTrophiesRanking(std::string carId, std::string listRegion, bool) {
    std::string key = rankingKey;
    int id = ParseId(carId);
    int carTrophies = 0;
    // A car without details counts as 0 trophies.
    if (const auto* car = MenuMain::GetSelectedCarDetails(id)) carTrophies = car->trophies;
    auto* own = MenuRankingPlayer::data.Get();
    if (own) own->SetData(ScoreType::Trophies, std::to_string(carTrophies), id);
    if (NeedRequest()) {
        co_await Download(key, MenuRankingFilter::RANKING_CAR_TROPHIES, listRegion, carId);
        // By now the player's row may belong to another list, and setting a position would
        // overwrite that list's.
        if (key != rankingKey) co_return;
    }
    if (auto* row = MenuRankingPlayer::data.Get())
        row->SetPosition(RankingUtilities::FindPositionDesc(CurrentRows(), carTrophies));
    co_await RefreshRanking(key);
}

Task<> MenuRanking::LoadRaceTimingRanking(std::string sceneName) {
    std::string key = rankingKey;
    // Without a recorded time the row shows dashes, and car 1 supplies the avatar.
    int time = 0, car = 1;
    if (auto* user = MenuUser(); user && user->ranking.raceTiming)
        for (const auto& best : *user->ranking.raceTiming)
            if (best.scene == sceneName) {
                time = best.time;
                car = best.carId;
                break;
            }
    if (auto* own = MenuRankingPlayer::data.Get())
        own->SetData(ScoreType::Time, time > 0 ? FormatTime(time) : "--:--:--", car);
    if (NeedRequest()) {
        co_await Download(key, MenuRankingFilter::RANKING_RACE_TIMING, "", sceneName);
        if (key != rankingKey) co_return;
    }
    if (auto* row = MenuRankingPlayer::data.Get())
        row->SetPosition(RankingUtilities::FindPositionAsc(CurrentRows(), time));
    co_await RefreshRanking(key);
}

Task<> MenuRanking::RefreshRanking(std::string key) {
    // Another list chosen while this one came: that choice shows its own.
    if (key != rankingKey || !CurrentRows()) co_return;
    co_await WaitUntil([] { return MenuLoading::IsActive(); });
    co_await LoadRankingLines(key);
}

Task<> MenuRanking::LoadRankingLines(std::string key) {
    co_await EndOfFrame{};
    // LoadRanking started hiding the list; waiting for that to end keeps the old rows from being
    // swapped in view.
    co_await AnimatorUtilities::WaitForDOTweenAnimation(std::string(RANKING_LIST_TAG));
    if (!open || key != rankingKey) co_return;
    if (auto* scroll = scrollView.Get()) {
        // Momentum left from the old list would otherwise carry the new one away from its top.
        scroll->StopMovement();
        if (auto* content = scroll->content.Get()) {
            content->at.y = 0;
            content->node().localPosition.y = 0;
        }
    }
    if (!rankingKey.empty()) CreateItems(CurrentRows());
    AnimatorUtilities::AnimateElement(RANKING_LIST_TAG, true);
    bool hadSelection = bool(itemScriptSeleceted);
    // The old rows have gone back to the pool and may now show other players. A selection kept
    // from them could make ClickItem take a new row for the one already selected and return early.
    itemScriptSeleceted = nullptr;
    if (!itemsObj.empty()) {
        if (auto* first = itemsObj.front().Get()) first->ShowRankingCar();
        co_return;
    }
    // An empty list keeps no player of the one before: no badge or profile of theirs, and the player's own car.
    AnimatorUtilities::AnimateElement(RANKING_BADGE_TAG, false);
    if (hadSelection) ResetCar();
}

void MenuRanking::CleanObjects() {
    auto* pool = poolScript.Get();
    for (auto& row : itemsObj)
        if (auto* item = row.Get(); item && pool) pool->RemoveObject(item);
    itemsObj.clear();
}

void MenuRanking::CreateItems(const MenuRankingRows* rows) {
    CleanObjects();
    page = 0;
    CreateItemsPage(rows);
}

void MenuRanking::CreateItemsPage(const MenuRankingRows* rows) {
    // Off while a page is built and on again only at the end, so a missing list, a missing pool or
    // a row without a score stops Update from asking for more.
    pageDetectTrigger = false;
    auto* pool = poolScript.Get();
    if (!rows || !pool) return;
    size_t first = size_t(page) * LOAD_PER_PAGE;
    // With 20 rows a page, 45 rows and a pool of 100, page 2 runs from 40 to 45. The max keeps a
    // negative pool size from turning into a huge unsigned number.
    size_t end = std::min({rows->size(), size_t(std::max(pool->poolSize, 0)), first + LOAD_PER_PAGE});
    // Sized for the whole list so that scores and rows share an index, though only this page's
    // part is filled.
    std::vector<std::string> scores(rows->size());
    bool stopped = false;
    for (size_t i = first; i < end; ++i) {
        scores[i] = GetItemScore((*rows)[i]);
        // A list without a score format shows nothing from here on, and pages no further.
        if (scores[i].empty()) {
            end = i;
            stopped = true;
            break;
        }
    }
    std::vector<int> places = Places(scores, first, end);
    for (size_t i = first; i < end; ++i) {
        if (!pool->IsAvailable()) break;
        // The cast is unchecked, so this pool must hold nothing but MenuRankingPlayerItem objects.
        auto* item = static_cast<MenuRankingPlayerItem*>(pool->getObject());
        Node& row = item->node();
        // Moved behind the pool's other children, so reused rows follow the order of the list.
        row.SetSiblingIndex(int(pool->node().Children().size()) - 1);
        // Placed by index in the whole list, not in the page: with a row height of 80, index 3
        // sits at -240.
        if (auto* rect = row.Get<RectTransform>()) rect->at = {0, -(itemHeigh * float(i))};
        const auto& data = (*rows)[i];
        item->Initialize(data.id, data.username, GetScoreType(), scores[i], data.selectedCar, places[i - first],
                         data.id == userId, data.trophies, data.rankingPosition);
        itemsObj.emplace_back(item);
    }
    if (stopped) return;
    // The content is only as tall as the rows made so far, 3200 for 40 rows of height 80, and
    // grows with each page.
    if (auto* rect = Content()) rect->size = {rect->size.x, itemHeigh * float(itemsObj.size())};
    pageDetectTrigger = true;
    ++page;
}

std::string MenuRanking::GetItemScore(const RankingPlayerData& row) const {
    if (category == MenuRankingFilter::RANKING_PLAYER_TROPHIES || category == MenuRankingFilter::RANKING_CAR_TROPHIES)
        return std::to_string(row.score);
    if (category == MenuRankingFilter::RANKING_RACE_TIMING) return FormatTime(row.score);
    // An unknown category gives no text, which CreateItemsPage takes as the sign to stop.
    return "";
}

MenuRanking::ScoreType MenuRanking::GetScoreType() const {
    return category == MenuRankingFilter::RANKING_RACE_TIMING ? ScoreType::Time : ScoreType::Trophies;
}

void MenuRanking::Update() {
    if (!pageDetectTrigger) return;
    const auto* rows = CurrentRows();
    if (!rows || itemsObj.size() >= rows->size()) return;
    auto* pool = poolScript.Get();
    auto* rect = Content();
    // A full pool shows no further rows: no empty pages at the list's end.
    if (!pool || !rect || itemsObj.size() >= size_t(std::max(pool->poolSize, 0))) return;
    // With 50 rows of height 80 the next page comes once the content passes 80 * (50 - 18.75) =
    // 2500. Below 19 rows the limit is negative, so a list resting at its top already gets its
    // next page.
    if (rect->at.y > itemHeigh * (float(itemsObj.size()) - kPageRowsAhead)) CreateItemsPage(rows);
}

void MenuRanking::ClickItem(MenuRankingPlayerItem& row) {
    if (auto* selected = itemScriptSeleceted.Get()) {
        // A second tap on the selected player does nothing, which saves reloading the same car.
        if (selected->userId == row.userId && selected->carId == row.carId) return;
        selected->Disable();
    }
    // Set before the task starts, because LoadCar shows a car only if its row is still the
    // selection.
    itemScriptSeleceted = &row;
    SetBadge(row);
    StartTask(LoadCar(Ref<MenuRankingPlayerItem>(&row)));
}

void MenuRanking::SetBadge(const MenuRankingPlayerItem& row) {
    AnimatorUtilities::AnimateElement(RANKING_BADGE_TAG, true);
    if (auto* badge = playerBadgeScript.Get()) {
        UserDataRanking place;
        place.globalPosition = row.rankingPosition;
        badge->SetBadge(ServerLogicPlayerProgress::PlayerRank(row.trophies), place);
    }
}

Task<> MenuRanking::LoadCar(Ref<MenuRankingPlayerItem> row) {
    if (!row) co_return;
    // Copied before the request, to compare with the row afterwards.
    std::string asked = row->userId;
    int carId = row->carId;
    if (!row->carItems) {
        auto* web = WebRequests::service.Get();
        if (!web) co_return;
        auto reply = co_await web->GetRankingCarItems(asked, carId);
        // The pool may have handed the row to another player meanwhile: the parts stay with whom they belong.
        if (!row || row->userId != asked || row->carId != carId) co_return;
        // The parts are kept on the row, so selecting it again needs no request. After an error
        // the row has none, and the check below ends the task.
        if (!reply.error && reply.data) row->SetItems(reply.data->id, reply.data->items);
    }
    if (!row || !row->carItems) co_return;
    // Only the row still selected brings its car; a later tap has its own on the way.
    if (itemScriptSeleceted.Get() != row.Get() || !open) co_return;
    // A stand-alone record with just the one car, enough to put it on show without the player's
    // full profile.
    UserData shown;
    shown.selectedCar = row->carId;
    UserDataCar car;
    car.id = row->carId;
    car.items = *row->carItems;
    shown.cars.push_back(std::move(car));
    shown.username = row->username;
    if (auto* showcase = MenuMainCar::data.Get()) showcase->ShowRankingCar(shown, firstCar);
    // Only the first car shown in a visit is passed as the first; OpenScene sets the flag again.
    firstCar = false;
}

void MenuRanking::ClickProfile() {
    if (auto* selected = itemScriptSeleceted.Get()) StartTask(LoadUserProfile(selected->userId));
}

Task<> MenuRanking::LoadUserProfile(std::string id) {
    auto reply = co_await MenuRequest::Send([id](WebRequests& web) { return web.GetUserForeignProfile(id); });
    // A reply with neither error nor profile becomes an error, so it takes the same way out as a
    // failed request and the profile is not read below.
    if (!reply.error && !reply.data) reply.error = ServerError{1, "no profile"};
    if (MenuRequest::AlertOnError(reply.error)) co_return;
    // Left the ranking while it came: the profile no longer belongs on screen.
    if (!open) co_return;
    if (auto* hub = MenuMain::data.Get()) hub->GoToProfileByRanking(*reply.data);
}

} // namespace gf

/*
 * Joins the settings' missions with the player's progress and lays the current ones out as cards.
 * MenuMissions builds the rows in Start and pushes them to the two views through their static
 * Instance pointers. The summary view reuses cards already placed under its node, while the gear
 * pass view draws its cards from a pool and places them in a two-row grid. Both views only read
 * the rows, and a view with no Instance at that moment is skipped.
 */
#include "menus/missions/MenuMissions.h"

#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Registry.h"
#include "engine/ui/RectTransform.h"
#include "menus/missions/MenuMissionsItem.h"

#include <algorithm>
#include <string>

namespace gf {

GF_BEHAVIOUR(MenuMissions);
GF_BEHAVIOUR(MenuMissionsResume);
GF_BEHAVIOUR(MenuMissionsGearPass);

namespace {

double Timestamp(const std::string& text) {
    auto date = DateUtilities::ParseDate(text);
    // An unreadable window is one that never holds the present.
    return date ? double(DateUtilities::ConvertToTimestamp(*date)) : 0.0;
}

} // namespace

void MenuMissions::Awake() {
    Instance = this;
}

void MenuMissions::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// The views publish their Instance in Awake, so the rows are handed over here and not in this
// class's own Awake.
void MenuMissions::Start() {
    CreateMissionsData();
    if (auto* resume = MenuMissionsResume::Instance.Get()) resume->PopulateMissions(currentMissions);
    if (auto* pass = MenuMissionsGearPass::Instance.Get()) pass->PopulateMissions(currentMissions);
}

void MenuMissions::CreateMissionsData() {
    // Clearing first makes a repeated call a rebuild. Without settings both lists stay empty.
    allMissions.clear();
    currentMissions.clear();
    now = double(DateUtilities::ConvertToTimestamp(DateUtilities::Now()));
    auto* store = DataController::data.Get();
    if (!store || !store->settings) return;
    const UserData* user = store->user.get();
    for (const auto& mission : store->settings->missions) {
        MenuGearPassMissionData row;
        row.id = mission.id;
        row.type = mission.type;
        row.startedAt = Timestamp(mission.startedAt);
        row.finishedAt = Timestamp(mission.finishedAt);
        row.settings = mission;
        if (user && user->missions)
            for (const auto& own : user->missions->current)
                if (own.id == mission.id) {
                    // The first record with this id wins. A mission the player has no record for
                    // keeps the row's default progress.
                    row.user = {own.rescued, own.current};
                    break;
                }
        // Both ends are exclusive: a mission is not shown at the exact millisecond it starts or
        // finishes.
        row.showed = row.startedAt < now && now < row.finishedAt;
        // This push must copy, because the next line moves the row away.
        allMissions.push_back(row);
        if (row.showed) currentMissions.push_back(std::move(row));
    }
}

// --- Summary ---

void MenuMissionsResume::Awake() {
    Instance = this;
    cards.clear();
    // Each active child is hidden, card or not, and PopulateMissions then turns on the cards it
    // needs.
    for (auto& child : node().Children()) {
        if (child->ActiveSelf()) child->SetActive(false);
        if (auto* card = child->Get<MenuMissionsItem>()) cards.push_back(card);
    }
}

void MenuMissionsResume::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuMissionsResume::PopulateMissions(const std::vector<MenuGearPassMissionData>& missions) {
    // These point into the caller's vector, so they are good only for the length of this call.
    std::vector<const MenuGearPassMissionData*> running;
    for (const auto& row : missions)
        if (row.user.current > 0 && !row.user.rescued) running.push_back(&row);
    // Cards are matched by position. With three cards and two running missions the third card is
    // hidden; with five missions the last two are not drawn.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        auto* card = cards[i].Get();
        if (!card) continue;
        if (i >= running.size()) {
            card->node().SetActive(false);
            continue;
        }
        card->node().SetActive(true);
        card->Setup(running[i]->settings, running[i]->user.current, running[i]->user.rescued, 0, 0.5f);
    }
    if (auto* heading = header.Get()) heading->SetActive(!running.empty() && !cards.empty());
}

// --- Gear pass list ---

void MenuMissionsGearPass::Awake() {
    Instance = this;
}

void MenuMissionsGearPass::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void MenuMissionsGearPass::PopulateMissions(const std::vector<MenuGearPassMissionData>& missions) {
    // The old cards go back to the pool first, so that a second call can draw on them again.
    CleanMissions();
    auto* pool = missionsPool.Get();
    int index = 0;
    for (const auto& row : missions) {
        // The pool's size bounds the list: the missions past it are not shown.
        if (!pool || !pool->IsAvailable()) break;
        auto* card = dynamic_cast<MenuMissionsItem*>(pool->getObject());
        if (!card) break;
        cards.push_back(card);
        card->Setup(row.settings, row.user.current, row.user.rescued, 0, 0.5f);
        SetItemPosition(card->node(), index++);
    }
    // The content runs as far as the columns go, so that the view scrolls to the last card however many the
    // server sends.
    if (auto* content = scrollContant.Get())
        if (auto* rect = content->Get<RectTransform>()) {
            // Rounds up, as a lone top card still needs its column: 5 cards give (5 + 1) / 2 = 3
            // columns. With an offset of 16 and an ITEM_SIZE of 420 the width is 16 + 1260 = 1276.
            int columns = (index + 1) / 2;
            rect->size = Vec2(std::max(TOP_POSITION.x, BOTTOM_POSITION.x) + ITEM_SIZE * float(columns), rect->size.y);
        }
    // Counts over the whole list, so missions the pool had no card for are still in the total.
    SetButtonLabel(missions);
}

void MenuMissionsGearPass::SetItemPosition(Node& obj, int index) {
    // Even indexes go on top and odd ones below. Index 3 is the bottom card of column 1, so its x
    // is the bottom offset plus one ITEM_SIZE.
    Vec2 row = index % 2 == 0 ? TOP_POSITION : BOTTOM_POSITION;
    int column = index / 2;
    Vec2 at{row.x + ITEM_SIZE * float(column), row.y};
    if (auto* rect = obj.Get<RectTransform>())
        rect->at = at;
    else
        obj.localPosition = {at.x, at.y, node().localPosition.z};
}

void MenuMissionsGearPass::SetButtonLabel(const std::vector<MenuGearPassMissionData>& missions) {
    auto* label = buttonLabelText.Get();
    if (!label) return;
    int claimed = 0;
    // The claimed flag adds 1 when true and 0 when false.
    for (const auto& row : missions) claimed += row.user.rescued;
    label->SetText(std::to_string(claimed) + "/" + std::to_string(missions.size()));
}

void MenuMissionsGearPass::CleanMissions() {
    auto* pool = missionsPool.Get();
    // A card may have been destroyed since it was listed, so dead references are skipped; the list
    // is emptied in either case.
    for (auto& card : cards)
        if (auto* item = card.Get(); item && pool) pool->RemoveObject(item);
    cards.clear();
}

} // namespace gf

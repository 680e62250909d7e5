/*
 * Records each race event and passes it to the interface feed at once; an event reported while no
 * interface feed exists stays in the record but is not shown later.
 */
#include "session/hud/feed/RaceGameFeed.h"

#include "session/hud/feed/GameInterfaceFeed.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(RaceGameFeed);

void RaceGameFeed::Awake() {
    data = this;
}

void RaceGameFeed::OnDestroy() {
    if (data == this) data = nullptr;
}

void RaceGameFeed::AddKill(std::shared_ptr<PlayerData> killer, std::shared_ptr<PlayerData> killed) {
    Report({RaceGameFeedType::Kill, std::move(killer), std::move(killed)});
}

void RaceGameFeed::AddSuicide(std::shared_ptr<PlayerData> player) {
    Report({RaceGameFeedType::Suicide, std::move(player), nullptr});
}

void RaceGameFeed::AddConnected(std::shared_ptr<PlayerData> player) {
    Report({RaceGameFeedType::Connected, std::move(player), nullptr});
}

void RaceGameFeed::AddDisconnected(std::shared_ptr<PlayerData> player) {
    Report({RaceGameFeedType::Disconnected, std::move(player), nullptr});
}

void RaceGameFeed::Report(RaceGameFeedData item) {
    // Stored before display, so the record also holds events the interface skips, such as one
    // without an active player. Its shared pointers keep the players' data alive as long as the
    // record.
    items.push_back(item);
    AddItem(item);
}

void RaceGameFeed::AddItem(const RaceGameFeedData& item) {
    if (auto* feed = GameInterfaceFeed::data.Get()) feed->AddItem(item);
}

} // namespace gf

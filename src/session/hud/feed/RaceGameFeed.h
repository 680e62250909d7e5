#pragma once
// The race's record of who destroyed whom, who destroyed themselves, who joined and who left. Every car's
// events are reported, not only the player's; each is kept for the whole race and handed to the interface
// feed when the race shows one.

#include "core/data/records/PlayerData.h"

#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace gf {

enum class RaceGameFeedType { Kill = 0, Suicide = 1, Connected = 2, Disconnected = 3 };

/// One event: `activePlayer` is the killer or the player concerned, `passivePlayer` the destroyed one of a kill.
struct RaceGameFeedData {
    std::shared_ptr<PlayerData> activePlayer;
    std::shared_ptr<PlayerData> passivePlayer;
    RaceGameFeedType type = RaceGameFeedType::Kill;

    RaceGameFeedData() = default;
    RaceGameFeedData(RaceGameFeedType type, std::shared_ptr<PlayerData> active, std::shared_ptr<PlayerData> passive)
        : activePlayer(std::move(active)), passivePlayer(std::move(passive)), type(type) {}
};

class RaceGameFeed final : public Behaviour {
public:
    static inline Ref<RaceGameFeed> data;

    /// Every event of the race, in report order.
    std::vector<RaceGameFeedData> items;

    void AddKill(std::shared_ptr<PlayerData> killer, std::shared_ptr<PlayerData> killed);
    void AddSuicide(std::shared_ptr<PlayerData> player);
    void AddConnected(std::shared_ptr<PlayerData> player);
    void AddDisconnected(std::shared_ptr<PlayerData> player);
    /// Hands the event to the interface feed, when there is one.
    void AddItem(const RaceGameFeedData& item);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Report(RaceGameFeedData item);
};

} // namespace gf

GF_ENUM_NAMES(gf::RaceGameFeedType, Kill, Suicide, Connected, Disconnected);

#pragma once
// The lobby search of an online race: join tries with a filter that widens by the server's schedule of
// attempts, then, after the last one, retries while this machine's ping stays above a rising bar. A search
// that finds nothing ends, and the room phase makes a room of this player's own.

#include "core/data/records/SettingsDataMatchmaking.h"

#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>

namespace gf {

class PhotonMatchmakingFindingRoom final : public Behaviour {
public:
    enum class FindingRoomStatus { Disable = 0, Finding = 1 };

    static inline Ref<PhotonMatchmakingFindingRoom> Instance;

    FindingRoomStatus Status = FindingRoomStatus::Disable;
    /// Unscaled seconds since the last join try, or since the search or attempt began.
    float date = 0;
    int index = 0;
    int tries = 0;
    bool joining = false;
    std::optional<SettingsDataMatchmakingSearchAttempt> currentSearchAttempt;
    int pingMax = 0;

    /// Nothing when the current mode may not search: the room phase then makes a room at once.
    void StartFindingRoom();
    /// The server's search settings, or the controller's authored copy; read once for the life of the app.
    static const SettingsDataMatchmakingSearch& Settings();
    /// Attempts used up, as a share of all of them.
    float TimePercentage() const;

    void OnJoinRandomFailed(int code, const std::string& message);
    void OnJoinedRoom();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ResetValues();
    void TryJoinRoom();

    std::optional<SettingsDataMatchmakingSearch> settings;
};

} // namespace gf

GF_ENUM_NAMES(gf::PhotonMatchmakingFindingRoom::FindingRoomStatus, Disable, Finding);

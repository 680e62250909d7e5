/*
 * Works through a schedule of join tries for the online search. Update counts index over the
 * attempts, tries within one attempt and date as the clock between tries, and TryJoinRoom sends
 * each request. The answer comes back through OnJoinedRoom or OnJoinRandomFailed, with joining
 * holding back the schedule until then. Setting Status to Disable ends the search, and
 * PhotonMatchmaking reads that as leave to enter the room phase.
 */
#include "flow/online/PhotonMatchmakingFindingRoom.h"

#include "core/data/DataController.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"
#include "engine/time/Time.h"

namespace gf {

GF_BEHAVIOUR(PhotonMatchmakingFindingRoom);

void PhotonMatchmakingFindingRoom::Awake() {
    RegisterSingleton(Instance, *this);
}

void PhotonMatchmakingFindingRoom::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

const SettingsDataMatchmakingSearch& PhotonMatchmakingFindingRoom::Settings() {
    static const SettingsDataMatchmakingSearch none;
    auto* self = Instance.Get();
    // Once cached, the settings stay fixed for this instance, even if the settings document or the
    // editor switch changes later.
    if (self && self->settings) return *self->settings;
    std::optional<SettingsDataMatchmakingSearch> found;
    auto* controller = PhotonController::Instance.Get();
    auto* data = DataController::data.Get();
    if (controller && controller->useEditorSettings)
        found = controller->matchmakingSearchingSettings;
    else if (data && data->settings)
        found = data->settings->matchmaking.search;
    // Nothing is cached before the settings document is there.
    if (!found) return none;
    if (!self) {
        // With no instance to cache on, one static copy is refreshed at each call, so a reference
        // kept from an earlier call changes with it.
        static SettingsDataMatchmakingSearch loose;
        loose = *found;
        return loose;
    }
    self->settings = std::move(found);
    return *self->settings;
}

void PhotonMatchmakingFindingRoom::ResetValues() {
    // pingMax is not cleared here; it is set again when the first attempt of a search is taken up.
    currentSearchAttempt.reset();
    date = 0;
    index = 0;
    tries = 0;
    joining = false;
}

void PhotonMatchmakingFindingRoom::StartFindingRoom() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    if (!matchmaking || !matchmaking->CurrentGameMode || !matchmaking->CurrentGameMode->CanStartSearching()) return;
    Status = FindingRoomStatus::Finding;
    // Called for its effect of filling the cache, if the settings are there by now.
    Settings();
    ResetValues();
}

float PhotonMatchmakingFindingRoom::TimePercentage() const {
    const auto& attempts = Settings().attempts;
    // An empty schedule gives 0 instead of dividing by zero. With four attempts and index 1 the
    // share is 0.25.
    return attempts.empty() ? 0.f : float(index) / float(attempts.size());
}

void PhotonMatchmakingFindingRoom::OnJoinRandomFailed(int code, const std::string& message) {
    Log::Info("OnJoinRandomFailed: {} - {}", code, message);
    // A failure just lifts the hold; when and whether to try again is left to the clock in Update.
    joining = false;
}

void PhotonMatchmakingFindingRoom::OnJoinedRoom() {
    Log::Info("OnJoinRoom");
    Status = FindingRoomStatus::Disable;
}

void PhotonMatchmakingFindingRoom::TryJoinRoom() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    auto* controller = PhotonController::Instance.Get();
    if (!matchmaking || !matchmaking->CurrentGameMode || !controller || !currentSearchAttempt) return;
    // Set before the request, so that an answer arriving during the call is not overwritten
    // afterwards.
    joining = true;
    std::string filter = matchmaking->CurrentGameMode->GetSqlRoomFilter(currentSearchAttempt->multiplier);
    Log::Info("{}", filter);
    controller->JoinRandomRoom(filter, matchmaking->CurrentGameMode->TotalPlayers);
    ++tries;
}

void PhotonMatchmakingFindingRoom::Update() {
    auto* matchmaking = PhotonMatchmaking::Instance.Get();
    // The search stops itself when the matchmaking has moved on, been disabled or run out of time.
    if ((!matchmaking || matchmaking->Status != PhotonMatchmaking::MatchmakingStatus::FindingRoom) &&
        Status != FindingRoomStatus::Disable) {
        ResetValues();
        Status = FindingRoomStatus::Disable;
    }
    auto* controller = PhotonController::Instance.Get();
    if (Status != FindingRoomStatus::Finding || !controller || !controller->IsConnected() ||
        !controller->IsConnectedAndReady())
        return;
    // The clock stands still until the controller is connected and ready, so a slow connection
    // uses up none of the schedule.
    date += Time::UnscaledDeltaTime();

    const auto& search = Settings();
    const auto& attempts = search.attempts;
    // A schedule without attempts finds nothing: this player makes a room.
    if (attempts.empty()) {
        Status = FindingRoomStatus::Disable;
        return;
    }
    if (index < int(attempts.size())) {
        if (!currentSearchAttempt) {
            // Taking up an attempt uses a frame of its own. The first one tries at once; later
            // ones wait for their interval to be passed.
            currentSearchAttempt = attempts[std::size_t(index)];
            if (index == 0) {
                pingMax = search.ping.maxToCreate;
                TryJoinRoom();
            }
        } else if (date > float(currentSearchAttempt->interval) && !joining) {
            if (tries < currentSearchAttempt->tries) {
                TryJoinRoom();
                date = 0;
            } else {
                // date is not reset here, so the wait already served counts for the next attempt.
                // With an interval of 3 and 2 tries, the second try sets date to 0, the attempt is
                // given up just past 3, and a following attempt with interval 3 tries almost
                // immediately.
                ++index;
                tries = 0;
                currentSearchAttempt.reset();
                // Leaves one second before the first ping check: with secondsToRetry at 5, date
                // starts at 4.
                if (index == int(attempts.size())) date = float(search.ping.secondsToRetry - 1);
            }
        }
        return;
    }
    if (date < float(search.ping.secondsToRetry)) return;
    int ping = controller->Ping();
    // Each retry raises the bar until the ping is below it or the bar passes maxPing. With a bar
    // from 100, steps of 50 and maxPing 200, a ping of 170 gets retries at 100 and 150 and stops
    // at 200; a ping of 300 gets a third at 200 and stops at 250.
    if (ping >= pingMax && pingMax <= search.ping.maxPing) {
        date = 0;
        pingMax += search.ping.incresePerTime;
        // The widest point of the schedule is reused, because currentSearchAttempt was cleared
        // when the last attempt ended and TryJoinRoom does nothing without one.
        currentSearchAttempt = attempts.back();
        TryJoinRoom();
    } else {
        Status = FindingRoomStatus::Disable;
    }
}

} // namespace gf

/*
 * Sends a competitive race's requests to the game server and turns each outcome into an error or
 * usable data. Starting and joining first refresh the local player record, then accept the reply
 * only if its car passes the check against the selected one. Start, join and finish hold their
 * result back until the connection-lost screen is done; cancel, double chips and disconnect hand
 * errors straight to the caller.
 */
#include "flow/modes/PhotonGameModeRaceCompetitiveRequests.h"

#include "core/data/DataController.h"
#include "flow/presentation/PresentationUtilities.h"
#include "session/players/PlayerController.h"

namespace gf {

namespace {

ServerError NoService() {
    return ServerError{1, "ConnectionError: no game-server client"};
}

/// The server's copy of the raced car must be the selected car; its levels are the ones raced with.
std::optional<ServerError> CheckCar(const std::shared_ptr<UserDataCar>& car) {
    auto* players = PlayerController::playerController.Get();
    // A default ServerError still fills the optional, so a missing car or player controller counts
    // as a failure even though it carries no details.
    if (!car || !players) return ServerError{};
    return players->UpdateCarSelected(*car);
}

Task<> ShowConnectionError() {
    co_await PresentationUtilities::ConnectionError();
}

} // namespace

Task<ServerReply<RaceData>> PhotonGameModeRaceCompetitiveRequests::StartRace(std::string gameMode) {
    ServerReply<RaceData> result;
    if (auto* data = DataController::data.Get()) data->UpdatePlayer();
    if (!WebRequests::service) {
        result.error = NoService();
    } else {
        auto reply = co_await WebRequests::service->StartRace(gameMode);
        result.error = reply.error;
        if (!result.error && reply.data) {
            // The car is checked before the race data is looked at, so a refused car keeps its own
            // error. Data is handed out only when both pass.
            result.error = CheckCar(reply.data->userCar);
            if (!result.error && !reply.data->race) result.error = ServerError{};
            if (!result.error) result.data = reply.data->race;
        } else if (!result.error) {
            result.error = ServerError{};
        }
    }
    if (result.error) {
        // Clearing the data gives callers one rule: an error means there is no race to use.
        result.data = nullptr;
        co_await ShowConnectionError();
    }
    co_return result;
}

Task<ServerStatus> PhotonGameModeRaceCompetitiveRequests::JoinRace(int identifier) {
    ServerStatus error;
    if (auto* data = DataController::data.Get()) data->UpdatePlayer();
    if (!WebRequests::service) {
        error = NoService();
    } else {
        auto reply = co_await WebRequests::service->JoinRace(identifier);
        // A server error takes precedence, and the car in the reply is checked only when there is
        // none.
        error = reply.error ? reply.error : CheckCar(reply.data);
    }
    if (error) co_await ShowConnectionError();
    co_return error;
}

Task<ServerStatus> PhotonGameModeRaceCompetitiveRequests::CancelRace(int identifier) {
    // The error is returned without a screen, so a caller that wants to tell the player must do it
    // itself.
    if (!WebRequests::service) co_return NoService();
    auto reply = co_await WebRequests::service->CancelRace(identifier);
    co_return reply.error;
}

Task<ServerReply<RaceResultResponse>> PhotonGameModeRaceCompetitiveRequests::FinishRace(int identifier, int position,
                                                                                        RaceCarStatistics statistics) {
    ServerReply<RaceResultResponse> result;
    if (!WebRequests::service)
        result.error = NoService();
    else
        result = co_await WebRequests::service->FinishedRace(identifier, position, statistics);
    // A reply with neither error nor result is turned into an error, so a caller that sees no
    // error can rely on the data being there.
    if (!result.error && !result.data) result.error = ServerError{};
    if (result.error) {
        result.data = nullptr;
        co_await ShowConnectionError();
    }
    co_return result;
}

Task<ServerReply<UserDataSeasonBattlePass>> PhotonGameModeRaceCompetitiveRequests::DoubleChipsRace(int identifier) {
    if (!WebRequests::service) co_return ServerReply<UserDataSeasonBattlePass>{NoService(), nullptr};
    co_return co_await WebRequests::service->DoubleChipsRace(identifier);
}

Task<ServerReply<RaceResultResponse>> PhotonGameModeRaceCompetitiveRequests::DisconnectRace(int identifier,
                                                                                            bool loseTrophies) {
    if (!WebRequests::service) co_return ServerReply<RaceResultResponse>{NoService(), nullptr};
    co_return co_await WebRequests::service->DisconnectRace(identifier, loseTrophies);
}

} // namespace gf

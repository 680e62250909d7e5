/*
 * Carries a trophy or league race from registration to its final report, against bots or in a
 * room. A set-up call comes first and resets the state; StartRace or a joined room's data then
 * fills Identifier and RaceInfo, which the later requests and the scene loading rely on.
 * Identifier doubles as the sign of an open registration: at 0 or below, cancelling and
 * disconnecting do nothing. The end of a race goes through FinishRace or, when given up, through
 * GiveUp. Online, the room's master registers the race and loads the level, and the others join
 * with the data they are handed.
 */
#include "flow/modes/PhotonGameModeRaceCompetitive.h"

#include "core/audio/SoundtrackManager.h"
#include "core/data/DataController.h"
#include "core/data/formulas/ServerLogicChips.h"
#include "core/services/CommandLine.h"
#include "flow/modes/PhotonGameModeOffline.h"
#include "flow/modes/PhotonGameModeRaceCompetitiveOnline.h"
#include "flow/modes/PhotonGameModeRaceCompetitiveRequests.h"
#include "flow/modes/PhotonGameModeUtilities.h"
#include "flow/online/PhotonController.h"
#include "flow/online/PhotonMatchmaking.h"
#include "flow/online/PhotonMatchmakingRoom.h"
#include "flow/online/PhotonRemoteProcedureCalls.h"
#include "flow/presentation/Presentation.h"
#include "flow/presentation/PresentationUtilities.h"
#include "flow/scenes/SceneLoader.h"
#include "race/util/GameTime.h"
#include "session/flow/RaceGame.h"

namespace gf {

PhotonGameModeRaceCompetitive::PhotonGameModeRaceCompetitive() {
    Tutorial = false;
    Online = true;
    Offline = true;
    SecondsToShow = 2;
}

// Drops the last race without telling the server: with Identifier at 0, a later CancelRace has
// nothing to call off.
void PhotonGameModeRaceCompetitive::Clear() {
    TotalPlayers = 6;
    giveUp = false;
    RaceInfo = nullptr;
    Identifier = 0;
    RaceResult = nullptr;
    Status = GameModeStatus::None;
}

void PhotonGameModeRaceCompetitive::SetupTrophy(int elo, int base, float multiplier) {
    Clear();
    Type = CompetitiveType::Trophy;
    playerElo = elo;
    eloBase = base;
    eloMultiplier = multiplier;
}

// The division is kept in playerElo, so the room filter, room options and waiting time read one
// field for both types. The trophy base and multiplier keep their old values, which the league
// branch does not read.
void PhotonGameModeRaceCompetitive::SetupLeague(int division) {
    Clear();
    Type = CompetitiveType::League;
    playerElo = division;
}

// Registers the race and keeps its identity. The closing check also runs after a success, because
// a registered race whose scene does not exist must be cancelled again.
Task<> PhotonGameModeRaceCompetitive::StartRace(CompetitiveType type) {
    RaceInfo = nullptr;
    auto reply = co_await PhotonGameModeRaceCompetitiveRequests::StartRace(type == CompetitiveType::League ? "league"
                                                                                                           : "trophy");
    if (!reply.error) {
        RaceInfo = reply.data;
        Identifier = RaceInfo->id;
        // The race intro shows its waiting panel, also against bots.
        RaceInfo->showWaitingForPlayers = true;
    }
    co_await CancelRaceIfNeed(reply.error);
}

Task<> PhotonGameModeRaceCompetitive::JoinRace() {
    auto error = co_await PhotonGameModeRaceCompetitiveRequests::JoinRace(Identifier);
    co_await CancelRaceIfNeed(error);
}

// Keeps the registration only if there was no error and the race's scene exists; otherwise it
// cancels on the server and clears both fields. Without an open registration it leaves at once, as
// after a first request that failed.
Task<> PhotonGameModeRaceCompetitive::CancelRaceIfNeed(std::optional<ServerError> error) {
    if (Identifier <= 0) co_return;
    // A missing scene has raised the connection-lost screen already.
    if (!error && RaceInfo && PhotonGameModeUtilities::ExistScene(RaceInfo->scene)) co_return;
    co_await PhotonGameModeRaceCompetitiveRequests::CancelRace(Identifier);
    // Cleared after the request, which still needs the number.
    Identifier = 0;
    RaceInfo = nullptr;
}

Task<> PhotonGameModeRaceCompetitive::OfflineStart() {
    Status = GameModeStatus::Started;
    if (SoundtrackManager::soundtrack) SoundtrackManager::soundtrack->StopMusic();
    co_await PhotonGameModeUtilities::ShowOverlay(false);
    // Registration comes before loading because its reply names the scene.
    co_await StartRace(Type);
    // The failure's system screen stays up over the overlay.
    if (!HasData()) co_return;

    // The last race's director must not pass for this one's.
    RaceGame::CleanInstance();
    co_await PhotonGameModeUtilities::LoadScene(RaceInfo->scene, "");
    co_await PhotonGameModeRaceCompetitiveOffline::WaitSceneLoad();
    RaceGame::race->Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Offline, TotalPlayers);
    // With the 6 places that Clear sets, this makes 5 bots beside the player.
    PhotonGameModeRaceCompetitiveOffline::CreateCars(TotalPlayers - 1);
    co_await PhotonGameModeRaceCompetitiveOffline::PresentAndStart(timeScale);
}

// A race time below the minimum counts as cheating, one exactly at it does not; the dev option
// turns the check off.
bool PhotonGameModeRaceCompetitive::IsHacker(const RaceCarStatistics& statistics) const {
    if (GameOptions::Current().dev) return false;
    return statistics.raceTime < MIN_RACE_SECONDS;
}

Task<> PhotonGameModeRaceCompetitive::FinishRace(int position, RaceCarStatistics statistics) {
    // A race ends with one report: one given up has been, or is being, reported as lost.
    if (giveUp) co_return;
    // Emptied first, so a failed report cannot leave an earlier result for the end screens to
    // show.
    RaceResult = nullptr;
    if (IsHacker(statistics)) {
        // Nothing is sent and nothing stored: the screen's only way on quits the game.
        co_await PresentationUtilities::HackAlert();
        co_return;
    }
    auto reply = co_await PhotonGameModeRaceCompetitiveRequests::FinishRace(Identifier, position, statistics);
    if (reply.error) {
        // The connection-lost screen is up; the end screens go on without a result.
        Status = GameModeStatus::Finished;
        co_return;
    }
    RaceResult = reply.data;
    auto* data = DataController::data.Get();
    // Runs before the result is applied, since it may reload the profile that the result is
    // written to. A negative season is passed as 0.
    if (data) co_await data->CheckIfSeasonIsComplete(std::max(RaceResult->LeagueSeason(), 0));
    // A season reload that failed leaves no profile (or no settings) to apply the result to; its screen is up.
    if (data && data->user && data->settings) {
        data->UpdateRaceResult(Type, RaceResult.get());
        data->UpdateRaceUserStatistics(position, statistics);
    }
    Status = GameModeStatus::Finished;
}

// Adds the chips the server answers with, not an amount worked out here; an error or an empty
// reply adds nothing. It needs Identifier to still name the finished race.
Task<> PhotonGameModeRaceCompetitive::DoubleChipsRace() {
    auto reply = co_await PhotonGameModeRaceCompetitiveRequests::DoubleChipsRace(Identifier);
    if (reply.error || !reply.data) co_return;
    if (auto* data = DataController::data.Get()) data->AddRaceUserChips(reply.data->chips);
}

Task<> PhotonGameModeRaceCompetitive::CancelRace() {
    if (Identifier <= 0) co_return;
    co_await PhotonGameModeRaceCompetitiveRequests::CancelRace(Identifier);
    Identifier = 0;
    RaceInfo = nullptr;
}

// Reports that the player left and closes the registration whatever the reply, so a second call
// sends nothing.
Task<> PhotonGameModeRaceCompetitive::DisconnectRace() {
    if (Identifier <= 0) co_return;
    auto reply = co_await PhotonGameModeRaceCompetitiveRequests::DisconnectRace(Identifier, giveUp);
    // Only a give-up's result counts; a lost connection's report is not applied.
    if (!reply.error && reply.data && giveUp) {
        RaceResult = reply.data;
        if (auto* data = DataController::data.Get()) data->UpdateRaceResult(Type, RaceResult.get());
    }
    Identifier = 0;
    RaceInfo = nullptr;
}

Task<> PhotonGameModeRaceCompetitive::GiveUp() {
    co_await PhotonGameModeUtilities::ShowOverlay(true);
    // Must be set before DisconnectRace, which sends it and applies the result only when it is
    // true. It also makes a later FinishRace return without a second report.
    giveUp = true;
    co_await DisconnectRace();
    if (auto* room = PhotonMatchmakingRoom::Instance.Get()) room->GiveUpRoom();
    co_await PhotonGameModeUtilities::LoadScene(SceneLoader::SCENE_MENU, "COMPETITIVE");
}

// Works out the trophies for the last place: with 6 cars that is position 6. A league race puts no
// trophies at stake here.
int PhotonGameModeRaceCompetitive::GiveUpTrophiesLose() const {
    if (Type == CompetitiveType::League) return 0;
    return ServerLogicChips::RaceRaceByPosition(TotalPlayers, playerElo);
}

} // namespace gf

namespace gf {

// Searching starts at division 2 in a league and at 4 trophies otherwise.
bool PhotonGameModeRaceCompetitive::CanStartSearching() {
    return Type == CompetitiveType::League ? playerElo > 1 : playerElo > 3;
}

// Builds the lobby query on race kind and matching value, with m widening the range. In a league,
// division 5 looks for 4 to 6, and for 3 to 7 once m is above 1. For trophies, take elo 100, base
// 50 and multiplier 1.2: m = 1 gives (100 - 50) / 1.2, rounded to 42, up to 100 * 1.2 + 50 = 170;
// m = 2 gives 0 to 340.
std::string PhotonGameModeRaceCompetitive::SqlRoomFilter(CompetitiveType type, int elo, int base, float multiplier,
                                                         float m) {
    if (type == CompetitiveType::League) {
        int a = m > 1 ? 2 : 1;
        return std::string("C0 = \"") + GAME_MODE_LEAGUE_PROP_VALUE + "\" AND C1 >= " + std::to_string(elo - a) +
               " AND C1 <= " + std::to_string(elo + a);
    }
    float e = float(elo), b = float(base);
    // Once base * m exceeds the rating the value turns negative, so it is held at 0.
    int low = std::max(RoundToInt((e - b * m) / (multiplier * m)), 0);
    int high = RoundToInt((e * multiplier + b) * m);
    return std::string("C0 = \"") + GAME_MODE_TROPHY_PROP_VALUE + "\" AND C1 >= " + std::to_string(low) +
           " AND C1 <= " + std::to_string(high);
}

std::string PhotonGameModeRaceCompetitive::GetSqlRoomFilter(float multiplier) {
    return SqlRoomFilter(Type, playerElo, eloBase, eloMultiplier, multiplier);
}

PhotonRoomOptions PhotonGameModeRaceCompetitive::GetRoomOptions() {
    PhotonRoomOptions options;
    options.maxPlayers = TotalPlayers;
    // Kind and value must be the ones SqlRoomFilter asks for, or other players' searches would
    // miss this room.
    options.gameMode = Type == CompetitiveType::League ? GAME_MODE_LEAGUE_PROP_VALUE : GAME_MODE_TROPHY_PROP_VALUE;
    options.elo = playerElo;
    return options;
}

// The wait grows with the rating and is then cut by a share q that depends on the ping. With times
// from 10 to 30 seconds, division 5 of 10 gives a base of 20; a q of 0.25 leaves 15 seconds.
float PhotonGameModeRaceCompetitive::RoomMaxTime(CompetitiveType type, int elo,
                                                 const SettingsDataMatchmakingRoom& settings, int ping) {
    const auto& incomplete = settings.incomplete;
    float top = type == CompetitiveType::League ? 10.f : float(incomplete.maxElo);
    // Ratings above the top count as the top, so the base never passes the longest time on that
    // account.
    float a = std::min(float(elo), top);
    // A settings document without a top rating waits the longest.
    float share = top > 0 ? a / top : 1.f;
    float base = incomplete.maxTime.min + share * (incomplete.maxTime.max - incomplete.maxTime.min);
    const auto& pings = incomplete.ping;
    float q;
    // Pings at or beyond either bound take that bound's multiplier unchanged.
    if (ping <= pings.value.min)
        q = pings.multiplierLess.min;
    else if (ping >= pings.value.max)
        q = pings.multiplierLess.max;
    else
        q = pings.multiplierLess.min +
            (float(ping) / float(pings.value.max)) * (pings.multiplierLess.max - pings.multiplierLess.min);
    return (1 - q) * base;
}

float PhotonGameModeRaceCompetitive::GetRoomMaxTime() {
    auto* controller = PhotonController::Instance.Get();
    // Without a controller the ping counts as 0.
    return RoomMaxTime(Type, playerElo, PhotonMatchmakingRoom::Settings(), controller ? controller->Ping() : 0);
}

} // namespace gf

namespace gf {

namespace {
/// The room this start belongs to is still on: not called off, and this mode still the current one.
bool RoomStillOn(const PhotonGameModeRaceCompetitive& mode) {
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    // Compares addresses, so a start left over from another mode object does not count as current.
    return room && room->Status != PhotonMatchmakingRoom::RoomStatus::Disable &&
           PhotonMatchmaking::CurrentCompetitive() == &mode;
}
} // namespace

Task<> PhotonGameModeRaceCompetitive::OnlineStart() {
    Status = GameModeStatus::Started;
    if (SoundtrackManager::soundtrack) SoundtrackManager::soundtrack->StopMusic();
    co_await PhotonGameModeUtilities::ShowOverlay(true);
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    // Only the master goes on to register; a second registration from another player would open a
    // separate race.
    if (room && room->IsMaster()) co_await OnlineStartMaster();
}

Task<> PhotonGameModeRaceCompetitive::OnlineStartMaster() {
    co_await StartRace(Type);
    // Called off while the registration was on its way: the race is cancelled and nothing loads.
    if (!RoomStillOn(*this)) {
        // StartRace may have succeeded meanwhile, so the open registration has to be closed; if it
        // failed, this does nothing.
        co_await CancelRace();
        co_return;
    }
    if (!HasData()) co_return;
    // Sent before the level loads, since the others need the race's number and scene to join.
    PhotonGameModeRaceCompetitiveOnline::SendRaceData(*RaceInfo);
    if (auto* controller = PhotonController::Instance.Get())
        controller->LoadLevel(SceneLoader::RaceMapIndex(RaceInfo->scene));
}

// Takes over the master's race, so raceInfo must not be null. The number is stored before the
// request because JoinRace and CancelRace both send it. A room called off during the request gets
// its registration cancelled afterwards.
Task<> PhotonGameModeRaceCompetitive::OnlineStartJoin(std::shared_ptr<RaceData> raceInfo) {
    RaceInfo = std::move(raceInfo);
    Identifier = RaceInfo->id;
    if (!PhotonGameModeUtilities::ExistScene(RaceInfo->scene) || !HasData()) co_return;
    co_await JoinRace();
    if (!RoomStillOn(*this)) co_await CancelRace();
}

void PhotonGameModeRaceCompetitive::OnlineSceneLoaded(Scene& scene) {
    // Scenes other than this race's, such as the menu, are ignored.
    if (!RaceInfo || !PhotonGameModeUtilities::CheckScene(scene, RaceInfo->scene)) return;
    auto* race = RaceGame::race.Get();
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    if (!race || !room) return;
    race->Setup(MatchmakingGameMode::RaceCompetitive, RaceGameMode::Online, TotalPlayers);
    int index = room->PlayerIndex(), players = room->PlayersInRoom();
    PhotonGameModeRaceCompetitiveOnline::CreateCars(index, TotalPlayers, players);
    // The task runs on the room object, as the mode itself is a plain object that cannot host one.
    room->StartTask(ReportReady(PhotonGameModeRaceCompetitiveOnline::GridShare(index, TotalPlayers, players)));
}

Task<> PhotonGameModeRaceCompetitive::ReportReady(OnlineGridShare share) {
    // This machine's cars come back from the room before they are set up: the grid is built, and the race
    // may start, only once every one of them sits in its slot.
    auto seated = [share] {
        auto* race = RaceGame::race.Get();
        // A race torn down ends the wait, which would otherwise never finish; the check after the
        // wait then stops the report.
        if (!race) return true;
        auto filled = [race](int slot) {
            // A slot outside the grid counts as empty, so the wait goes on while the grid is too
            // small.
            return slot >= 0 && slot < int(race->raceCars.size()) && race->raceCars[std::size_t(slot)];
        };
        // With main slot 2, first bot slot 3 and 2 bots, slots 2, 3 and 4 must be filled. With no
        // bots the player's car is enough.
        if (!filled(share.mainSlot)) return false;
        for (int b = 0; b < share.bots; ++b)
            if (!filled(share.firstBotSlot + b)) return false;
        return true;
    };
    co_await WaitUntil(seated);
    auto* room = PhotonMatchmakingRoom::Instance.Get();
    // Only a closed room may become ready, so one called off during the wait stays as it is and a
    // ready one does not report twice.
    if (!RaceGame::race || !room || room->Status != PhotonMatchmakingRoom::RoomStatus::Closed) co_return;
    room->Status = PhotonMatchmakingRoom::RoomStatus::Ready;
    PhotonRemoteProcedureCalls::SendRoomReady();
}

void PhotonGameModeRaceCompetitive::OnlineAllReady() {
    PhotonGameModeRaceCompetitiveOnline::SendStartCarPresentation();
}

void PhotonGameModeRaceCompetitive::RemovePlayer(int actor) {
    PhotonGameModeRaceCompetitiveOnline::RemovePlayer(actor);
}

} // namespace gf

// Competitive trophy races: registered, joined, reported once each, or cancelled. Trophies, experience and
// lifetime statistics follow the shared formulas, so the client's own edits reach the same totals.

#include "core/data/formulas/ServerLogicCarProgress.h"
#include "core/data/formulas/ServerLogicChips.h"
#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/data/records/RaceInfoResponse.h"
#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/ServerError.h"
#include "engine/content/Json.h"
#include "server/GameServer.h"
#include "server/Profile.h"
#include "server/Season.h"

#include <algorithm>

namespace gf::server {

namespace {

constexpr int kMaxPlayers = 6;
/// A race report names its time in milliseconds; a real race never takes less or more than these.
constexpr int kShortestRace = 20'000;
constexpr int kLongestRace = 15 * 60'000;
/// Players may join a race this long after it was registered.
constexpr int64_t kJoinWindow = 2 * 60'000;
/// The doubled-chips advert is offered on the result screen, so its claim follows the report closely.
constexpr int64_t kDoubleChipsWindow = 10 * 60'000;

struct Race {
    int64_t id = 0;
    std::string mode, scene, track;
    int64_t startedAt = 0;
    bool cancelled = false;
    std::string master;
};

Race FindRace(SQLite::Database& db, int64_t id) {
    SQLite::Statement find(db, "SELECT game_mode, scene, track, started_at, cancelled, master FROM races WHERE id = ?");
    find.bind(1, id);
    if (!find.executeStep()) throw NotFound("There is no such race");
    return {id,
            find.getColumn(0).getString(),
            find.getColumn(1).getString(),
            find.getColumn(2).getString(),
            find.getColumn(3).getInt64(),
            find.getColumn(4).getInt() != 0,
            find.getColumn(5).getString()};
}

int Players(SQLite::Database& db, int64_t raceId) {
    SQLite::Statement count(db, "SELECT count(*) FROM race_players WHERE race_id = ?");
    count.bind(1, raceId);
    count.executeStep();
    return count.getColumn(0).getInt();
}

void AddPlayer(SQLite::Database& db, int64_t raceId, const std::string& account, int carId) {
    SQLite::Statement add(db, "INSERT INTO race_players(race_id, account_id, car_id) VALUES (?, ?, ?)");
    add.bind(1, raceId);
    add.bind(2, account);
    add.bind(3, carId);
    add.exec();
}

/// The body of "races/disconnected".
struct DisconnectRequest {
    int raceId = 0;
    bool loseTrophies = false;
    FIELDS(raceId, loseTrophies)
};

/// A whole number field within bounds.
int Bounded(const Call& call, const char* name, int lowest, int highest) {
    int value = call.Int(name);
    if (value < lowest || value > highest) throw BadRequest(std::string("The field '") + name + "' is out of range");
    return value;
}

/// The car the caller raced in that race, which they have not reported yet.
int UnreportedCar(const Call& call, int64_t raceId) {
    SQLite::Statement entry(call.db, "SELECT car_id, reported FROM race_players WHERE race_id = ? AND account_id = ?");
    entry.bind(1, raceId);
    entry.bind(2, call.account);
    if (!entry.executeStep()) throw Forbidden("The player was not in that race");
    if (entry.getColumn(1).getInt() != 0) throw AlreadyDone("That race was already reported");
    return entry.getColumn(0).getInt();
}

/// Moves the player's and the car's trophies by `delta`, neither below 0, and says so in the reply.
void ChangeTrophies(UserData& profile, UserDataCar& car, int delta, RaceResultResponse& reply) {
    int trophies = std::max(0, profile.trophies + delta);
    reply.user.trophies = {trophies, trophies - profile.trophies};
    profile.trophies = trophies;
    int carTrophies = std::max(0, car.trophies + delta);
    reply.car.trophies = {carTrophies, carTrophies - car.trophies};
    car.trophies = carTrophies;
}

/// The league as a race reply carries it: the season, the points of this race and the new standing. Sent in
/// every reply, so that a client whose season has ended learns it and fetches its documents again.
RaceResultResponseLeagueData LeagueReply(const UserData& profile, int raceScore) {
    auto& league = profile.season.league;
    return {profile.season.season, raceScore, league.score, league.divisions};
}

/// Counts the race towards the day's missions; returns the chips of the missions it completes.
int CountMissions(UserData& profile, const Catalogue& catalogue, int64_t now, int carId, int position, int flips,
                  int kills, UserDataMissions& reply) {
    if (!profile.missions) profile.missions = std::make_shared<UserDataMissions>();
    int chips = 0;
    std::vector<UserDataMissionsCurrent> today;
    for (auto& mission : MissionsAt(catalogue, now)) {
        UserDataMissionsCurrent entry{mission.id, 0, false};
        for (auto& own : profile.missions->current)
            if (own.id == mission.id) entry = own;
        if (mission.carId <= 0 || mission.carId == carId) {
            if (mission.objective == "races") entry.current += 1;
            if (mission.objective == "victories") entry.current += position == 1;
            if (mission.objective == "flips") entry.current += flips;
            if (mission.objective == "kills") entry.current += kills;
        }
        // A mission is done at its target: counting on would only show "31/12" on the cards.
        entry.current = std::min(entry.current, mission.value);
        if (!entry.rescued && entry.current >= mission.value) {
            entry.rescued = true;
            chips += mission.rewardChips;
            reply.rescued.push_back(mission.id);
        }
        today.push_back(entry);
    }
    // Missions of days gone by have ended; the profile keeps the day's.
    profile.missions->current = today;
    reply.current = today;
    return chips;
}

/// Pays a race's chips into the gear pass: its position's chips as far as the bucket has room, and the
/// chips of completed missions in full.
void PayChips(UserData& profile, const Catalogue& catalogue, int64_t now, int position, int missionChips,
              RaceResultResponse& reply) {
    auto& pass = Pass(profile, catalogue, now);
    auto& bucket = *pass.bucket;
    DrainBucket(bucket, now);
    int earned = ServerLogicChips::RaceChipByPosition(position);
    int paid = std::clamp(bucket.settings.maxChips - bucket.chips, 0, earned);
    bucket.chips += paid;
    pass.chips += paid + missionChips;
    reply.user.chips = {earned > 0 && paid == 0, paid, missionChips, paid + missionChips};
}

} // namespace

void GameServer::AddRaceOperations() {
    Route("POST", "/races/start", Access::Token, [this](Call& call) {
        std::string mode = call.Text("gameMode", 16);
        if (mode != "trophy" && mode != "league") throw BadRequest("No such game mode");
        auto& tracks = catalogue.Rules().races;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        int unlock = catalogue.Settings().season.league.unlock.value_or(SettingsSeasonLeagueUnlock{}).trophies;
        if (mode == "league" && !profile.season.league.active && profile.trophies < unlock)
            throw Forbidden("The league opens at " + std::to_string(unlock) + " trophies");
        auto& car = OwnedCar(profile, profile.selectedCar);

        // Tracks take turns, so that a run of races visits each.
        int64_t next = call.db.execAndGet("SELECT coalesce(max(id), 0) + 1 FROM races").getInt64();
        auto& place = tracks[size_t(next % int64_t(tracks.size()))];
        SQLite::Statement insert(call.db, "INSERT INTO races(game_mode, scene, track, master, started_at) "
                                          "VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, mode);
        insert.bind(2, place.scene);
        insert.bind(3, place.track);
        insert.bind(4, call.account);
        insert.bind(5, call.now);
        insert.exec();
        int64_t id = call.db.getLastInsertRowid();
        AddPlayer(call.db, id, call.account, car.id);

        RaceInfoResponse reply;
        reply.race = std::make_shared<RaceData>(RaceData{int(id), place.scene, place.track, place.modifiers, true});
        reply.userCar = std::make_shared<UserDataCar>(car);
        reply.userCar->allItems.reset();
        return Reply(reply);
    });

    Route("POST", "/races/join", Access::Token, [](Call& call) {
        auto race = FindRace(call.db, call.Int("raceId"));
        if (race.cancelled) throw AlreadyDone("That race was cancelled");
        if (call.now - race.startedAt > kJoinWindow) throw AlreadyDone("That race has already started");
        if (Players(call.db, race.id) >= kMaxPlayers) throw AlreadyDone("That race is full");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& selected = OwnedCar(profile, profile.selectedCar);
        SQLite::Statement already(call.db, "SELECT 1 FROM race_players WHERE race_id = ? AND account_id = ?");
        already.bind(1, race.id);
        already.bind(2, call.account);
        if (already.executeStep()) throw AlreadyDone("The player is already in that race");
        AddPlayer(call.db, race.id, call.account, selected.id);
        UserDataCar reply = selected;
        reply.allItems.reset();
        return Reply(reply);
    });

    Route("POST", "/races/cancel", Access::Token, [](Call& call) {
        auto race = FindRace(call.db, call.Int("raceId"));
        if (race.master != call.account) throw Forbidden("Only the player who registered a race can cancel it");
        SQLite::Statement reported(call.db, "SELECT 1 FROM race_players WHERE race_id = ? AND reported = 1");
        reported.bind(1, race.id);
        if (reported.executeStep()) throw AlreadyDone("That race has results already");
        SQLite::Statement cancel(call.db, "UPDATE races SET cancelled = 1 WHERE id = ?");
        cancel.bind(1, race.id);
        cancel.exec();
        return Reply(ServerSuccess{});
    });

    Route("POST", "/races/disconnected", Access::Token, [this](Call& call) {
        DisconnectRequest body;
        std::string error;
        if (!ReadJson(call.Body(), body, error)) throw BadRequest("The body is not the expected JSON: " + error);
        auto race = FindRace(call.db, body.raceId);
        int carId = UnreportedCar(call, race.id);
        // Either way the race is over for this player: a later finish report cannot count it again.
        SQLite::Statement mark(call.db, "UPDATE race_players SET reported = 1 WHERE race_id = ? AND account_id = ?");
        mark.bind(1, race.id);
        mark.bind(2, call.account);
        mark.exec();

        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& car = OwnedCar(profile, carId);
        RaceResultResponse reply;
        reply.user.xp = {profile.xp, 0, profile.hasLevelReward};
        reply.user.trophies = {profile.trophies, 0};
        reply.car.trophies = {car.trophies, 0};
        // Giving up a trophy race costs trophies as finishing last of a full grid would; a league race and a
        // lost connection cost nothing, and the client does not apply the reply of the latter.
        if (body.loseTrophies && !race.cancelled && race.mode == "trophy") {
            int loss = std::min(0, ServerLogicChips::RaceRaceByPosition(kMaxPlayers, profile.trophies));
            ChangeTrophies(profile, car, loss, reply);
        }
        // The client takes the pass's chips and the league score from every result it applies.
        reply.user.battlePass = std::make_shared<UserDataSeasonBattlePass>(Pass(profile, catalogue, call.now));
        reply.user.league = LeagueReply(profile, 0);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/races/finished", Access::Token, [this](Call& call) {
        auto race = FindRace(call.db, call.Int("raceId"));
        int position = Bounded(call, "position", 1, kMaxPlayers);
        int time = Bounded(call, "time", 0, kLongestRace);
        int flips = Bounded(call, "flips", 0, 1000);
        int damage = Bounded(call, "damage", 0, 1'000'000);
        int kills = Bounded(call, "kills", 0, 100);
        int deaths = Bounded(call, "deaths", 0, 100);
        if (race.cancelled) throw AlreadyDone("That race was cancelled");
        // A race cannot end sooner than its shortest lap, nor report more time than has passed.
        if (time < kShortestRace || time > call.now - race.startedAt + 5'000)
            throw Refusal(409, 523, "That race time cannot be right");

        int carId = UnreportedCar(call, race.id);
        SQLite::Statement mark(call.db, "UPDATE race_players SET reported = 1, position = ?, time = ?, reported_at = ? "
                                        "WHERE race_id = ? AND account_id = ?");
        mark.bind(1, position);
        mark.bind(2, time);
        mark.bind(3, call.now);
        mark.bind(4, race.id);
        mark.bind(5, call.account);
        mark.exec();

        auto profile = Accounts::LoadProfile(call.db, call.account);
        int storedTrophies = profile.trophies;
        auto& car = OwnedCar(profile, carId);
        RaceResultResponse reply;

        if (race.mode == "league") {
            // League points move the score within the season's divisions; trophies stay as they are.
            auto& league = profile.season.league;
            auto& points = catalogue.Rules().season.leagueScores;
            int score = std::max(0, league.score + points[size_t(position - 1)]);
            int raceScore = score - league.score;
            if (!league.active) {
                league.active = true;
                // The client opens its league afresh; a season-end reward already taken goes with the old.
                if (league.lastSeason && (league.lastSeason->rescuedReward || league.lastSeason->division == 0))
                    league.lastSeason.reset();
            }
            league.score = score;
            league.divisions = Divisions(catalogue, score);
            reply.user.league = LeagueReply(profile, raceScore);
            reply.user.trophies = {profile.trophies, 0};
            reply.car.trophies = {car.trophies, 0};
        } else {
            ChangeTrophies(profile, car, ServerLogicCarProgress::RaceTrophies(position), reply);
            reply.user.league = LeagueReply(profile, 0);

            // The trophy record climbs the road; a new rank leaves its reward waiting.
            auto& road = TrophyRoad(profile);
            road.maxTrophies = std::max(road.maxTrophies, profile.trophies);
            int rank = ServerLogicPlayerProgress::PlayerRank(road.maxTrophies);
            if (rank > road.rank) {
                road.rank = rank;
                road.canRescue = true;
            }
            road.rankMax = road.rank >= int(ServerLogicPlayerProgress::RANKS.size());
            reply.user.rewards.emplace();
            reply.user.rewards->trophyRoad = std::make_shared<UserDataRewardsTrophyRoad>(road);
        }

        reply.user.missions = std::make_shared<UserDataMissions>();
        int missionChips =
            CountMissions(profile, catalogue, call.now, carId, position, flips, kills, *reply.user.missions);
        PayChips(profile, catalogue, call.now, position, missionChips, reply);
        reply.user.battlePass = std::make_shared<UserDataSeasonBattlePass>(*profile.season.battlePass);

        int experience = std::max(0, ServerLogicPlayerProgress::RaceExperience(position));
        bool levelUp = ServerLogicPlayerProgress::PlayerLevel(profile.xp + experience) >
                       ServerLogicPlayerProgress::PlayerLevel(profile.xp);
        profile.xp += experience;
        // The client takes this flag as the waiting level reward, so an earlier one still waiting stays.
        profile.hasLevelReward = profile.hasLevelReward || levelUp;
        reply.user.xp = {profile.xp, experience, profile.hasLevelReward};

        auto& s = profile.statistics;
        s.races += 1;
        s.victories += position == 1;
        s.podiums += position <= 3;
        s.flips += flips;
        s.damage += damage;
        s.kills += kills;
        s.deaths += deaths;

        // The best time of each track, as "scene-track".
        std::string place = race.scene + "-" + race.track;
        auto& times = profile.ranking.raceTiming;
        if (!times) times.emplace();
        auto best = std::find_if(times->begin(), times->end(), [&](auto& t) { return t.scene == place; });
        if (best == times->end())
            times->push_back({time, carId, place});
        else if (time < best->time)
            *best = {time, carId, place};
        // The places count the stored rows, where the player still stands at the trophies they had before.
        int self = storedTrophies > profile.trophies ? 1 : 0;
        profile.ranking.globalPosition = int(TrophyPosition(call.db, profile, false)) - self;
        profile.ranking.localPosition = profile.region.empty() ? 0 : int(TrophyPosition(call.db, profile, true)) - self;
        reply.user.ranking = profile.ranking;

        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    // The doubled chips of a reported race, after the advert on its result screen: once per race.
    Route("POST", "/races/chips", Access::Token, [this](Call& call) {
        auto race = FindRace(call.db, call.Int("raceId"));
        SQLite::Statement entry(call.db, "SELECT reported_at, chips_doubled FROM race_players "
                                         "WHERE race_id = ? AND account_id = ? AND position IS NOT NULL");
        entry.bind(1, race.id);
        entry.bind(2, call.account);
        if (!entry.executeStep()) throw Forbidden("The player has no finished result in that race");
        if (entry.getColumn(1).getInt() != 0) throw AlreadyDone("The chips of that race were already doubled");
        if (call.now - entry.getColumn(0).getInt64() > kDoubleChipsWindow)
            throw AlreadyDone("The offer to double that race's chips has ended");
        SQLite::Statement mark(call.db,
                               "UPDATE race_players SET chips_doubled = 1 WHERE race_id = ? AND account_id = ?");
        mark.bind(1, race.id);
        mark.bind(2, call.account);
        mark.exec();
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& pass = Pass(profile, catalogue, call.now);
        pass.chips += catalogue.Settings().chestsChip.chipsDouble;
        UserDataSeasonBattlePass reply = pass;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });
}

} // namespace gf::server

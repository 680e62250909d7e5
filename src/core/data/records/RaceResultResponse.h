#pragma once
// The reply of a finished (or abandoned) competitive race. Members that only some races carry are optional:
// a trophy race sends no league, and a result without race timing must leave the profile's ranking alone.

#include "core/data/records/UserDataMissions.h"
#include "core/data/records/UserDataRanking.h"
#include "core/data/records/UserDataRewards.h"
#include "core/data/records/UserDataSeason.h"
#include "engine/content/Fields.h"

#include <memory>
#include <optional>

namespace gf {

struct RaceResultResponseXpData {
    /// The new experience total.
    int current = 0;
    /// Gained in this race.
    int total = 0;
    bool newLevel = false;
    FIELDS(current, total, newLevel)
};

struct RaceResultResponseTrophiesData {
    /// The new trophy total.
    int current = 0;
    /// Won or lost in this race.
    int total = 0;
    FIELDS(current, total)
};

struct RaceResultResponseLeagueData {
    /// 0 for none.
    int season = 0;
    /// League points of this race.
    int raceScore = 0;
    /// The new league score.
    int score = 0;
    std::shared_ptr<UserDataSeasonLeagueDivisions> divisions;
    FIELDS(season, raceScore, score, divisions)
};

struct RaceResultResponseUserChipsData {
    /// The chip bucket is full: no race chips were paid.
    bool exhausted = false;
    /// Chips for the finishing position.
    int position = 0;
    /// Chips from completed missions.
    int missions = 0;
    /// Carried, not used.
    int total = 0;
    FIELDS(exhausted, position, missions, total)
};

struct RaceResultResponseUser {
    RaceResultResponseXpData xp;
    RaceResultResponseTrophiesData trophies;
    std::optional<RaceResultResponseLeagueData> league;
    RaceResultResponseUserChipsData chips;
    std::shared_ptr<UserDataSeasonBattlePass> battlePass;
    std::optional<UserDataRanking> ranking;
    /// `rescued` lists the missions whose chips this race collected.
    std::shared_ptr<UserDataMissions> missions;
    std::optional<UserDataRewards> rewards;
    FIELDS(xp, trophies, league, chips, battlePass, ranking, missions, rewards)
};

struct RaceResultResponseCar {
    RaceResultResponseTrophiesData trophies;
    FIELDS(trophies)
};

struct RaceResultResponse {
    RaceResultResponseUser user;
    RaceResultResponseCar car;
    FIELDS(user, car)

    /// The league season the race counted for; 0 when none (absent league or season).
    int LeagueSeason() const { return user.league ? user.league->season : 0; }
    /// The new ranking, only when it carries race timing; otherwise the profile keeps its own.
    const UserDataRanking* RankingWithRaceTiming() const {
        return user.ranking && user.ranking->raceTiming ? &*user.ranking : nullptr;
    }
    /// The new trophy-road state, when the reply has one.
    std::shared_ptr<UserDataRewardsTrophyRoad> TrophyRoad() const {
        return user.rewards ? user.rewards->trophyRoad : nullptr;
    }
};

} // namespace gf

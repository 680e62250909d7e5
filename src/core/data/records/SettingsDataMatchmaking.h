#pragma once
// Matchmaking tuning: how rooms are searched for and how long a room waits for players.

#include "engine/content/Fields.h"

#include <vector>

namespace gf {

/// Ping limits in milliseconds, pause in seconds.
struct SettingsDataMatchmakingSearchPing {
    int maxPing = 0;
    /// The limit of the first attempts.
    int maxToCreate = 0;
    /// Raise of the limit per retry.
    int incresePerTime = 0;
    int secondsToRetry = 0;
    FIELDS(maxPing, maxToCreate, incresePerTime, secondsToRetry)
};

struct SettingsDataMatchmakingSearchAttempt {
    /// Widening of the room filter.
    float multiplier = 0;
    int tries = 0;
    /// Seconds between tries.
    int interval = 0;
    FIELDS(multiplier, tries, interval)
};

struct SettingsDataMatchmakingSearch {
    int eloBase = 0;
    float eloMultiplier = 0;
    SettingsDataMatchmakingSearchPing ping;
    std::vector<SettingsDataMatchmakingSearchAttempt> attempts;
    FIELDS(eloBase, eloMultiplier, ping, attempts)
};

struct SettingsDataMatchmakingRangeInt {
    int min = 0;
    int max = 0;
    FIELDS(min, max)
};

struct SettingsDataMatchmakingRangeFloat {
    float min = 0;
    float max = 0;
    FIELDS(min, max)
};

struct SettingsDataMatchmakingRoomIncompletePing {
    /// Milliseconds.
    SettingsDataMatchmakingRangeInt value;
    /// Share by which the wait is cut at those pings.
    SettingsDataMatchmakingRangeFloat multiplierLess;
    FIELDS(value, multiplierLess)
};

/// How long a partly filled room waits.
struct SettingsDataMatchmakingRoomIncomplete {
    /// Rating at which the longest wait applies.
    int maxElo = 0;
    /// Seconds at the lowest and the highest rating.
    SettingsDataMatchmakingRangeFloat maxTime;
    SettingsDataMatchmakingRoomIncompletePing ping;
    FIELDS(maxElo, maxTime, ping)
};

struct SettingsDataMatchmakingRoomComplete {
    /// Seconds a full room may take to connect every player.
    float raceConnectingMaxTime = 0;
    FIELDS(raceConnectingMaxTime)
};

struct SettingsDataMatchmakingRoom {
    bool bot = false;
    SettingsDataMatchmakingRoomIncomplete incomplete;
    SettingsDataMatchmakingRoomComplete complete;
    FIELDS(bot, incomplete, complete)
};

struct SettingsDataMatchmaking {
    SettingsDataMatchmakingSearch search;
    SettingsDataMatchmakingRoom room;
    FIELDS(search, room)
};

} // namespace gf

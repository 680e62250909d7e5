#pragma once
// Seasons follow the clock: each lasts the catalogue's days and the next begins as it ends. A profile joins
// the running season the first time an operation of its account runs in it; the season it leaves keeps its
// league division and its gear pass's unclaimed rewards waiting for the season-end pop-ups.

#include "core/data/records/SettingsDataMission.h"
#include "core/data/records/SettingsSeason.h"
#include "core/data/records/UserData.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gf::server {

class Catalogue;

/// The season of a moment (Unix milliseconds): its number from 1 and its ends.
struct SeasonSpan {
    int number = 1;
    int64_t start = 0;
    int64_t end = 0;
};
SeasonSpan SeasonAt(const Catalogue& catalogue, int64_t now);

/// The settings' season of that moment, its number and end filled in.
SettingsSeason SeasonSettingsAt(const Catalogue& catalogue, int64_t now);

/// The day's missions: ids are day × 10 + slot + 1, so that each mission of each day has its own.
std::vector<SettingsDataMission> MissionsAt(const Catalogue& catalogue, int64_t now);

/// Gives the profile the running season's fresh league and gear pass; returns the rewards of the pass it
/// leaves that were reached and not claimed.
std::vector<RewardItem> StartSeason(UserData& profile, const Catalogue& catalogue, int64_t now);

/// Brings a stored profile to the running season; reads one value when it is already there.
void BringToSeason(SQLite::Database& db, const Catalogue& catalogue, const std::string& accountId, int64_t now);

/// The unclaimed pass rewards a finished season left the account, taken out of storage.
std::vector<RewardItem> TakeLeftovers(SQLite::Database& db, const std::string& accountId);

/// Drains the race-chip bucket by the whole intervals passed since its last drain, as the client does.
void DrainBucket(UserDataSeasonBattlePassBucket& bucket, int64_t now);

/// The profile's pass; a profile from before seasons gets the running one.
UserDataSeasonBattlePass& Pass(UserData& profile, const Catalogue& catalogue, int64_t now);

/// The league's divisions with the scores always filled in, and the division of the current score.
std::shared_ptr<UserDataSeasonLeagueDivisions> Divisions(const Catalogue& catalogue, int score);

} // namespace gf::server

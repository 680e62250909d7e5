/*
 * Works out from the clock and the catalogue which season and daily missions run, and moves
 * profiles from one season to the next. Nothing is scheduled: BringToSeason compares the account's
 * stored season with SeasonAt and, when they differ, loads the profile, lets StartSeason rewrite
 * its league and pass, and saves it. Rewards reached but not claimed wait as JSON in
 * pass_leftovers, and TakeLeftovers deletes them as it reads. Pass and DrainBucket change only the
 * object in memory, so saving is left to their callers.
 */
#include "server/Season.h"

#include "core/data/formulas/ServerLogicRaceBattlePass.h"
#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Json.h"
#include "server/Accounts.h"
#include "server/Catalogue.h"

#include <algorithm>
#include <cmath>

namespace gf::server {

namespace {

constexpr int64_t kDay = 86'400'000;

/// Pass rewards kept in storage between seasons.
struct Leftovers {
    std::vector<RewardItem> items;
    FIELDS(items)
};

int64_t FirstStart(const Catalogue& catalogue) {
    auto date = DateUtilities::ParseDate(catalogue.Rules().season.firstStart);
    // A date that cannot be parsed gives 0, so seasons are then counted from the Unix epoch.
    return date ? DateUtilities::ConvertToTimestamp(*date) : 0;
}

} // namespace

SeasonSpan SeasonAt(const Catalogue& catalogue, int64_t now) {
    int64_t first = FirstStart(catalogue);
    // At least one day, so that the division below never has a zero divisor.
    int64_t length = int64_t(std::max(1, catalogue.Rules().season.days)) * kDay;
    // Before the first season began, the first season runs.
    int64_t index = now < first ? 0 : (now - first) / length;
    // With 30-day seasons, 65 days after the first start index is 2: season 3, from day 60 to day
    // 90. The end itself already belongs to the next season.
    return {int(index + 1), first + index * length, first + (index + 1) * length};
}

SettingsSeason SeasonSettingsAt(const Catalogue& catalogue, int64_t now) {
    SettingsSeason season = catalogue.Settings().season;
    auto span = SeasonAt(catalogue, now);
    season.season = span.number;
    season.finishedAt = FormatTime(span.end);
    return season;
}

std::vector<SettingsDataMission> MissionsAt(const Catalogue& catalogue, int64_t now) {
    auto& rules = catalogue.Rules().missions;
    std::vector<SettingsDataMission> missions;
    if (rules.pool.empty()) return missions;
    int64_t day = now / kDay;
    for (int slot = 0; slot < rules.count; ++slot) {
        // Each day goes on in the pool where the day before stopped: with 5 missions and 3 a day,
        // day 0 takes entries 0, 1, 2 and day 1 takes 3, 4, 0.
        SettingsDataMission mission = rules.pool[size_t((day * rules.count + slot) % int64_t(rules.pool.size()))];
        // The factor leaves room for ten slots before ids run into the next day's.
        mission.id = int(day * 10 + slot + 1);
        mission.startedAt = FormatTime(day * kDay);
        mission.finishedAt = FormatTime((day + 1) * kDay);
        missions.push_back(std::move(mission));
    }
    return missions;
}

std::shared_ptr<UserDataSeasonLeagueDivisions> Divisions(const Catalogue& catalogue, int score) {
    auto divisions = std::make_shared<UserDataSeasonLeagueDivisions>();
    divisions->scores = catalogue.Rules().season.divisionScores;
    divisions->userDivision = divisions->DivisionOf(score);
    return divisions;
}

std::vector<RewardItem> StartSeason(UserData& profile, const Catalogue& catalogue, int64_t now) {
    auto& settings = catalogue.Settings().season;
    // A reference into the profile: whatever is needed from the old season must be read before the
    // assignments at the end overwrite it.
    auto& old = profile.season;
    std::vector<RewardItem> leftovers;

    UserDataSeasonLeague league;
    league.divisions = Divisions(catalogue, 0);
    if (old.season != 0 && old.league.active) {
        // Without stored divisions the result is 0, which the league claim refuses.
        int division = old.league.divisions ? old.league.divisions->DivisionOf(old.league.score) : 0;
        league.lastSeason = UserDataSeasonLeagueLastSeason{division, old.league.score, false};
    }

    auto pass = std::make_shared<UserDataSeasonBattlePass>();
    pass->bucket = std::make_shared<UserDataSeasonBattlePassBucket>();
    pass->bucket->lastReset = FormatTime(now);
    pass->bucket->settings = {settings.battlePass.bucket.maxChips, settings.battlePass.bucket.intervalChips,
                              settings.battlePass.bucket.intervalMinutes};
    pass->levelSettings = {settings.battlePass.level.levelBase, settings.battlePass.level.extraPerLevel};
    if (old.season != 0 && old.battlePass && old.battlePass->chips > 0) {
        auto& was = *old.battlePass;
        pass->lastSeason = UserDataSeasonBattlePassLastSeason{was.chips, false};
        // The tracks are this catalogue's; a season's rewards do not change while it runs.
        int level = ServerLogicRaceBattlePass::CalculateLevel(was.levelSettings, was.chips);
        auto& free = settings.battlePass.rewards.free;
        auto& paid = settings.battlePass.rewards.paid;
        // The claimed count is also the index of the next reward: at level 7 with 3 claimed on a
        // track of 5, entries 3 and 4 are left over.
        for (int i = was.rewards.free; i < std::min(level, int(free.size())); ++i) leftovers.push_back(free[size_t(i)]);
        if (was.subscribed)
            for (int i = was.rewards.paid; i < std::min(level, int(paid.size())); ++i)
                leftovers.push_back(paid[size_t(i)]);
    }
    // A season-end reward not yet taken survives a season the player sat out.
    if (!league.lastSeason && old.league.lastSeason && !old.league.lastSeason->rescuedReward)
        league.lastSeason = old.league.lastSeason;
    // A record made by the season just left takes precedence over an older one.
    if (!pass->lastSeason && old.battlePass && old.battlePass->lastSeason && !old.battlePass->lastSeason->rescuedReward)
        pass->lastSeason = old.battlePass->lastSeason;
    old.season = SeasonAt(catalogue, now).number;
    old.league = std::move(league);
    old.battlePass = std::move(pass);
    return leftovers;
}

namespace {

// An account without a row counts as up to date, so BringToSeason does not try to load its
// profile.
bool InRunningSeason(SQLite::Database& db, const Catalogue& catalogue, const std::string& accountId, int64_t now) {
    SQLite::Statement find(db, "SELECT season FROM accounts WHERE id = ?");
    find.bind(1, accountId);
    return !find.executeStep() || find.getColumn(0).getInt() == SeasonAt(catalogue, now).number;
}

} // namespace

void BringToSeason(SQLite::Database& db, const Catalogue& catalogue, const std::string& accountId, int64_t now) {
    if (InRunningSeason(db, catalogue, accountId, now)) return;
    auto profile = Accounts::LoadProfile(db, accountId);
    // This deletes the stored row, so the merged list has to be written back below, under the same
    // transaction as the profile.
    Leftovers kept{TakeLeftovers(db, accountId)};
    auto left = StartSeason(profile, catalogue, now);
    // Rewards not collected by the end of a season wait for the season-end claim, with any still waiting.
    kept.items.insert(kept.items.end(), left.begin(), left.end());
    if (!kept.items.empty()) {
        SQLite::Statement keep(db, "INSERT OR REPLACE INTO pass_leftovers(account_id, rewards) VALUES (?, ?)");
        keep.bind(1, accountId);
        keep.bind(2, WriteJson(kept));
        keep.exec();
    }
    Accounts::SaveProfile(db, accountId, profile);
}

std::vector<RewardItem> TakeLeftovers(SQLite::Database& db, const std::string& accountId) {
    SQLite::Statement find(db, "SELECT rewards FROM pass_leftovers WHERE account_id = ?");
    find.bind(1, accountId);
    Leftovers kept;
    if (!find.executeStep()) return {};
    std::string error;
    // Throws before the delete, so a row that cannot be read stays in storage.
    if (!ReadJson(find.getColumn(0).getString(), kept, error))
        throw std::runtime_error("stored pass rewards: " + error);
    SQLite::Statement drop(db, "DELETE FROM pass_leftovers WHERE account_id = ?");
    drop.bind(1, accountId);
    drop.exec();
    return kept.items;
}

void DrainBucket(UserDataSeasonBattlePassBucket& bucket, int64_t now) {
    int interval = bucket.settings.intervalMinutes;
    auto last = DateUtilities::ParseDate(bucket.lastReset);
    // Without a usable interval or date there is nothing to count from: the clock restarts at now
    // and the chips stay.
    if (interval <= 0 || !last) {
        bucket.lastReset = FormatTime(now);
        return;
    }
    int64_t lastMs = DateUtilities::ConvertToTimestamp(*last);
    // The rounding below can put lastReset up to a minute ahead of the clock; until that moment
    // nothing drains.
    if (now < lastMs) return;
    double minutes = double(now - lastMs) / 60'000.0;
    // The same rule as the client's chips panel, so both drain the same intervals.
    auto n = int64_t(std::floor((minutes + 1) / interval));
    // With 30-minute intervals of 10 chips and 65 minutes passed, n is floor(66 / 30) = 2, so 20
    // chips go.
    bucket.chips = int(std::max<int64_t>(0, bucket.chips - n * bucket.settings.intervalChips));
    // Moves by whole intervals rather than to now, so the 5 minutes left over in that example
    // count towards the next drain.
    bucket.lastReset = FormatTime(lastMs + n * interval * 60'000);
}

// The reference points into the profile's own pass; a later StartSeason replaces that object, so
// it must be fetched again afterwards.
UserDataSeasonBattlePass& Pass(UserData& profile, const Catalogue& catalogue, int64_t now) {
    if (!profile.season.battlePass || !profile.season.league.divisions) StartSeason(profile, catalogue, now);
    if (!profile.season.battlePass->bucket) {
        profile.season.battlePass->bucket = std::make_shared<UserDataSeasonBattlePassBucket>();
        profile.season.battlePass->bucket->lastReset = FormatTime(now);
    }
    return *profile.season.battlePass;
}

} // namespace gf::server

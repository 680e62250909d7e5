// Competitive and story results, held until the menus have shown them, and the gear-pass chip bucket.
#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"

#include <algorithm>
#include <cmath>

namespace gf {

using Origin = DataCurrencyController::Origin;

// Splits a result in two. Experience, ranking, bucket and road go into the profile at once, while
// chips and the new trophies or league score wait in raceDataToUpdate until UpdateDataFromRace.
// Until then the profile still shows the old totals.
void DataController::UpdateRaceResult(CompetitiveType type, const RaceResultResponse* raceResult) {
    if (!raceResult || !user) return;
    auto& result = raceResult->user;
    user->xp = result.xp.current;
    // A result without race timing carries no ranking: the profile keeps its own.
    if (auto* ranking = raceResult->RankingWithRaceTiming()) user->ranking = *ranking;
    user->hasLevelReward = result.xp.newLevel;
    if (user->season.battlePass && result.battlePass) user->season.battlePass->bucket = result.battlePass->bucket;
    // Replaces any result still being held, so UpdateDataFromRace should run before the next
    // result arrives.
    raceDataToUpdate = RaceDataToUpdate{.chips = result.battlePass ? result.battlePass->chips : 0};
    raceType = type;

    if (type == CompetitiveType::League) {
        auto divisions = result.league ? result.league->divisions : nullptr;
        auto& league = user->season.league;
        if (league.active) {
            // A result without league data keeps the profile's divisions.
            if (result.league) league.divisions = divisions;
        } else if (divisions && !divisions->scores.empty()) {
            // Joins the league locally on the first result that brings scored divisions. The score
            // starts at 0 here, and the real one follows from the held data.
            league = UserDataSeasonLeague{.active = true, .score = 0, .divisions = divisions, .lastSeason = {}};
        }
        raceDataToUpdate->leagueScore = result.league ? result.league->score : 0;
    } else {
        if (auto* car = FindCar(user->selectedCar)) car->trophies = raceResult->car.trophies.current;
        raceDataToUpdate->trophies = result.trophies.current;
        // The record only rises: 120 with a new total of 135 becomes 135, with 110 it stays 120. A
        // road sent by the server then replaces the whole object, so this matters when none came.
        if (auto& own = user->rewards.trophyRoad)
            own->maxTrophies = std::max(own->maxTrophies, raceDataToUpdate->trophies);
        if (auto road = raceResult->TrophyRoad()) user->rewards.trophyRoad = road;
    }
    UpdatePlayer();
}

// Overwrites the held chips rather than adding to them, and does nothing when no result is held.
void DataController::AddRaceUserChips(int chips) {
    if (raceDataToUpdate) raceDataToUpdate->chips = chips;
}

// Moves the held totals into the profile. They are totals, so they are assigned, not added.
// raceType decides between trophies and league score, and the reset makes a second call do
// nothing.
void DataController::UpdateDataFromRace() {
    if (!raceDataToUpdate || !user) return;
    if (user->season.battlePass) user->season.battlePass->chips = raceDataToUpdate->chips;
    if (raceType == CompetitiveType::Trophy)
        user->trophies = raceDataToUpdate->trophies;
    else
        user->season.league.score = raceDataToUpdate->leagueScore;
    raceDataToUpdate.reset();
}

// A first place counts as both a victory and a podium. A position of 0 or below counts as a race
// only.
void DataController::UpdateRaceUserStatistics(int position, const RaceCarStatistics& carStatistiscs) {
    if (!user) return;
    auto& s = user->statistics;
    s.races += 1;
    if (position == 1) s.victories += 1;
    if (position >= 1 && position <= 3) s.podiums += 1;
    s.flips += carStatistiscs.flips;
    s.damage += carStatistiscs.damage;
    s.kills += carStatistiscs.kills;
    s.deaths += carStatistiscs.deaths;
}

// Stores a story result in the profile and keeps it in storyRaceResult, whose rewards are paid
// later by UpdateDataFromStoryRace. Chapter and stage numbers start at 1, and each is checked
// before it is used as an index.
void DataController::UpdateStoryRaceVictoryResult(std::shared_ptr<StoryRaceResult> raceResult) {
    if (!raceResult || !user) return;
    int c = raceResult->chapter;
    int s = raceResult->stage;
    auto& chapters = user->story.chapters;
    user->story.gas = raceResult->gas;
    user->xp = raceResult->user.xp.current;
    user->hasLevelReward = raceResult->user.xp.newLevel;
    storyRaceResult = raceResult;
    if (c < 1 || static_cast<std::size_t>(c) > chapters.size()) return;
    chapters[c - 1].stars = raceResult->stars;

    const SettingsDataStoryChapterStage* stage = nullptr;
    if (settings && static_cast<std::size_t>(c) <= settings->story.chapters.size()) {
        auto& stages = settings->story.chapters[c - 1].stages;
        if (s >= 1 && static_cast<std::size_t>(s) <= stages.size()) stage = &stages[s - 1];
    }
    if (!stage) return;

    if (stage->final) {
        // The next chapter opens only if the settings have one and the profile doesn't. Finishing
        // chapter 2 of 3 with two chapters stored adds chapter 3; finishing it again adds nothing.
        if (static_cast<std::size_t>(c) < settings->story.chapters.size() &&
            chapters.size() < static_cast<std::size_t>(c) + 1) {
            chapters.push_back(UserDataStoryChapter{.chapter = c + 1,
                                                    .stars = 0,
                                                    .completed = false,
                                                    .chestsOpened = {false, false, false},
                                                    .stages = {},
                                                    .currentStage = 1});
        }
        // Indexed afresh because the push_back above may have moved the chapters; a reference
        // taken earlier could be invalid by now.
        chapters[c - 1].completed = raceResult->completed;
        return;
    }
    auto& chapter = chapters[c - 1];
    // Only a stage reached for the first time moves currentStage on. With 2 stages stored, stage 3
    // grows the list to 3 and adds one, while a replay of stage 2 changes neither.
    if (chapter.stages.size() < static_cast<std::size_t>(s)) {
        chapter.stages.resize(s);
        chapter.currentStage += 1;
    }
    auto& record = chapter.stages[s - 1];
    // The earlier objectives are saved before the record is overwritten on the next line. A stage
    // with no record counts as having two objectives unmet.
    storyRaceObjectives = record && !record->objectives.empty() ? record->objectives : std::vector<bool>{false, false};
    record = raceResult->stageData;
}

// Adds to the held result, not to the balance, so it has to come before UpdateDataFromStoryRace:
// 50 held plus 50 here pays out 100.
void DataController::UpdateStoryDoubleReward(const StoryRaceDoubleRewardResult& reply) {
    if (storyRaceResult) storyRaceResult->rewards.silver += reply.silver;
}

void DataController::UpdateStoryRaceGas(std::shared_ptr<UserDataStoryGas> raceResultGas) {
    if (raceResultGas && user) user->story.gas = std::move(raceResultGas);
}

// Pays the held silver and unlocks the weapon and car, then drops the result so that it cannot be
// paid twice.
void DataController::UpdateDataFromStoryRace() {
    if (!storyRaceResult || !user) return;
    auto& rewards = storyRaceResult->rewards;
    DataCurrencyController::UpdateSilver(*user, rewards.silver, Origin::StoryRace);
    // 0 is "none": a stage that unlocks nothing adds nothing.
    auto addOnce = [](std::vector<int>& list, int id) {
        if (id > 0 && std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
    };
    addOnce(user->weaponsUnlocked, rewards.weaponId);
    addOnce(user->carsUnlocked, rewards.carId);
    storyRaceResult = nullptr;
}

void DataController::UpdateBucket() {
    UpdateBucket(DateUtilities::Now());
}

// Drains the chip bucket by whole intervals since its last reset. A missing or unreadable date, a
// date in the future or an interval of 0 or less leaves it alone; the last would also divide by
// zero.
void DataController::UpdateBucket(DateTime now) {
    if (!user || !user->season.battlePass || !user->season.battlePass->bucket) return;
    auto& bucket = *user->season.battlePass->bucket;
    int interval = bucket.settings.intervalMinutes;
    auto last = DateUtilities::ParseDate(bucket.lastReset);
    if (interval <= 0 || !last || now < *last) return;
    double minutes = std::chrono::duration<double, std::ratio<60>>(now - *last).count();
    // The added minute drains an interval that ends within the next minute.
    auto n = static_cast<int64_t>(std::floor((minutes + 1) / interval));
    // With an interval of 60, 119 minutes give (119 + 1) / 60 = 2 intervals. At 30 chips each, 100
    // chips fall to 40. The count never goes below 0.
    bucket.chips = static_cast<int>(std::max<int64_t>(0, bucket.chips - n * bucket.settings.intervalChips));
    // The reset moves by whole intervals, not to now, so a part-used interval carries over. When
    // the added minute counted, it lands just ahead of now, and the check above then stops a
    // second drain.
    bucket.lastReset = DateUtilities::FormatDate(*last + std::chrono::minutes(n * interval));
}

} // namespace gf

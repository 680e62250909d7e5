// Story races and gas. The profile holds only when the tank is full again; the amount follows from the
// clock. A story race costs its stage's gas when it is reported, so each report is paid for; a victory moves
// the chapter on as the client's own copy does, and its stars and chests count once.

#include "core/data/formulas/ServerLogicPlayerProgress.h"
#include "core/data/records/StoryRaceResult.h"
#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Json.h"
#include "server/GameServer.h"
#include "server/Profile.h"
#include "server/Rewards.h"

#include <algorithm>
#include <cmath>

namespace gf::server {

namespace {

/// Refills a player may take a day, each after an advert.
constexpr int kGasRefillsPerDay = 5;

/// The tank at a moment: when it is full again, and the whole units still to regain.
struct Tank {
    int64_t fullAt = 0;
    int missing = 0;
    int64_t unit = 0;
};

Tank ReadTank(UserData& profile, const SettingsDataStoryGas& tank, int64_t now) {
    auto& gas = profile.story.gas;
    if (!gas) gas = std::make_shared<UserDataStoryGas>(UserDataStoryGas{0, FormatTime(now)});
    auto full = DateUtilities::ParseDate(gas->completeAt);
    Tank t;
    t.unit = int64_t(std::max(1, tank.minutesToGain)) * 60'000;
    // A tank is never emptier than empty.
    t.fullAt = std::clamp(full ? DateUtilities::ConvertToTimestamp(*full) : now, now, now + tank.max * t.unit);
    // Whole units still to regain, as the gas panel counts them.
    t.missing = int(std::min<int64_t>(tank.max, (t.fullAt - now + t.unit - 1) / t.unit));
    return t;
}

/// Writes the tank back after `change` units were taken (positive) or given (negative).
UserDataStoryGas WriteTank(UserData& profile, Tank t, int change, int64_t now) {
    int64_t fullAt = t.fullAt + int64_t(change) * t.unit;
    profile.story.gas->consumed = std::max(0, t.missing + change);
    profile.story.gas->completeAt = FormatTime(std::max(fullAt, now));
    return *profile.story.gas;
}

/// Takes one of the day's `allowed` grants of a kind; refuses when all were taken.
void TakeDaily(Call& call, const std::string& kind, int allowed) {
    int64_t today = call.now / 86'400'000;
    for (int n = 0; n < allowed; ++n)
        if (ClaimOnce(call.db, call.account, kind + ":" + std::to_string(today) + ":" + std::to_string(n), call.now))
            return;
    throw AlreadyDone("Every grant of that kind was taken today");
}

/// The body of "story/race/victory".
struct VictoryRequest {
    int chapter = 0;
    int stage = 0;
    std::vector<bool> objectives;
    FIELDS(chapter, stage, objectives)
};

/// A stage the player has reached, with its settings and the player's chapter.
struct Reached {
    const SettingsDataStoryChapterStage* stage = nullptr;
    const SettingsDataStoryChapter* chapterSettings = nullptr;
    UserDataStoryChapter* chapter = nullptr;
};

Reached Reach(UserData& profile, const SettingsDataStory& story, int chapter, int stage) {
    if (chapter < 1 || chapter > int(story.chapters.size())) throw NotFound("There is no such chapter");
    auto& settings = story.chapters[size_t(chapter - 1)];
    if (stage < 1 || stage > int(settings.stages.size())) throw NotFound("There is no such stage");
    if (int(profile.story.chapters.size()) < chapter) throw Forbidden("That chapter is still locked");
    auto& own = profile.story.chapters[size_t(chapter - 1)];
    if (stage > own.currentStage) throw Forbidden("That stage is still locked");
    return {&settings.stages[size_t(stage - 1)], &settings, &own};
}

/// Pays a stage's gas; refuses when the tank holds less.
UserDataStoryGas SpendGas(UserData& profile, const SettingsDataStoryGas& settings, int cost, int64_t now) {
    auto tank = ReadTank(profile, settings, now);
    if (settings.max - tank.missing < cost) throw NotEnough("Not enough gas");
    return WriteTank(profile, tank, cost, now);
}

/// A chapter's stars: one for each stage beaten and one for each objective met, the final stage's with the
/// chapter.
int Stars(const UserDataStoryChapter& chapter) {
    int stars = chapter.completed ? 1 : 0;
    for (auto& stage : chapter.stages)
        if (stage)
            stars += int(stage->completed) + int(std::count(stage->objectives.begin(), stage->objectives.end(), true));
    return stars;
}

} // namespace

void GameServer::AddStoryOperations() {
    Route("POST", "/story/gas/add", Access::Token, [this](Call& call) {
        auto& settings = catalogue.Settings().story.gas;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto tank = ReadTank(profile, settings, call.now);
        if (tank.missing == 0) throw AlreadyDone("The tank is full");
        TakeDaily(call, "gas", kGasRefillsPerDay);
        auto reply = WriteTank(profile, tank, -std::min(settings.addBonus, tank.missing), call.now);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    // Gas to race a stage again at once, after an advert: the stage's cost, as far as the tank has room.
    Route("POST", "/story/gas/bonus", Access::Token, [this](Call& call) {
        int chapter = call.Int("chapter"), stage = call.Int("stage");
        auto& story = catalogue.Settings().story;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto reached = Reach(profile, story, chapter, stage);
        auto tank = ReadTank(profile, story.gas, call.now);
        if (tank.missing == 0) throw AlreadyDone("The tank is full");
        TakeDaily(call, "gas-bonus", catalogue.Rules().story.gasBonusesPerDay);
        auto reply = WriteTank(profile, tank, -std::min(reached.stage->gasCost, tank.missing), call.now);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    Route("POST", "/story/race/victory", Access::Token, [this](Call& call) {
        VictoryRequest body;
        std::string error;
        if (!ReadJson(call.Body(), body, error)) throw BadRequest("The body is not the expected JSON: " + error);
        if (body.objectives.size() != 2) throw BadRequest("A victory names two objectives");
        auto& story = catalogue.Settings().story;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto reached = Reach(profile, story, body.chapter, body.stage);
        auto& stage = *reached.stage;
        auto& chapter = *reached.chapter;

        StoryRaceResult reply;
        reply.chapter = body.chapter;
        reply.stage = body.stage;
        reply.gas = std::make_shared<UserDataStoryGas>(SpendGas(profile, story.gas, stage.gasCost, call.now));

        if (stage.final) {
            // The boss beaten: the chapter is completed and the next one opens. Its record is the chapter's.
            reply.firstTime = !chapter.completed;
            chapter.completed = true;
            reply.stageData = std::make_shared<UserDataStoryStage>(UserDataStoryStage{true, {}});
            if (body.chapter < int(story.chapters.size()) && int(profile.story.chapters.size()) == body.chapter) {
                UserDataStoryChapter next;
                next.chapter = body.chapter + 1;
                next.chestsOpened = {false, false, false};
                next.currentStage = 1;
                profile.story.chapters.push_back(next);
            }
        } else {
            auto& record = [&]() -> std::shared_ptr<UserDataStoryStage>& {
                if (int(chapter.stages.size()) < body.stage) {
                    chapter.stages.resize(size_t(body.stage));
                    chapter.currentStage += 1;
                }
                return chapter.stages[size_t(body.stage - 1)];
            }();
            UserDataStoryStage updated = record ? *record : UserDataStoryStage{};
            reply.firstTime = !updated.completed;
            updated.completed = true;
            // Objectives met once stay met. A stage without objectives is won with all three of its stars, as
            // its end screen lights them.
            if (stage.objectives.size() == 2) {
                updated.objectives.resize(2, false);
                for (size_t i = 0; i < 2; ++i) updated.objectives[i] = updated.objectives[i] || body.objectives[i];
            } else if (stage.objectives.empty()) {
                updated.objectives = {true, true};
            }
            record = std::make_shared<UserDataStoryStage>(updated);
            reply.stageData = record;
        }
        // Chapter references are not kept across the push above.
        auto& own = profile.story.chapters[size_t(body.chapter - 1)];
        own.stars = Stars(own);
        reply.stars = own.stars;
        reply.completed = own.completed;

        // A stage pays in full once, then a share rounded up; the unlocks come with the first win.
        reply.rewards = stage;
        reply.rewards.silver =
            reply.firstTime ? stage.silver : int(std::ceil(double(stage.silver) * story.rewardRepetitionPct));
        profile.silverCoin += reply.rewards.silver;
        if (stage.carId && !Has(profile.carsUnlocked, stage.carId)) profile.carsUnlocked.push_back(stage.carId);
        if (stage.weaponId && !Has(profile.weaponsUnlocked, stage.weaponId))
            profile.weaponsUnlocked.push_back(stage.weaponId);

        int experience = catalogue.Rules().story.victoryExperience;
        bool levelUp = ServerLogicPlayerProgress::PlayerLevel(profile.xp + experience) >
                       ServerLogicPlayerProgress::PlayerLevel(profile.xp);
        profile.xp += experience;
        profile.hasLevelReward = profile.hasLevelReward || levelUp;
        reply.user.xp = {profile.xp, experience, profile.hasLevelReward};

        SQLite::Statement remember(call.db, "INSERT OR REPLACE INTO story_victories(account_id, silver, won_at) "
                                            "VALUES (?, ?, ?)");
        remember.bind(1, call.account);
        remember.bind(2, reply.rewards.silver);
        remember.bind(3, call.now);
        remember.exec();
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    // A defeat (also a race given up or restarted) costs the stage's gas and changes nothing else.
    Route("POST", "/story/race/defeat", Access::Token, [this](Call& call) {
        int chapter = call.Int("chapter"), stage = call.Int("stage");
        auto& story = catalogue.Settings().story;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto reached = Reach(profile, story, chapter, stage);
        StoryRaceResult reply;
        reply.chapter = chapter;
        reply.stage = stage;
        reply.gas = std::make_shared<UserDataStoryGas>(SpendGas(profile, story.gas, reached.stage->gasCost, call.now));
        reply.stars = reached.chapter->stars;
        reply.completed = reached.chapter->completed;
        reply.user.xp = {profile.xp, 0, profile.hasLevelReward};
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    // The last victory's silver once more, after an advert on its result screen.
    Route("POST", "/story/race/reward-double", Access::Token, [this](Call& call) {
        SQLite::Statement find(call.db, "SELECT silver, won_at, doubled FROM story_victories WHERE account_id = ?");
        find.bind(1, call.account);
        if (!find.executeStep()) throw AlreadyDone("There is no story victory to double");
        int silver = find.getColumn(0).getInt();
        if (find.getColumn(2).getInt() != 0) throw AlreadyDone("That victory's reward was already doubled");
        if (call.now - find.getColumn(1).getInt64() > int64_t(catalogue.Rules().story.doubleMinutes) * 60'000)
            throw AlreadyDone("The offer to double that reward has ended");
        SQLite::Statement mark(call.db, "UPDATE story_victories SET doubled = 1 WHERE account_id = ?");
        mark.bind(1, call.account);
        mark.exec();
        auto profile = Accounts::LoadProfile(call.db, call.account);
        profile.silverCoin += silver;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(StoryRaceDoubleRewardResult{silver});
    });

    // A chapter's next star chest, once its stars are reached.
    Route("POST", "/story/chest/open", Access::Token, [this](Call& call) {
        int chapter = call.Int("chapter");
        auto& story = catalogue.Settings().story;
        if (chapter < 1 || chapter > int(story.chapters.size())) throw NotFound("There is no such chapter");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        if (int(profile.story.chapters.size()) < chapter) throw Forbidden("That chapter is still locked");
        auto& own = profile.story.chapters[size_t(chapter - 1)];
        auto& chests = story.chapters[size_t(chapter - 1)].chests;
        own.chestsOpened.resize(std::max(own.chestsOpened.size(), chests.size()), false);
        auto next = std::find(own.chestsOpened.begin(), own.chestsOpened.end(), false);
        size_t index = size_t(next - own.chestsOpened.begin());
        if (next == own.chestsOpened.end() || index >= chests.size())
            throw AlreadyDone("Every star chest of that chapter was opened");
        if (own.stars < chests[index].stars) throw Forbidden("The next star chest needs more stars");
        *next = true;
        RewardItem box{"chest", 1, {}};
        box.details.chest = RewardItemChest{chests[index].id};
        auto reply = Grant(profile, catalogue, std::vector<RewardItem>{box}, dice);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });
}

} // namespace gf::server

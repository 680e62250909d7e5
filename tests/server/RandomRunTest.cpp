// A long seeded run of the real client against the real server: every economy, race and story operation in
// a random order over weeks of the server's clock, each reply applied as the game's screens apply it. The
// client's own copy of the profile must end where a fresh download does.

#include "core/data/DataController.h"
#include "core/data/utilities/DateUtilities.h"
#include "server/Season.h"
#include "server/ServerTest.h"

#include <map>
#include <random>

namespace gf::test {
namespace {

// Gives the word the store's purchase methods take for a currency. The enumerator's value is the
// index into the name table, so the table must keep the enumerators' order.
std::string CostWord(CostType type) {
    return WireName(EnumNames<CostType>::names[int(type)]);
}

// Plays the part of the game's screens: each operation sends a request and, if the server accepts
// it, has the store change its own copy of the profile from the reply. A refused operation must
// leave that copy alone, or the comparison with a download fails. Picks come from one generator,
// so what a step does depends on the steps before it.
class RandomRunTest : public ServerTest {
protected:
    RandomRunTest() {
        store = &boot->CreateRoot("DataController").Add<DataController>();
        Frames(1);
    }

    /// The profile less what the Parts let the two copies differ in.
    std::string Comparable(UserData profile) {
        // Learnt only from a download: dates of the free upgrade, the daily ladder, places, part lists, the
        // starter chest's flag.
        profile.lastFreeCarUpgrade.clear();
        // The profile came in by value, so these resets never reach the store's live copy. Both
        // sides of a comparison go through the same resets.
        profile.rewards.dailyRewards = {};
        profile.ranking.globalPosition = profile.ranking.localPosition = 0;
        profile.startChestPurchased = false;
        // Garage asks for a car's part list only when it works on that car's parts, so which cars
        // hold a list depends on the run.
        for (auto& car : profile.cars) {
            car.allItems.reset();
            car.loadAllItems = false;
        }
        // A story win's unlocks arrive as ids, 0 for none, and the client lists the 0 too.
        std::erase(profile.carsUnlocked, 0);
        // std::erase keeps the order of what remains, so the real ids must still match in order as
        // well as in number.
        std::erase(profile.weaponsUnlocked, 0);
        // The client keeps the level-reward flag until its next result.
        if (levelClaimed) profile.hasLevelReward = false;
        // Comparing the written text covers each field the JSON carries without a list of fields
        // here, and a failed comparison prints both profiles.
        return WriteJson(profile);
    }

    // Tells the caller whether the reply may be applied, and tallies it: a success under its name
    // in done, a refusal in refused. The names matter, since the end of the test looks some of
    // them up.
    bool Ok(const std::optional<ServerError>& error, const char* what) {
        if (!error) {
            ++done[what];
            return true;
        }
        // A refusal is a rule at work; a failure of the server or the connection is a fault.
        EXPECT_TRUE(error->code != 500 && error->code != 1) << what << ": " << error->code << " " << error->message;
        // The expectation above doesn't stop the run, so a fault is recorded as a test failure and
        // then takes the same way out as a refusal: the profile stays as it was.
        ++refused;
        return false;
    }

    // Gives 0 to count - 1, both included. The count must be at least 1, as the distribution has
    // no valid range below that.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }
    // Pick(100) gives 0 to 99, so 25 is true for 0 to 24; 0 would never be true and 100 always.
    bool Chance(int percent) { return Pick(100) < percent; }

    /// A new session of the game: the settings again, and the profile when the season moved on.
    void NewSession() {
        // Weeks away outlast the refresh token: the game signs in with the device's account again.
        auto signedIn = Run(web->AuthenticateTemporary(account));
        // An ASSERT leaves only this method, not the test; the test's loop asks HasFatalFailure to
        // stop the run.
        ASSERT_FALSE(signedIn.error) << signedIn.error->message;
        // The new tokens replace the old ones before the settings and the profile are asked for.
        storage->Data->auth = signedIn.data;
        Run(Done(store->LoadApiSettings()));
        ASSERT_TRUE(store->settings);
        // Within a season the client goes on with the copy it has built from replies. That is what
        // the test is after: a download on each session would hide a reply applied wrongly.
        if (store->settings->season.season != store->user->season.season) {
            auto error = Run(store->GetUserData());
            ASSERT_FALSE(error) << error->message;
            // The fresh profile brings the server's own level-reward flag, so Comparable no longer
            // has to mask it.
            levelClaimed = false;
            // The menu's start queue claims what the ended season left.
            if (auto& last = store->user->season.league.lastSeason; last && last->division && !last->rescuedReward) {
                auto reply = Run(web->SeasonLeagueRewards());
                if (Ok(reply.error, "league season")) store->SeasonLeagueRewardsRescue(*reply.data);
            }
            // Claimed only when the last pass left chips and its reward is still waiting. The
            // reference points into the profile just downloaded, so it must be taken after the
            // download.
            auto& pass = store->user->season.battlePass;
            if (pass && pass->lastSeason && pass->lastSeason->chips && !pass->lastSeason->rescuedReward) {
                auto reply = Run(web->SeasonBattlePassRewards());
                if (Ok(reply.error, "pass season")) store->SeasonBattlePassRewardsRescue(*reply.data);
            }
        }
    }

    // Works out the gas from the time the tank will be full, by the server's clock. Units still
    // missing are rounded up, as a unit counts only once its whole time has passed: at 10 minutes
    // a unit and 25 minutes left, (1'500'000 + 599'999) / 600'000 gives 3 missing, so the result
    // is max - 3.
    int Gas() {
        auto& gas = store->user->story.gas;
        auto full = DateUtilities::ParseDate(gas->completeAt);
        int64_t unit = int64_t(store->settings->story.gas.minutesToGain) * 60'000;
        // A tank that filled in the past has nothing left to gain; without the floor at 0, a
        // long-past time would give more than max.
        int64_t left = std::max<int64_t>(0, DateUtilities::ConvertToTimestamp(*full) - now);
        return store->settings->story.gas.max - int((left + unit - 1) / unit);
    }

    // Runs one race from start to settled result. UpdateRaceResult takes in the server's result,
    // and UpdateDataFromRace comes last on both ways out, after any doubled chips. A refused
    // start, give-up or finish ends the step before the client changes anything.
    void CompetitiveRace(CompetitiveType type) {
        auto started = Run(web->StartRace(type == CompetitiveType::League ? "league" : "trophy"));
        if (!Ok(started.error, "start")) return;
        int race = started.data->race->id;
        // Between 60 and just under 180 seconds pass on the server's clock. The first figure of
        // the report below is 40'000 to 58'999, so it stays under the time that really went by.
        now += 60'000 + Pick(120'000);
        int position = 1 + Pick(6);
        // One race in ten is given up. That way sends no report, adds no statistics and leaves
        // levelClaimed as it was.
        if (Chance(10)) {
            auto gaveUp = Run(web->DisconnectRace(race, true));
            if (!Ok(gaveUp.error, "give up")) return;
            store->UpdateRaceResult(type, gaveUp.data.get());
            store->UpdateDataFromRace();
            return;
        }
        // The same figures go into the report for the server and into the client's own statistics,
        // so both copies add up the same race.
        RaceCarStatistics statistics{.flips = Pick(30), .damage = Pick(900), .kills = Pick(6), .deaths = Pick(4)};
        WebRequests::RaceReport report{40'000 + Pick(19'000), statistics.flips, statistics.damage, statistics.kills,
                                       statistics.deaths};
        auto result = Run(web->FinishedRace(race, position, report));
        if (!Ok(result.error, "finish")) return;
        store->UpdateRaceResult(type, result.data.get());
        store->UpdateRaceUserStatistics(position, statistics);
        // Mission progress is taken from the reply, when it has any, and not worked out from the
        // figures here.
        if (result.data->user.missions) store->UpdateUserMissions(*result.data->user.missions);
        // A new result ends the time in which the two copies may differ over the level reward.
        levelClaimed = false;
        if (Chance(30)) {
            // The doubling is a request of its own after the finish. If it is refused, the plain
            // result still stands and is settled below.
            auto doubled = Run(web->DoubleChipsRace(race));
            if (Ok(doubled.error, "double chips")) store->AddRaceUserChips(doubled.data->chips);
        }
        store->UpdateDataFromRace();
    }

    // Plays one stage the player has reached. Chapters and stages count from 1 in the requests and
    // from 0 in the lists, hence each - 1.
    void StoryRace() {
        auto& chapters = store->user->story.chapters;
        int c = 1 + Pick(int(chapters.size()));
        auto& settings = store->settings->story.chapters[size_t(c - 1)];
        // The lower of the player's stage and the chapter's length bounds the pick: with
        // currentStage 4 in a chapter of 3 stages it gives 1 to 3, never an index past the list.
        int s = 1 + Pick(std::min(chapters[size_t(c - 1)].currentStage, int(settings.stages.size())));
        auto& stage = settings.stages[size_t(s - 1)];
        // Too little gas for the stage turns the step into a refill, by either of the two
        // requests, and no race follows. The sum is the client's own, so it also leans on the gas
        // the earlier replies left.
        if (Gas() < stage.gasCost) {
            auto bonus = Run(Chance(50) ? web->StoryGasBonus(c, s) : web->StoryGasAdd());
            if (Ok(bonus.error, "gas")) store->UpdateStoryRaceGas(bonus.data);
            return;
        }
        if (Chance(25)) {
            auto lost = Run(web->StoryDefeatRace(c, s));
            // Of a defeat's reply only the gas is applied; the flag and the other data of a
            // victory are untouched.
            if (Ok(lost.error, "defeat")) store->UpdateStoryRaceGas(lost.data->gas);
            return;
        }
        auto won = Run(web->StoryVictoryRace(c, s, Chance(60), Chance(50)));
        if (!Ok(won.error, "victory")) return;
        store->UpdateStoryRaceVictoryResult(won.data);
        levelClaimed = false;
        if (Chance(40)) {
            auto doubled = Run(web->StoryRaceDoubleReward());
            if (Ok(doubled.error, "double silver")) store->UpdateStoryDoubleReward(*doubled.data);
        }
        // Settles the victory after the optional doubling, the same order as in CompetitiveRace.
        store->UpdateDataFromStoryRace();
    }

    // Does one random thing to the cars. Prices come from the client's settings and are charged to
    // the client's copy by the store, while the server charges its own; a difference between the
    // two shows up in the next comparison.
    void Garage() {
        auto& settings = *store->settings;
        auto& user = *store->user;
        switch (Pick(7)) {
        case 0: { // a car unlocked and not yet owned
            auto& car = settings.cars[size_t(Pick(int(settings.cars.size())))];
            // Ends without a request, so neither tally moves. A car that is still locked or too
            // dear does go out, and the refusal is counted.
            if (store->FindCar(car.id)) return;
            auto bought = Run(web->BuyCar(car.id));
            if (Ok(bought.error, "buy car")) store->BuyCar(*bought.data, car.cost, CostWord(car.costType), true);
            return;
        }
        case 1: {
            auto& owned = user.cars[size_t(Pick(int(user.cars.size())))];
            auto& weapon = settings.carsWeapons[size_t(Pick(int(settings.carsWeapons.size())))];
            auto bought = Run(web->BuyCarWeapon(owned.id, weapon.id));
            if (Ok(bought.error, "buy weapon"))
                store->BuyCarWeapon(*bought.data, weapon.cost, CostWord(weapon.costType));
            return;
        }
        case 2: {
            auto& owned = user.cars[size_t(Pick(int(user.cars.size())))];
            // Each row pairs the server's word with the client's enumerator. A mismatched row
            // would raise one level on the server and another in the client's copy.
            static const std::pair<const char*, CardTypes> kinds[] = {{"shield", CardTypes::Shield},
                                                                      {"motor", CardTypes::Motor},
                                                                      {"turbo", CardTypes::Turbo},
                                                                      {"rotate", CardTypes::Rotate}};
            auto [word, kind] = kinds[Pick(4)];
            int* level = kind == CardTypes::Shield  ? &owned.level.shield
                         : kind == CardTypes::Motor ? &owned.level.motor
                         : kind == CardTypes::Turbo ? &owned.level.turbo
                                                    : &owned.level.rotate;
            int carId = owned.id;
            if (Chance(20)) {
                auto free = Run(web->UpgradeCarFree(carId, word));
                // The level comes from the reply, and the price is 0 silver and 0 cards, so only
                // the level moves.
                if (Ok(free.error, "free upgrade")) store->UpgradeCar(carId, free.data->level, 0, kind, 0);
                return;
            }
            // The price is that of the level to reach: from level 3 it looks up 4. It must be read
            // before the reply is applied, since that changes the level behind the pointer.
            auto price = SettingsDataCarUpgradeCost::For(settings.carsUpgradeCosts, *level + 1);
            auto upgraded = Run(web->UpgradeCar(carId, word));
            if (Ok(upgraded.error, "upgrade"))
                store->UpgradeCar(carId, upgraded.data->level, price.silver, kind, price.cards);
            return;
        }
        case 3: {
            auto& owned = user.cars[size_t(Pick(int(user.cars.size())))];
            auto& weapon = owned.weapons[size_t(Pick(int(owned.weapons.size())))];
            // A weapon's price follows its damage level and uses the same cost table as the car's
            // own upgrades.
            auto price = SettingsDataCarUpgradeCost::For(settings.carsUpgradeCosts, weapon.level.damage + 1);
            int carId = owned.id, weaponId = weapon.id;
            auto upgraded = Run(web->UpgradeCarWeapon(carId, weaponId));
            if (Ok(upgraded.error, "weapon upgrade"))
                store->UpgradeCarWeapon(carId, weaponId, upgraded.data->level, price.silver, price.cards);
            return;
        }
        case 4: { // a part bought, or one with enough duplicates levelled
            int carId = user.cars[size_t(Pick(int(user.cars.size())))].id;
            // The list has to be there before the levels are looked up below, as allItems is
            // dereferenced without a further test.
            if (!Ok(Run(store->GetCarItems(carId)), "part list")) return;
            std::vector<const SettingsDataCarItem*> parts;
            // A part with carId 0 goes with any car, so it is a candidate beside the car's own
            // parts.
            for (auto& item : *settings.carsItems)
                if ((item.carId == carId || item.carId == 0) && item.canBeBought) parts.push_back(&item);
            auto& part = *parts[size_t(Pick(int(parts.size())))];
            // Rarities count from 1: rarity 1 is priced by entry 0.
            auto& price = settings.carItems.buyRarities[size_t(part.rarity - 1)];
            // The store sends this request and applies the reply itself, so only the outcome is
            // looked at here.
            auto bought = Run(store->BuyCarItem(carId, part.id, CostWord(price.costType), price.costValue));
            // A successful purchase ends the step. Levelling is tried only after a refused one,
            // and only for a part that has levels.
            if (Ok(bought.error, "buy part") || !part.hasLevel) return;
            auto* car = store->FindCar(carId);
            // Stays 0 when no slot's list holds the part, which means the player doesn't own it.
            int level = 0;
            for (auto* list : {car->allItems->List("wheel"), car->allItems->List("color"), car->allItems->List("roof"),
                               car->allItems->List("hood"), car->allItems->List("pole")})
                if (*list)
                    for (auto& p : **list)
                        if (p.itemId == part.id) level = p.level;
            // Entry level - 1 is the step up from that level. With 4 entries, level 4 still uses
            // the last one and level 5 has nowhere to go.
            if (level < 1 || level > int(settings.carItems.upgradeLevels.size())) return;
            auto& step = settings.carItems.upgradeLevels[size_t(level - 1)];
            Ok(Run(store->UpgradeCarItem(carId, part.id, CostWord(step.costType), step.costValue)), "part upgrade");
            return;
        }
        case 5: { // another car and weapon chosen for the next race
            auto& owned = user.cars[size_t(Pick(int(user.cars.size())))];
            int carId = owned.id, weaponId = owned.weapons[size_t(Pick(int(owned.weapons.size())))].id;
            // No items and no slot names are sent, so the request is about the choice of car and
            // weapon alone.
            auto saved = Run(web->UpdateCarItems(carId, true, weaponId, std::nullopt, {}));
            if (!Ok(saved.error, "choose car")) return;
            store->UpdateCar(carId);
            store->UpdateCarWeapon(weaponId);
            return;
        }
        default: { // an owned part fitted, or a slot emptied
            auto& owned = user.cars[size_t(Pick(int(user.cars.size())))];
            int carId = owned.id;
            if (!Ok(Run(store->GetCarItems(carId)), "part list")) return;
            auto* car = store->FindCar(carId);
            static const char* kinds[] = {"wheel", "color", "roof", "hood", "pole"};
            const char* kind = kinds[Pick(5)];
            auto& list = *car->allItems->List(kind);
            // Starts with itemId 0, which stands for an empty slot. It stays so when the player
            // owns nothing for the slot or, one time in five, by choice.
            UserDataCarItem fitted;
            if (list && !list->empty() && Chance(80)) fitted = (*list)[size_t(Pick(int(list->size())))];
            // The change is made on a copy, so a refusal leaves the car's fitted parts as they
            // were.
            UserDataCarCurrentItems items = car->items;
            *items.Slot(kind) = fitted;
            auto saved = Run(web->UpdateCarItems(carId, false, 0, items, {kind}));
            if (!Ok(saved.error, "fit part")) return;
            // The client's copy takes an absent value for an emptied slot, not an item with id 0.
            store->ChangeCarItem(carId, kind, fitted.itemId ? std::optional(fitted) : std::nullopt);
            return;
        }
        }
    }

    // Claims or buys one thing, mostly without asking first whether it is due, so refusals are
    // expected. Calls on store apply their own reply and are only tallied; replies to calls on web
    // have to be applied here.
    void Rewards() {
        auto& settings = *store->settings;
        switch (Pick(11)) {
        case 0: {
            auto reply = Run(store->RecuseFreeChest());
            Ok(reply.error, "free chest");
            return;
        }
        case 1:
            Ok(Run(store->RecuseRewardDailyWatched()).error, "tv");
            return;
        case 2:
            Ok(Run(store->RecuseRewardDailyRewards(Chance(50))).error, "daily");
            return;
        case 3: {
            if (!store->user->hasLevelReward) return;
            auto reply = Run(web->RecuseNewLevelReward());
            if (!Ok(reply.error, "level")) return;
            store->NewLevelRescue(*reply.data);
            // The client's flag stays up after the claim, so from here on Comparable masks it
            // until the next result or download.
            levelClaimed = true;
            return;
        }
        case 4:
            Ok(Run(store->RecuseRewardTrophyRoad()).error, "trophy road");
            return;
        case 5: {
            auto reply = Run(web->RecuseNewTrophyRoadRankUpReward());
            if (Ok(reply.error, "rank up")) store->TrophyRoadRankUpRescue(*reply.data);
            return;
        }
        case 6: { // a store offer of a shelf, paid as priced
            std::vector<const SettingsDataStoreItem*> offers;
            for (auto* shelf :
                 {&settings.store.start, &settings.store.silver, &settings.store.gold, &settings.store.chest,
                  &settings.store.dailyDeal.today, &settings.store.specialOffer.today})
                for (auto& offer : *shelf) offers.push_back(&offer);
            auto& offer = *offers[size_t(Pick(int(offers.size())))];
            auto bought = Run(web->BuyItem(offer.id));
            if (!Ok(bought.error, "store")) return;
            // At most one of the two amounts is above 0, and an offer with any other cost type
            // takes no coins. The coins go first, then BuyStoreItem adds what was bought.
            store->RemoveCoin(DataCurrencyController::Origin::Store,
                              offer.costType == CostType::Silver ? offer.cost : 0,
                              offer.costType == CostType::Gold ? offer.cost : 0);
            store->BuyStoreItem(*bought.data, offer.changeableId);
            return;
        }
        case 7: {
            const char* track = Chance(70) ? "free" : "paid";
            auto reply = Run(web->SeasonBattlePassReward(track));
            if (Ok(reply.error, "pass level")) store->SeasonBattlePassRewardRescue(*reply.data, track);
            return;
        }
        case 8: {
            bool plus = Chance(50);
            auto& gold = settings.season.battlePass.purchases.gold;
            auto reply = Run(web->BuySeasonBattlePass("gold", plus ? "plus" : "normal"));
            if (!Ok(reply.error, "pass")) return;
            // The pass is paid in gold, so the silver amount is 0. The price must match the kind
            // asked for above.
            store->RemoveCoin(DataCurrencyController::Origin::SeasonBattlePassActivate, 0,
                              plus ? gold.plus : gold.normal);
            store->ResolveBattlePass(*reply.data);
            return;
        }
        case 9: {
            int c = 1 + Pick(int(store->user->story.chapters.size()));
            auto reply = Run(web->StoryOpenChest(c));
            if (Ok(reply.error, "star chest")) store->StoryChestRescue(c, *reply.data);
            return;
        }
        default: {
            if (store->user->bundles.empty()) return;
            auto& bundle = store->user->bundles[0];
            auto reply = Run(web->BuyBundle(bundle.packs[size_t(Pick(int(bundle.packs.size())))].id));
            if (Ok(reply.error, "bundle")) store->ResolveBundle(*reply.data);
            return;
        }
        }
    }

    DataController* store = nullptr;
    std::mt19937 rng{20261229};
    // Set when the level reward is claimed; cleared by a finished race, a story victory or a new
    // download of the profile.
    bool levelClaimed = false;
    int refused = 0;
    std::map<std::string, int> done;
    // The id NewSession signs in with; the test sets it at sign-up, before the first session.
    std::string account;
};

TEST_F(RandomRunTest, TheClientsProfileEndsWhereAFreshDownloadDoes) {
    std::string id = account = SignUp();
    // A purse for a long run; the run itself earns the rest.
    EditProfile(id, [](UserData& p) {
        p.silverCoin = 60'000;
        p.goldCoin = 2'000;
        p.cards = {60, 60, 60, 60, 60};
    });
    // Settings come before the profile, as at the start of a session. The tutorial and the code
    // then go through replies like the rest of the run.
    Run(Done(store->LoadApiSettings()));
    ASSERT_TRUE(store->settings);
    ASSERT_FALSE(Run(store->GetUserData()));
    auto tutorial = Run(web->TutorialRaceComplete());
    ASSERT_FALSE(tutorial.error);
    store->TutorialRescue(*tutorial.data);
    auto code = Run(web->RedeemCode("GEARFANG"));
    ASSERT_FALSE(code.error);
    store->RedeemCodeRescue(*code.data);

    // Without the test for a fatal failure the loop would carry on after an ASSERT inside a
    // helper, which only leaves that helper.
    for (int step = 0; step < 1500 && !HasFatalFailure(); ++step) {
        // Of 100 steps, about 25 are races, 20 story stages, 25 garage visits, 25 rewards and 5
        // jumps in time. League races also need 200 trophies.
        int roll = Pick(100);
        if (roll < 25)
            CompetitiveRace(store->user->trophies >= 200 && Chance(50) ? CompetitiveType::League
                                                                       : CompetitiveType::Trophy);
        else if (roll < 45)
            StoryRace();
        else if (roll < 70)
            Garage();
        else if (roll < 95)
            Rewards();
        else {
            // Time passes: an hour, a day with its fresh deals and rewards, or a week.
            int64_t hours = Chance(50) ? 1 : Chance(70) ? 24 : 24 * 7;
            // Whole days since the epoch, taken before and after the jump: an hour from 23:30 UTC
            // changes the day, an hour from 10:00 doesn't. The client resets its watched count
            // only on a change.
            int64_t before = now / 86'400'000;
            now += hours * 3'600'000;
            if (now / 86'400'000 != before) store->ResetDailyWatched();
            NewSession();
        }
        // True at steps 249, 499 and so on to 1499, which narrows a difference down to 250 steps.
        if (step % 250 == 249) {
            auto fresh = Run(web->GetUser());
            ASSERT_FALSE(fresh.error);
            ASSERT_EQ(Comparable(*store->user), Comparable(*fresh.data)) << "after step " << step;
        }
    }
    auto fresh = Run(web->GetUser());
    ASSERT_FALSE(fresh.error);
    EXPECT_EQ(Comparable(*store->user), Comparable(*fresh.data));
    // The run went through seasons and the story, and the server refused what it should.
    EXPECT_GT(fresh.data->season.season, server::SeasonAt(server->Offer(), 1'800'000'000'000).number);
    // Guards against a run that passes because nothing happened: without progress, equal profiles
    // would prove little.
    EXPECT_GT(fresh.data->story.chapters[0].stars, 0);
    EXPECT_GT(refused, 0);
    // These must be spelled as in the calls to Ok. A name that was never tallied reads as 0 and
    // fails.
    for (const char* kind : {"finish", "victory", "defeat", "upgrade", "buy part", "store", "pass level", "fit part"})
        EXPECT_GT(done[kind], 0) << kind << " never succeeded";
}

} // namespace
} // namespace gf::test

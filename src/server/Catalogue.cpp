/*
 * Loads the game's settings and the server's own rules from a folder of JSON files and refuses to
 * hand them out if they contradict each other. Load reads the files in name order into one
 * Catalogue, then calls Check, which lists faults as text; the first one becomes an exception. The
 * look-ups by id return pointers into the catalogue's own lists, or null, so they hold as long as
 * the catalogue stays alive and unchanged. Check uses those same look-ups, and other server code
 * can lean on what it has established.
 */
#include "server/Catalogue.h"

#include "core/data/records/SettingsTags.h"
#include "core/data/records/StoryObjective.h"
#include "core/data/records/UserDataCar.h"
#include "core/data/utilities/DateUtilities.h"
#include "engine/content/Json.h"
#include "server/Rewards.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace gf::server {

namespace {

// Compares with the enum's table of names, exactly and with regard to case. The enum needs an
// EnumNames specialisation.
template <class E>
bool IsName(const std::string& text) {
    for (const char* name : EnumNames<E>::names)
        if (text == name) return true;
    return false;
}

/// The server's rules travel in the same files under one key the client never reads.
struct CatalogueFile {
    // The field's name is the JSON key, so the wrapper lets ReadJson find the rules inside a file
    // that also holds settings.
    CatalogueRules rules;
    FIELDS(rules)
};

} // namespace

Catalogue Catalogue::Load(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (files.empty()) throw std::runtime_error("no catalogue files in " + folder.string());
    // A directory is listed in no fixed order, and files read later build on what earlier ones
    // set, so sorting makes the result repeatable. The order is that of text: "10.json" comes
    // before "2.json".
    std::sort(files.begin(), files.end());

    Catalogue catalogue;
    for (auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        std::vector<std::string> dropped;
        // Starts from the rules gathered so far and is copied back after the read. Starting from
        // an empty set instead would lose the rules of earlier files whenever a later one has
        // none.
        CatalogueFile own{catalogue.rules};
        if (!ReadJson(text.str(), catalogue.settings, error, &dropped) || !ReadJson(text.str(), own, error))
            throw std::runtime_error(file.filename().string() + ": " + error);
        // A client leaves out an offer it cannot read; the server's own catalogue must have none.
        if (!dropped.empty())
            throw std::runtime_error(file.filename().string() + ": '" + dropped.front() +
                                     "' names a word this game does not know");
        catalogue.rules = own.rules;
    }
    // Waits until the last file is in, because rules in one file may name cars or weapons from
    // another.
    auto faults = catalogue.Check();
    if (!faults.empty()) throw std::runtime_error("catalogue: " + faults.front());
    return catalogue;
}

// Returns the first match; Check keeps the ids unique, so there is no second. Callers must expect
// null, as the id may come straight from a request.
const SettingsDataCar* Catalogue::Car(int id) const {
    for (auto& car : settings.cars)
        if (car.id == id) return &car;
    return nullptr;
}

const SettingsDataCarWeapon* Catalogue::Weapon(int id) const {
    for (auto& weapon : settings.carsWeapons)
        if (weapon.id == id) return &weapon;
    return nullptr;
}

// Goes from the car to a weapon id in the rules, then to the weapon in the settings. Null can thus
// mean that the car has no pair or that its pair names an unknown weapon.
const SettingsDataCarWeapon* Catalogue::StartWeapon(int carId) const {
    for (auto& pair : rules.carWeapons)
        if (pair.carId == carId) return Weapon(pair.weaponId);
    return nullptr;
}

const CatalogueChest* Catalogue::Chest(int id) const {
    for (auto& chest : rules.chests)
        if (chest.id == id) return &chest;
    return nullptr;
}

// Gathers faults instead of stopping at the first, so the tests must bear data already found
// wrong. Order matters in places: the car and part-kind ids are collected before the parts that
// refer to them. An empty list means the catalogue can be used.
std::vector<std::string> Catalogue::Check() const {
    std::vector<std::string> faults;
    auto fault = [&](std::string text) { faults.push_back(std::move(text)); };

    std::set<int> carIds, weaponIds, typeIds, itemIds;
    for (auto& car : settings.cars) {
        // An insert that reports false has met the id before. Ids start at 1, which leaves 0 free
        // to mean none, as in a part's carId below.
        if (car.id <= 0 || !carIds.insert(car.id).second) fault("car id " + std::to_string(car.id) + " is not unique");
        if (!IsName<gf::Car>(car.tag)) fault("car " + std::to_string(car.id) + " has no such car '" + car.tag + "'");
        if (car.cost < 0) fault("car " + car.tag + " has a negative price");
        if (car.costType == CostType::Free && car.cost != 0) fault("car " + car.tag + " is free but has a price");
        if (car.levelStart < 1 || car.levelStart > settings.carMaxLevel)
            fault("car " + car.tag + " starts outside the levels");
    }
    for (auto& weapon : settings.carsWeapons) {
        if (weapon.id <= 0 || !weaponIds.insert(weapon.id).second)
            fault("weapon id " + std::to_string(weapon.id) + " is not unique");
        if (!IsName<gf::Weapon>(weapon.tag)) fault("no such weapon '" + weapon.tag + "'");
        if (weapon.cost < 0) fault("weapon " + weapon.tag + " has a negative price");
    }
    for (auto& type : settings.carsItemsTypes) {
        if (!typeIds.insert(type.id).second) fault("part kind id " + std::to_string(type.id) + " is not unique");
        if (std::find(kCarPartKinds.begin(), kCarPartKinds.end(), type.name) == kCarPartKinds.end())
            fault("no such part kind '" + type.name + "'");
    }
    if (!settings.carsItems || settings.carsItems->empty()) fault("the part catalogue is empty");
    // The list is optional, and a missing one has just been reported; the empty substitute lets
    // the loop run without touching an absent value.
    for (auto& item : settings.carsItems.value_or(std::vector<SettingsDataCarItem>{})) {
        std::string name = "part " + std::to_string(item.id);
        if (item.id <= 0 || !itemIds.insert(item.id).second) fault(name + " has an id that is not unique");
        if (item.carId != 0 && !carIds.count(item.carId)) fault(name + " belongs to no car");
        if (!typeIds.count(item.typeId)) fault(name + " is of no part kind");
        // Rarities count from 1 and buyRarities has one price for each, so four prices allow
        // rarities 1 to 4.
        if (item.rarity < 1 || item.rarity > int(settings.carItems.buyRarities.size()))
            fault(name + " has a rarity without a price");
        if (item.style.empty()) fault(name + " has no style");
    }
    // Levels must rise strictly: 2, 3, 3 is faulted at the second 3. Starting from 0 also rules
    // out a first level of 0 or less.
    int previous = 0;
    for (auto& cost : settings.carsUpgradeCosts) {
        if (cost.level <= previous) fault("upgrade costs are not in ascending level order");
        if (cost.silver < 0 || cost.cards < 0) fault("an upgrade cost is negative");
        previous = cost.level;
    }
    // An upgrade looks up the level after the present one, so prices are needed from 2 to the top:
    // a carMaxLevel of 5 needs 2, 3, 4 and 5. The ascending test above would let a gap pass.
    for (int level = 2; level <= settings.carMaxLevel; ++level)
        if (std::none_of(settings.carsUpgradeCosts.begin(), settings.carsUpgradeCosts.end(),
                         [&](auto& c) { return c.level == level; }))
            fault("no upgrade cost for level " + std::to_string(level));
    if (!Car(rules.newcomer.carId)) fault("the newcomer's car is not in the catalogue");
    // A car without a pair would be handed over unarmed, since both a newcomer's car and a bought
    // one take their weapon from StartWeapon.
    for (auto& car : settings.cars)
        if (!StartWeapon(car.id)) fault("car " + car.tag + " comes with no weapon of the catalogue");
    if (settings.reward.dailyRewards.items.empty()) fault("the daily-reward ladder is empty");
    for (auto& reward : settings.reward.dailyRewards.items)
        if (!CanGrant(reward, *this)) fault("the daily-reward ladder holds a reward this server cannot grant");
    for (auto& reward : rules.tvRewards)
        if (!CanGrant(reward, *this)) fault("the TV rewards hold a reward this server cannot grant");
    for (auto& chest : rules.chests) {
        std::string name = "loot box " + std::to_string(chest.id);
        // Equal ends are allowed and give a fixed amount.
        for (auto* range : {&chest.silver, &chest.gold, &chest.cards})
            if (range->min < 0 || range->max < range->min) fault(name + " has a range that is upside down");
        // The five kinds are shield, motor, turbo, rotate and damage.
        if (chest.cardKinds < 0 || chest.cardKinds > 5) fault(name + " draws more card kinds than there are");
        if (chest.partPercent < 0 || chest.partPercent > 100) fault(name + " has a part chance beyond 0 to 100");
    }
    if (!Chest(1)) fault("there is no loot box 1, the free one");
    // Begins below 0 so that the first tile may ask for no trophies at all; two tiles with the
    // same count are a fault.
    int threshold = -1;
    for (auto& tile : settings.reward.trophiesRoad.items) {
        if (tile.trophies <= threshold) fault("the trophy road is not in ascending trophy order");
        threshold = tile.trophies;
        if (!CanGrant(tile, *this)) fault("the trophy road holds a reward this server cannot grant");
    }
    if (rules.rankUpReward.empty()) fault("the rank-up reward is empty");
    for (auto& reward : rules.rankUpReward)
        if (!CanGrant(reward, *this)) fault("the rank-up reward holds a reward this server cannot grant");
    // No real money: every offer is free (after an advert) or priced in silver or gold, and gold itself is
    // bought with silver.
    std::set<int> offerIds;
    // Fixed shelves share one set of ids, so a silver offer may not reuse the id of a gold one,
    // and their ids stay below 1,000,000. The rotating lists pass false, which skips the id test
    // but keeps the tests of price and reward.
    auto checkOffers = [&](const std::vector<SettingsDataStoreItem>& offers, const std::string& shelf, bool fixed) {
        for (auto& offer : offers) {
            std::string name = shelf + " offer " + std::to_string(offer.id);
            if (fixed && (offer.id <= 0 || offer.id >= 1'000'000 || !offerIds.insert(offer.id).second))
                fault(name + " has an id that is not unique");
            // Both halves must agree: a free offer with a cost of 50 is a fault, and so is a
            // silver offer with a cost of 0.
            if (offer.cost < 0 || (offer.costType == CostType::Free) != (offer.cost == 0))
                fault(name + " has a price that does not fit its kind");
            if (offer.Kind() == RewardType::Gold && offer.costType == CostType::Gold)
                fault(name + " sells gold for gold");
            if (offer.discount < 0 || offer.discount >= 1) fault(name + " has a discount outside 0 to 1");
            if (!offer.storeId.empty()) fault(name + " names a store product, but nothing here is sold for money");
            if (!CanGrant(offer, *this)) fault(name + " holds a reward this server cannot grant");
        }
    };
    checkOffers(settings.store.start, "starter", true);
    checkOffers(settings.store.silver, "silver", true);
    checkOffers(settings.store.gold, "gold", true);
    checkOffers(settings.store.chest, "chest", true);
    checkOffers(rules.store.dailyDeals, "daily deal", false);
    checkOffers(rules.store.specialOffers, "special", false);
    if (settings.store.start.size() != 1) fault("the starter pack is not exactly one offer");
    if (rules.store.dailyDealCount < 0 || rules.store.dailyDealCount > 9 || rules.store.specialOfferCount < 0 ||
        rules.store.specialOfferCount > 9)
        fault("a rotation holds more offers than its ids allow");
    // Declared outside the loop, so pack ids are unique across bundles and not just within one.
    std::set<int> packIds;
    for (auto& bundle : rules.bundles) {
        if (bundle.name.empty() || bundle.days <= 0 || bundle.packs.empty())
            fault("bundle '" + bundle.name + "' needs a name, days and packs");
        for (auto& pack : bundle.packs) {
            if (pack.id <= 0 || !packIds.insert(pack.id).second)
                fault("bundle pack " + std::to_string(pack.id) + " has an id that is not unique");
            if (!pack.storeIdPrice.empty()) fault("bundle pack " + std::to_string(pack.id) + " is sold for money");
            for (auto& reward : pack.items)
                if (!CanGrant(reward, *this))
                    fault("bundle " + bundle.name + " holds a reward this server cannot grant");
        }
    }
    auto& story = settings.story;
    if (story.chapters.size() != 5) fault("the story has not five chapters");
    if (story.gas.max <= 0 || story.gas.minutesToGain <= 0 || story.gas.addBonus <= 0)
        fault("story gas needs its tuning");
    // The stage details weigh the recommended power against the car's five levels summed, and a story only
    // grows harder.
    int recommended = 5;
    for (size_t c = 0; c < story.chapters.size(); ++c) {
        auto& chapter = story.chapters[c];
        std::string name = "chapter " + std::to_string(c + 1);
        if (chapter.stages.size() != 10) fault(name + " has not ten stages");
        // Both start anew in each chapter: the stars its stages can give, and the star count of
        // the chest tested last.
        int stars = 0, previous = 0;
        for (size_t s = 0; s < chapter.stages.size(); ++s) {
            auto& stage = chapter.stages[s];
            std::string where = name + " stage " + std::to_string(s + 1);
            bool last = s + 1 == chapter.stages.size();
            // Each flag must equal last, so this catches an early boss as well as a last stage
            // without one.
            if (stage.final != last || stage.boss.has_value() != last)
                fault(where + ": the boss and the end come last");
            if (!IsName<RaceSceneTrack>(stage.track)) fault(where + " races on no such track '" + stage.track + "'");
            for (auto& modifier : stage.modifiers)
                if (!IsName<AmbientModifier>(modifier)) fault(where + " has no such ambience '" + modifier + "'");
            // Works on a copy, so the boss can join the bots and pass the same test.
            auto bots = stage.bots;
            if (stage.boss) bots.push_back(*stage.boss);
            for (auto& bot : bots)
                if (!IsName<gf::Car>(bot.car) || !IsName<gf::Weapon>(bot.weapon) || bot.level < 1 ||
                    bot.level > settings.carMaxLevel)
                    fault(where + " has a bot the game cannot build");
            if (stage.objectives.size() != 0 && stage.objectives.size() != 2)
                fault(where + " has not 0 or 2 objectives");
            // A boss race is won or lost; the player keeps no record of a final stage to hold its objectives.
            if (stage.final && !stage.objectives.empty()) fault(where + " is a boss stage with objectives");
            for (auto& objective : stage.objectives)
                if (!IsName<StoryObjective::Task>(objective.objective) || objective.amount <= 0)
                    fault(where + " has an objective the game does not know");
            // An id of 0 means that the stage unlocks nothing.
            if ((stage.carId && !Car(stage.carId)) || (stage.weaponId && !Weapon(stage.weaponId)))
                fault(where + " unlocks something that is not in the catalogue");
            // A stage that costs more than gas.max would be out of reach even with a full tank.
            if (stage.gasCost <= 0 || stage.gasCost > story.gas.max || stage.silver < 0)
                fault(where + " has a price or reward out of range");
            if (stage.levelRecommended < recommended || stage.levelRecommended > 5 * settings.carMaxLevel)
                fault(where + " recommends a car power (five levels summed) below the stage before or out of reach");
            // Keeps the highest value so far, so a dip does not lower the bar: after 12, 11, 11
            // both elevens are faulted.
            recommended = std::max(recommended, stage.levelRecommended);
            // A stage gives one star for itself and one for each objective. Nine stages with two
            // objectives and a boss stage with none make 9 * 3 + 1 = 28.
            stars += 1 + int(stage.objectives.size());
        }
        if (chapter.chests.size() != 3) fault(name + " has not three star chests");
        for (auto& chest : chapter.chests) {
            // Needs the full star count, hence its place after the stage loop. With 28 stars in
            // reach, chests at 10, 20 and 28 pass, while one at 30 could not be opened.
            if (chest.stars <= previous || chest.stars > stars)
                fault(name + "'s star chests do not ascend within reach");
            if (!Chest(chest.id)) fault(name + " has a star chest of no loot-box kind");
            previous = chest.stars;
        }
    }
    if (rules.levelReward.empty()) fault("the level-up reward is empty");
    for (auto& reward : rules.levelReward)
        if (!CanGrant(reward, *this)) fault("the level-up reward holds a reward this server cannot grant");
    for (auto& reward : rules.tutorialReward)
        if (!CanGrant(reward, *this)) fault("the tutorial reward holds a reward this server cannot grant");
    std::set<std::string> codes;
    for (auto& code : rules.redeemCodes) {
        if (code.code.empty() || !codes.insert(code.code).second)
            fault("redeem code '" + code.code + "' is not unique");
        // Adds one fault for each wrong character, so "ab1" is reported twice.
        for (char c : code.code)
            if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)))
                fault("redeem code '" + code.code + "' is not upper-case letters and digits");
        for (auto& reward : code.rewards)
            if (!CanGrant(reward, *this))
                fault("redeem code " + code.code + " holds a reward this server cannot grant");
    }
    if (rules.races.empty()) fault("no track for competitive races");
    for (auto& race : rules.races) {
        // The rules hold scene and track apart, and the enum names them joined by an underscore; a
        // story stage carries the joined name already.
        if (!IsName<RaceSceneTrack>(race.scene + "_" + race.track))
            fault("no such race track '" + race.scene + "_" + race.track + "'");
        for (auto& modifier : race.modifiers)
            if (!IsName<AmbientModifier>(modifier)) fault("no such ambience '" + modifier + "'");
    }
    if (rules.newcomer.silverCoin < 0 || rules.newcomer.goldCoin < 0) fault("the newcomer's purse is negative");

    // Seasons: ten divisions, each with its currency and its loot box, and a pass of two equal tracks.
    auto& season = settings.season;
    auto& seasonRules = rules.season;
    if (!DateUtilities::ParseDate(seasonRules.firstStart) || seasonRules.days <= 0)
        fault("the seasons need a first start date and a length in days");
    if (season.league.divisions.size() != 10) fault("the league has not ten divisions");
    for (size_t d = 0; d < season.league.divisions.size(); ++d) {
        auto& division = season.league.divisions[d];
        std::string name = "division " + std::to_string(d + 1);
        if (division.division != int(d) + 1) fault(name + " is not numbered in order");
        // The size is tested first, so the two entries are looked at just when both exist.
        if (division.rewards.size() != 2 ||
            (division.rewards[0].Kind() != RewardType::Silver && division.rewards[0].Kind() != RewardType::Gold) ||
            division.rewards[1].Kind() != RewardType::Chest)
            fault(name + " does not reward a currency and then a loot box");
        for (auto& reward : division.rewards)
            if (!CanGrant(reward, *this)) fault(name + " holds a reward this server cannot grant");
    }
    if (seasonRules.divisionScores.size() != season.league.divisions.size())
        fault("the league's score thresholds do not match its divisions");
    // With 0, 100, 100 the third entry is faulted, since a tie would leave a division no scores of
    // its own. The test for i > 0 comes first because i - 1 would wrap around at the first entry.
    for (size_t i = 0; i < seasonRules.divisionScores.size(); ++i)
        if (seasonRules.divisionScores[i] < 0 ||
            (i > 0 && seasonRules.divisionScores[i] <= seasonRules.divisionScores[i - 1]))
            fault("the league's score thresholds do not ascend from 0");
    if (seasonRules.leagueScores.size() != 6) fault("league points are not given for six positions");
    auto& pass = season.battlePass;
    // Equal lengths mean that a level's index is good for both tracks.
    if (pass.rewards.free.empty() || pass.rewards.free.size() != pass.rewards.paid.size())
        fault("the gear pass's two tracks are not of equal length");
    for (auto* track : {&pass.rewards.free, &pass.rewards.paid})
        for (auto& reward : *track)
            if (!CanGrant(reward, *this)) fault("the gear pass holds a reward this server cannot grant");
    if (!CanGrant(pass.rewards.extra, *this)) fault("the gear pass's extra reward cannot be granted");
    if (pass.level.levelBase <= 0 || pass.level.extraPerLevel <= 0) fault("the gear pass's level curve does not grow");
    if (pass.bucket.maxChips <= 0 || pass.bucket.intervalChips <= 0 || pass.bucket.intervalMinutes <= 0)
        fault("the gear pass's chip bucket needs its tuning");
    // Both prices must be above 0, while the chips that come with plus may be 0.
    if (pass.purchases.gold.normal <= 0 || pass.purchases.gold.plus <= 0 || pass.purchases.plus.chips < 0)
        fault("the gear pass needs its gold prices");
    if (rules.missions.pool.empty() || rules.missions.count <= 0 || rules.missions.count > 9)
        fault("the daily missions need a pool and a count of 1 to 9");
    for (auto& mission : rules.missions.pool) {
        static const std::set<std::string> objectives = {"flips", "kills", "victories", "races"};
        // The four words above are the accepted objectives. A carId of 0 or less names no car and
        // skips the look-up.
        if (!objectives.count(mission.objective) || mission.value <= 0 || mission.rewardChips <= 0 ||
            (mission.carId > 0 && !Car(mission.carId)))
            fault("a mission counts what races do not report, or pays nothing");
    }
    if (rules.story.victoryExperience < 0 || rules.story.gasBonusesPerDay <= 0 || rules.story.doubleMinutes <= 0)
        fault("the story rules need their tuning");
    return faults;
}

} // namespace gf::server

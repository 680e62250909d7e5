/*
 * Checks how bots get their levels, names, guns and parts, from the single formulas in
 * BotUtilities up to whole records built by PlayerController. The plain tests need no scene; the
 * BotCars tests read the shipped cars and mostly place a real car on a stage, so that a chosen
 * style can be looked up in that car's own skeleton. Random draws are repeated and judged by the
 * set of results, while story bots must come out the same on every try.
 * PlayerController::leagueDivision is static and outlives a test, so the test that sets it clears
 * it again.
 */
#include "../../race/car/CarFixture.h"
#include "core/data/records/StoryBot.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/content/Json.h"
#include "session/players/BotUtilities.h"
#include "session/players/PlayerController.h"
#include "support/ShippedCatalogue.h"

#include <regex>
#include <set>

namespace gf {
namespace {

// EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value. A
// failed read is reported and the caller goes on with whatever was filled in.
SettingsData ShippedCars() {
    SettingsData settings;
    EXPECT_EQ(test::ReadShippedCatalogue("cars.json", settings), "");
    return settings;
}

/// The set of results a draw gives over many tries.
template <class F>
std::set<int> Outcomes(F&& draw) {
    std::set<int> seen;
    // With six equally likely results, the chance that 200 draws miss a given one is (5/6)^200,
    // about 1 in 10^16, so comparing exact sets does not make a test flicker.
    for (int i = 0; i < 200; ++i) seen.insert(draw());
    return seen;
}

TEST(BotLevels, TrophiesGiveTheLevelsOfTheirRange) {
    // The set must match exactly: a level outside it fails, and so does a listed level that is
    // never drawn. At 300 trophies a variance of 0 must give both 2 and 3, and one of 1200 must
    // give 1 and 2.
    struct Case {
        int trophies, variance;
        std::set<int> levels;
    };
    const Case cases[] = {
        {0, 0, {0}},   {20, 0, {0}},        {21, 0, {0}},   {300, 0, {2, 3}},  {300, 1200, {1, 2}},
        {700, 0, {6}}, {700, 1200, {3, 4}}, {1300, 0, {6}}, {1300, 1200, {6}}, {600, -5, {5, 6}},
    };
    for (auto& c : cases)
        EXPECT_EQ(Outcomes([&] { return BotUtilities::GetLevel(c.trophies, c.variance); }), c.levels)
            << c.trophies << " trophies, variance " << c.variance;
}

TEST(BotLevels, SkillAimAndLabelFollowTheirFormulas) {
    EXPECT_FLOAT_EQ(BotUtilities::GetCarLevelSkill(200), 0.5f);
    EXPECT_FLOAT_EQ(BotUtilities::GetCarLevelSkill(900), 1);
    // A negative value is a case of its own and not the low end of the slope: 0 gives 2 and 200
    // gives 4, yet -1 gives 6.
    EXPECT_FLOAT_EQ(BotUtilities::WeaponRotationVelocity(-1), 6);
    EXPECT_FLOAT_EQ(BotUtilities::WeaponRotationVelocity(0), 2);
    EXPECT_FLOAT_EQ(BotUtilities::WeaponRotationVelocity(200), 4);
    EXPECT_FLOAT_EQ(BotUtilities::RotateStopMultiplier(400), 1);
    EXPECT_FLOAT_EQ(BotUtilities::RotateStopMultiplier(0), 1.6f);

    PlayerData weak, strong;
    weak.car->level = PlayerDataCarLevel::All(0);
    strong.car->level = PlayerDataCarLevel::All(10);
    EXPECT_EQ(PlayerController::GetLevelLabel(weak), 5);
    EXPECT_EQ(PlayerController::GetLevelLabel(strong), 30);
    // Levels 9 and 10 must read the same, which shows that 30 is the top of the scale and not just
    // the label of level 10.
    strong.car->level = PlayerDataCarLevel::All(9);
    EXPECT_EQ(PlayerController::GetLevelLabel(strong), 30) << "45 is clamped";
    // The draw is not centred on the player's label. From 5 it goes up, to at most 10, and from 30
    // it stays below, between 24 and 29.
    EXPECT_EQ(Outcomes([&] { return BotUtilities::GetLabelLevel(weak); }), (std::set<int>{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(Outcomes([&] { return BotUtilities::GetLabelLevel(strong); }), (std::set<int>{24, 25, 26, 27, 28, 29}));
}

TEST(BotLevels, ALeagueRaceTakesItsTrophiesFromTheDivision) {
    SettingsData settings;
    PlayerData player;
    player.car->trophies = 777;
    // Has to run before the hook below is set, since it checks the case without one.
    EXPECT_EQ(PlayerController::GetTrophies(&player, settings), 777) << "no game mode: the player car's trophies";
    std::optional<int> division = 0;
    // The hook captures the local by reference, so each later change to division alters what it
    // returns. For the same reason it must be cleared before this function ends.
    PlayerController::leagueDivision = [&] { return division; };
    EXPECT_EQ(PlayerController::GetTrophies(&player, settings), 777) << "a season without divisions";
    for (int level : {1, 3, 5}) settings.season.league.divisions.push_back({0, level, {}});
    // Divisions count from 1: division 2 is the second entry, level 3, and gives 3 * 100 + 50 =
    // 350. Numbers outside the list take the nearest end, so 0 gives 150 like the first and 9
    // gives 550 like the last.
    const std::pair<int, int> cases[] = {{0, 150}, {1, 150}, {2, 350}, {3, 550}, {9, 550}};
    for (auto [d, trophies] : cases) {
        division = d;
        EXPECT_EQ(PlayerController::GetTrophies(&player, settings), trophies) << "division " << d;
    }
    // The hook stays in place but now returns no division, which must lead back to the car's own
    // trophies.
    division.reset();
    EXPECT_EQ(PlayerController::GetTrophies(&player, settings), 777) << "a trophy race";
    PlayerController::leagueDivision = nullptr;
}

TEST(BotNames, NoNameTwiceInARaceAndStoryNamesWrap) {
    for (bool botsNames : {false, true}) {
        std::set<std::string> race;
        for (int i = 0; i < 7; ++i) {
            // The call is not told which names are already taken, yet seven in a row must differ,
            // for each kind of name.
            std::string name = BotUtilities::GetRandomUsername(botsNames);
            EXPECT_FALSE(name.empty());
            EXPECT_TRUE(race.insert(name).second) << name << " drawn twice in one race";
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the name begins with the prefix, and expects that exactly when bot names
            // were requested.
            EXPECT_EQ(name.rfind("BOT ", 0) == 0, botsNames) << name;
        }
    }
    EXPECT_EQ(BotUtilities::Usernames().size(), 200u);
    for (auto tag : {"Eleanor", "Predator", "Kombat", "KissingBug", "PussyWagon", "Wraith"}) {
        auto names = BotUtilities::StoryUsernames(tag);
        // Fatal, because the lines below index into the list. Slot 7 then wraps to 7 - 5 = 2.
        ASSERT_EQ(names.size(), 5u) << tag;
        EXPECT_EQ(BotUtilities::GetStoryUsername(tag, 1), names[1]);
        // Grid slots run past five in a full race; the table wraps instead of reading past its end.
        EXPECT_EQ(BotUtilities::GetStoryUsername(tag, 7), names[2]) << tag;
    }
    EXPECT_EQ(BotUtilities::GetStoryUsername("Rattler", 0), "") << "a car the game does not know has no pilots";
}

TEST(BotParts, WheelAndPoleNumbersStayInTheirRange) {
    // The results fit counting modulo 4 and adding 1: 7 leaves 3 and gives Wheel_04. A negative
    // number wraps upwards, so -3 becomes 1 and gives Wheel_02, where the plain C++ remainder
    // would stay at -3.
    EXPECT_EQ(BotUtilities::GetWheelsIndex(7), "Wheel_04");
    EXPECT_EQ(BotUtilities::GetWheelsIndex(0), "Wheel_01");
    EXPECT_EQ(BotUtilities::GetWheelsIndex(-3), "Wheel_02");
    std::regex wheel("Wheel_0[1-4]");
    for (int i = 0; i < 100; ++i) {
        std::string w = BotUtilities::GetRandomWheels(400);
        EXPECT_TRUE(std::regex_match(w, wheel)) << w << ": the chance is certain from 300 trophies";
    }
    EXPECT_EQ(BotUtilities::GetRandomSkin("Color", nullptr, 400), "") << "no skeleton, no part";
    EXPECT_EQ(BotUtilities::GetPoleIndex(nullptr, 15), "");
}

/// The shipped cars with their skeletons, as a race builds bots on them.
struct BotCars : test::CarTest {
    // gtest builds a new fixture for every test, so each one has its own copy of the settings.
    SettingsData settings = ShippedCars();

    RaceCar& Model(const std::string& tag) {
        auto root = Content::Get().Instantiate("GameObjects/Cars/" + tag);
        // The stage takes the root before the reference is returned, since the local handle ends
        // with this call. Every call adds one more car to the stage.
        stage->AddRoot(root);
        return *root->Get<RaceCar>();
    }
    static const SkeletonData& Skins(const Ref<Node>& node) {
        auto* skeleton = node->Get<WorldSkeleton>();
        EXPECT_TRUE(skeleton && skeleton->IsValid());
        return *skeleton->Data();
    }
    /// Whether a style names a skin of the skeleton ("Color_03" in "Color").
    static bool Known(const SkeletonData& skins, const std::string& word, const std::string& style) {
        return skins.FindSkin(word + "/" + style) != nullptr;
    }
};

TEST_F(BotCars, AStrongBotIsFullyUpgradedAndDressedInTheCarsOwnSkins) {
    RaceCar& model = Model("Predator");
    // 1300 trophies lie where the level no longer varies, so all five levels can be checked
    // against 6. The last two arguments leave the parts on and ask for an ordinary name.
    auto bot = PlayerController::CreateRaceGameBotWithWeapon("Predator", settings, 1300, Weapon::Shotgun, &model, false,
                                                             false);
    auto& car = *bot->car;
    EXPECT_EQ(car.name, "Sand Shark");
    EXPECT_EQ(car.pilot, "Marlo Quade");
    EXPECT_EQ(car.weapon, Weapon::Shotgun);
    // The 1300 only sets the bot's strength; neither the car nor the user record shows it as
    // trophies.
    EXPECT_EQ(car.trophies, 0);
    EXPECT_FALSE(car.isBoss);
    for (int level : {car.level.shield, car.level.damage, car.level.motor, car.level.turbo, car.level.rotate})
        EXPECT_EQ(level, 6);
    EXPECT_EQ(bot->user->trophies, 0);

    const auto& body = Skins(model.configurations.body);
    for (auto [word, style] : {std::pair{"Color", car.items.color},
                               {"Rear", car.items.rear},
                               {"Front", car.items.front},
                               {"Cockpit", car.items.cockpit},
                               {"Hood", car.items.hood}})
        EXPECT_TRUE(Known(body, word, style)) << word << "/" << style;
    EXPECT_TRUE(std::regex_match(car.items.wheel, std::regex("Wheel_0[1-4]"))) << car.items.wheel;
    const auto& pole = Skins(model.configurations.pole);
    // A pole value may carry more after a dash, and only the part before it names a skin. Without
    // a dash, find returns npos and substr keeps the whole string.
    std::string poleStyle = car.items.pole.substr(0, car.items.pole.find('-'));
    EXPECT_TRUE(Known(pole, "Pole", poleStyle)) << car.items.pole;
}

TEST_F(BotCars, ABotWithoutPartsOrCarStaysBare) {
    RaceCar& model = Model("Eleanor");
    for (const RaceCar* car : {static_cast<const RaceCar*>(&model), static_cast<const RaceCar*>(nullptr)}) {
        // Either reason must be enough alone: the first pass has a car but asks for no parts, the
        // second allows parts but has no car to take them from.
        bool withoutItem = car != nullptr;
        auto bot = PlayerController::CreateRaceGameBotWithWeapon("Eleanor", settings, 0, Weapon::GatlingGun, car,
                                                                 withoutItem, true);
        // Comparing the JSON text covers every part in one check, including parts added to the
        // record later.
        EXPECT_EQ(WriteJson(bot->car->items), WriteJson(PlayerDataCarContentsItems{}));
        EXPECT_EQ(bot->car->level.shield, 0);
        EXPECT_EQ(bot->user->username.rfind("BOT ", 0), 0u);
    }
}

TEST_F(BotCars, ACompetitiveBotCarriesOneOfTheBotGunsAtThePlayersTrophies) {
    PlayerController controller;
    controller.playerData = std::make_shared<PlayerData>();
    // Unlike the static calls above, this one takes the trophies from the controller's own player,
    // so 1300 must give level 6 again.
    controller.playerData->car->trophies = 1300;
    std::set<Weapon> guns;
    for (int i = 0; i < 60; ++i) {
        auto bot = controller.CreateRaceGameBot("Kombat", settings, nullptr, true, false);
        guns.insert(bot->car->weapon);
        EXPECT_EQ(bot->car->level.damage, 6);
    }
    EXPECT_FALSE(guns.count(Weapon::EMP) || guns.count(Weapon::Bazooka));
    EXPECT_GT(guns.size(), 4u);
}

TEST_F(BotCars, AStoryBotWearsTheStageRecordAndLosesAThirdOfItsDamageEachTry) {
    RaceCar& model = Model("Kombat");
    // One record serves all six tries. CreateStoryBot hands it back as the bot's car and changes
    // it in place, which is how the damage falls from try to try.
    auto record = StoryBot{Car::Kombat, Weapon::Flamethrower, 9}.StoryBotToPlayerDataCar();
    std::vector<int> damage;
    std::string firstDress;
    for (int attempt = 0; attempt < 6; ++attempt) {
        auto bot = PlayerController::CreateStoryBot(&model, record, 2, 31, settings.cars);
        EXPECT_EQ(bot->car, record) << "the stage's own record";
        EXPECT_EQ(bot->user->username, BotUtilities::GetStoryUsername("Kombat", 2));
        EXPECT_EQ(bot->car->name, "Bulwark");
        damage.push_back(bot->car->level.damage);
        std::string dress = WriteJson(bot->car->items);
        if (attempt == 0) firstDress = dress;
        EXPECT_EQ(dress, firstDress) << "a stage's bots dress the same way every time";
    }
    // The figures fit taking off a whole-number third each time: 9 - 3 = 6, 6 - 2 = 4, 4 - 1 = 3,
    // 3 - 1 = 2. A third of 2 rounds down to 0, so the level stays there and never reaches zero.
    EXPECT_EQ(damage, (std::vector<int>{6, 4, 3, 2, 2, 2}));
    EXPECT_EQ(record->level.motor, 9) << "only damage drops";
    // n = 31 + 27 = 58: colour always; rear 58 * 39 = 2262 ends in 2 < 9, so it is set.
    const auto& body = Skins(model.configurations.body);
    EXPECT_TRUE(Known(body, "Color", record->items.color)) << record->items.color;
    EXPECT_TRUE(Known(body, "Rear", record->items.rear)) << record->items.rear;
}

TEST_F(BotCars, AStoryBotWithoutMotorGetsOnlyItsColour) {
    RaceCar& model = Model("Wraith");
    auto record = StoryBot{Car::Wraith, Weapon::LaserWeapon, 0}.StoryBotToPlayerDataCar();
    PlayerController::CreateStoryBot(&model, record, 1, 12, settings.cars);
    PlayerDataCarContentsItems expected;
    // The colour is copied from the result, so the comparison below fails only if some other part
    // was set. With motor 0 no last digit can be lower than it, and the colour alone needs no such
    // test.
    expected.color = record->items.color;
    EXPECT_FALSE(expected.color.empty());
    EXPECT_EQ(WriteJson(record->items), WriteJson(expected)) << "no test of motor 0 holds";
}

TEST_F(BotCars, ABossIsDrivenByTheCarsOwnPilotInItsAuthoredParts) {
    RaceCar& model = Model("Predator");
    StoryBotBoss boss{Car::Predator, Weapon::DoubleCannon, 6, {}};
    boss.items.color = "Color_02";
    boss.items.roof = "Roof_01";
    // The boss goes through the same CreateStoryBot as other story bots, and still differs in two
    // ways: its name is the car's pilot, and its parts are not chosen anew. The damage cut does
    // apply, 6 - 2 = 4.
    auto record = boss.StoryBotBossToPlayerDataCar();
    auto bot = PlayerController::CreateStoryBot(&model, record, 1, 40, settings.cars);
    EXPECT_TRUE(bot->car->isBoss);
    EXPECT_EQ(bot->user->username, "Marlo Quade");
    EXPECT_EQ(bot->car->level.damage, 4);
    EXPECT_EQ(WriteJson(bot->car->items), WriteJson(boss.items)) << "a boss keeps its parts";
}

TEST_F(BotCars, EveryCarsLabelShowsItsLevel) {
    EXPECT_EQ(Car(RaceCar::Types::Main).LabelLevel(), 5) << "a power of 5";
    std::set<int> shown;
    for (int i = 0; i < 40; ++i) {
        RaceCar& bot = Model("Kombat");
        bot.Setup(RaceCar::Types::LocalBot, Driver(4), 1);
        shown.insert(bot.LabelLevel());
    }
    // A power of 20 reads 25, give or take.
    EXPECT_GE(*shown.begin(), 22);
    EXPECT_LE(*shown.rbegin(), 27);
    // All 40 bots are set up alike, so more than one label shows that the give or take is drawn
    // for each car. The set is sorted, so checking its first and last values bounds all of them.
    EXPECT_GT(shown.size(), 1u);
}

} // namespace
} // namespace gf

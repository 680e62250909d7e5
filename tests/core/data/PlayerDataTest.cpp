/*
 * Checks the data records by reading JSON into them, writing them back and comparing the text or
 * single fields. Lookups by kind or name, such as Slot, Of and Field, are tested on values set in
 * code, where a wrong mapping shows up as a wrong number. Further cases cover null members,
 * indexes past the end and participants whose car is shared between holders.
 */
#include "core/data/records/PlayerData.h"
#include "core/data/Fixtures.h"
#include "core/data/records/CarItem.h"
#include "core/data/records/Card.h"
#include "core/data/records/RaceData.h"
#include "core/data/records/StorySceneData.h"
#include "core/data/records/TimeValues.h"
#include "engine/content/Json.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using test::DataFixture;

TEST(PlayerData, FreshParticipantIsUsableAndItsSlotsAreEmptyTexts) {
    PlayerData player;
    // A new participant already owns a user and a car, which is why the other tests dereference
    // both without setting them.
    ASSERT_TRUE(player.user && player.car);
    PlayerDataCarContentsItems& items = player.car->items;
    for (auto kind : kCarPartKinds) {
        ASSERT_TRUE(items.Slot(kind)) << kind;
        EXPECT_EQ(*items.Slot(kind), "");
    }
    // An unknown part name gives null, so the result needs a check before it is dereferenced. For
    // a known part the pointer leads to the member itself: the write to "trunk" below shows up in
    // items.trunk.
    EXPECT_FALSE(items.Slot("spoiler"));
    *items.Slot("trunk") = "trunk_crate";
    EXPECT_EQ(items.trunk, "trunk_crate");
    EXPECT_EQ(WriteJson(items),
              R"({"wheel":"","pole":"","color":"","rear":"","front":"","side":"","cockpit":"","roof":"",)"
              R"("trunk":"trunk_crate","hood":""})")
        << "the fixed part order";
}

TEST(PlayerData, LevelsAndAttributesByCardKind) {
    // The two records order their five numbers differently: damage is second here but last in the
    // attributes. Distinct values make a mix-up visible, since Damage must give level 2 and
    // attribute 50.
    PlayerDataCarLevel level{1, 2, 3, 4, 5};
    UserDataCarItemAttributes attributes{10, 20, 30, 40, 50}; // shield, motor, turbo, rotate, damage
    struct Case {
        CardTypes type;
        int level, attribute;
        const char* name;
    } cases[] = {{CardTypes::Shield, 1, 10, "shield"},
                 {CardTypes::Damage, 2, 50, "damage"},
                 {CardTypes::Motor, 3, 20, "motor"},
                 {CardTypes::Turbo, 4, 30, "turbo"},
                 {CardTypes::Rotate, 5, 40, "rotate"}};
    for (auto& c : cases) {
        EXPECT_EQ(level.Of(c.type), c.level) << c.name;
        EXPECT_EQ(attributes.Of(c.type), c.attribute) << c.name;
        ASSERT_TRUE(attributes.Field(c.name));
        EXPECT_EQ(*attributes.Field(c.name), c.attribute);
    }
    // Names match by exact case, and one that does not match gives null.
    EXPECT_FALSE(attributes.Field("Shield"));
    auto bot = PlayerDataCarLevel::All(7);
    // All gives every kind the same level, so two of them add up to 7 + 7.
    EXPECT_EQ(bot.damage + bot.rotate, 14);
}

TEST(PlayerData, SharedParticipantRoundTrips) {
    auto player = std::make_shared<PlayerData>();
    player->user->username = "Rust Queen";
    player->car->tag = "KissingBug";
    player->car->weapon = Weapon::MiniGun;
    player->car->level = PlayerDataCarLevel::All(3);
    player->car->attributes.turbo = 12;
    // A second holder of the same car, kept to show further down whether reading replaces the
    // object or fills it.
    auto car = player->car;

    std::string text = WriteJson(*player);
    EXPECT_NE(text.find(R"("weapon":"mini_gun")"), std::string::npos) << text;
    PlayerData back;
    std::string error;
    ASSERT_TRUE(ReadJson(text, back, error)) << error;
    // Comparing the two texts covers every field that is written, without listing them here.
    EXPECT_EQ(WriteJson(back), text);
    EXPECT_EQ(back.car->weapon, Weapon::MiniGun);

    // Reading into a filled record works as a partial update. The existing car object is kept,
    // trophies becomes 40, and the tag, which the JSON does not mention, stays as it was.
    ASSERT_TRUE(ReadJson(R"({"car": {"trophies": 40}})", *player, error)) << error;
    EXPECT_EQ(car->trophies, 40) << "holders of the car see edits made through the participant";
    EXPECT_EQ(car->tag, "KissingBug");
}

// Only the first underscore would separate the parts. Without one the whole name is the scene and
// the track is empty, and an empty name leaves both empty. The full name is kept in sceneTrack in
// each case.
TEST(StorySceneData, SceneTrackSplitsAtTheFirstUnderscore) {
    struct Case {
        const char *name, *scene, *track;
    } cases[] = {{"MineCaves_TNTDrums", "MineCaves", "TNTDrums"},
                 {"DesertTown_Highway9", "DesertTown", "Highway9"},
                 {"SandStorm", "SandStorm", ""},
                 {"", "", ""}};
    for (auto& c : cases) {
        StorySceneData data;
        data.SetSceneTrack(c.name);
        EXPECT_EQ(data.sceneTrack, c.name);
        EXPECT_EQ(data.scene, c.scene) << c.name;
        EXPECT_EQ(data.track, c.track) << c.name;
    }
}

TEST(StorySceneData, StageSetUpRoundTripsWithItsBotsAndObjectives) {
    StorySceneData data;
    std::string error;
    std::string text = DataFixture("story-scene.json");
    ASSERT_TRUE(ReadJson(text, data, error)) << error;
    ASSERT_TRUE(data.userData);
    EXPECT_TRUE(data.userData->Objective(0));
    // An unmet objective and an index past the end both answer false, so callers cannot tell them
    // apart.
    EXPECT_FALSE(data.userData->Objective(1));
    EXPECT_FALSE(data.userData->Objective(2)) << "past the flags counts as not met";
    ASSERT_EQ(data.bots.size(), 2u);
    EXPECT_TRUE(data.bots[0]->isBoss);
    EXPECT_EQ(data.bots[0]->weapon, Weapon::DoubleCannon);
    EXPECT_EQ(data.bots[0]->items.roof, "spikes");
    EXPECT_EQ(data.bots[1]->items.roof, "") << "unset slots stay empty texts";
    EXPECT_EQ(data.bots[1]->level.rotate, 3);
    ASSERT_EQ(data.objectives.size(), 2u);
    EXPECT_EQ(data.objectives[1].objective, StoryObjective::Task::Time);
    EXPECT_EQ(data.objectives[1].qtd, 95);

    StorySceneData back;
    ASSERT_TRUE(ReadJson(WriteJson(data), back, error)) << error;
    EXPECT_EQ(WriteJson(back), WriteJson(data));

    StorySceneData never;
    // A null userData reads as an empty pointer, which must be tested before use, and the number
    // -1 reads as Task::None instead of failing.
    ASSERT_TRUE(ReadJson(R"({"userData": null, "objectives": [{"objective": -1}]})", never, error)) << error;
    EXPECT_FALSE(never.userData) << "a stage never played";
    EXPECT_EQ(never.objectives[0].objective, StoryObjective::Task::None);
}

TEST(RaceData, RaceStartRecordDecodes) {
    RaceData race;
    std::string error;
    // The modifiers arrive as a plain array of words and keep their text unchanged.
    ASSERT_TRUE(ReadJson(R"({"id": 90211, "scene": "DarkForest", "track": "WebWoods",
                             "modifiers": ["BloodMoon"], "showWaitingForPlayers": true})",
                         race, error))
        << error;
    EXPECT_EQ(race.id, 90211);
    EXPECT_EQ(race.track, "WebWoods");
    EXPECT_EQ(race.modifiers, std::vector<std::string>{"BloodMoon"});
    EXPECT_TRUE(race.showWaitingForPlayers);
}

TEST(CarItem, CatalogueEntryWithAndWithoutItsCar) {
    CarItem part, common;
    std::string error;
    ASSERT_TRUE(ReadJson(R"({"id": 41, "style": "roof_spikes", "rarity": 3, "hasLevel": true, "canBeBought": true,
                             "car": {"id": 3, "tag": "KissingBug"}, "type": {"id": 8, "name": "roof"},
                             "tags": {"decal": "skull", "group": "g1"}, "attributes": ["turbo", "shield"]})",
                         part, error))
        << error;
    ASSERT_TRUE(part.car);
    EXPECT_EQ(part.car->tag, "KissingBug");
    EXPECT_EQ(part.type.name, "roof");
    EXPECT_EQ(part.tags.decal, "skull");
    EXPECT_EQ(part.attributes.size(), 2u);
    ASSERT_TRUE(ReadJson(R"({"id": 2, "style": "", "car": null, "type": {"name": "wheel"}})", common, error)) << error;
    EXPECT_FALSE(common.car) << "common to every car";
    // A null car is left out when written, not written as null, so this entry's text differs from
    // what was read.
    EXPECT_EQ(WriteJson(common).find("\"car\""), std::string::npos);
}

TEST(Card, KindsTravelAsLowerCaseWords) {
    Card card{CardTypes::Rotate, 6};
    EXPECT_EQ(WriteJson(card), R"({"type":"rotate","total":6})");
    TimeValues time;
    // Empty lists and texts are still written, unlike the empty car pointer above.
    EXPECT_EQ(WriteJson(time), R"({"values":[],"text":""})");
}

} // namespace
} // namespace gf

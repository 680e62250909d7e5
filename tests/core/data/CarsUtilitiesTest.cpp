/*
 * Builds a part catalogue from the settings fixture plus four added parts, then checks look-ups,
 * profile links, image paths and colours against it. SetUp must read the settings before it can
 * populate the catalogue, and each test then works on its own copy of both. The colour palette is
 * static and shared between tests, so it is emptied before and after each one. Look-ups by plain
 * id hand out the catalogue's own entries, while look-ups by reward hand out copies that a test
 * may edit.
 */
#include "core/data/utilities/CarsUtilities.h"
#include "core/data/Fixtures.h"
#include "core/data/records/SettingsData.h"
#include "core/data/records/UserData.h"
#include "engine/content/Json.h"

#include <gtest/gtest.h>

namespace gf {
namespace {

using test::DataFixture;

class CarsUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-read document.
        ASSERT_TRUE(ReadJson(DataFixture("settings.json"), settings, error)) << error;
        ASSERT_TRUE(settings.carsItems);
        // Parts the shipped document lacks: a common wheel, a body part of a car the settings do not list,
        // a part of a kind they do not list, and a flag pole.
        auto extra = *settings.carsItems;
        extra.push_back({.id = 503, .carId = 0, .style = "chrome", .typeId = 1, .rarity = 2});
        extra.push_back({.id = 504, .carId = 77, .style = "", .typeId = 8, .rarity = 1});
        extra.push_back({.id = 505, .carId = 4, .style = "", .typeId = 99, .rarity = 1});
        extra.push_back({.id = 506, .carId = 1, .style = "skull-pirate", .typeId = 2, .rarity = 1});
        // Lists the kind of part 506. Kind 99 of part 505 stays unlisted on purpose.
        settings.carsItemsTypes.push_back({2, "pole"});
        items = CarsUtilities::PopulateItems(settings.cars, extra, settings.carsItemsTypes);
        CarsUtilities::palette = {};
    }
    void TearDown() override { CarsUtilities::palette = {}; }

    SettingsData settings;
    CarItemCatalogue items;
};

TEST_F(CarsUtilitiesTest, CatalogueResolvesCarsAndKindsInSettingsOrder) {
    // Two parts come from the document and four are added, in that order, so items[n] has id 501 +
    // n.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0]->id, 501);
    EXPECT_EQ(items[5]->id, 506);

    const CarItem& roof = *items[1];
    ASSERT_TRUE(roof.car);
    EXPECT_EQ(roof.car->id, 4);
    EXPECT_EQ(roof.car->tag, "KissingBug");
    EXPECT_EQ(roof.type.name, "roof");
    EXPECT_EQ(roof.style, "bug_roof_spikes");
    EXPECT_EQ(roof.rarity, 3);
    EXPECT_TRUE(roof.hasLevel);
    EXPECT_FALSE(roof.canBeBought);
    EXPECT_EQ(roof.tags.decal, "skull");
    EXPECT_EQ(roof.attributes, (std::vector<std::string>{"shield", "motor", "shield"}));

    EXPECT_FALSE(items[0]->car) << "carId 0 is a part common to every car";
    EXPECT_FALSE(items[3]->car) << "a car the settings do not list";
    EXPECT_EQ(items[4]->type.id, 0) << "a kind the settings do not list";

    // This overload returns the catalogue's own entry, so comparing pointers is enough.
    EXPECT_EQ(CarsUtilities::GetItem(items, 502), items[1]);
    EXPECT_EQ(CarsUtilities::GetItem(items, 999), nullptr);
    ASSERT_NE(CarsUtilities::GetItemType(items, 503), nullptr);
    EXPECT_EQ(CarsUtilities::GetItemType(items, 503)->name, "wheel");
    // Null stands for two cases: a part whose kind did not resolve, and an id that is not in the
    // catalogue.
    EXPECT_EQ(CarsUtilities::GetItemType(items, 505), nullptr);
    EXPECT_EQ(CarsUtilities::GetItemType(items, 999), nullptr);
}

TEST_F(CarsUtilitiesTest, RewardLookUpCopiesAndGivesCommonPartsTheGrantedCar) {
    // Part 501 is common, so its copy takes car 4, the second value of the reward. That car's
    // details are found through a catalogue part that belongs to it, such as 502.
    auto paint = CarsUtilities::GetItem(items, RewardItemCarItem{501, 4, 1});
    ASSERT_TRUE(paint);
    ASSERT_TRUE(paint->car);
    EXPECT_EQ(paint->car->tag, "KissingBug");
    EXPECT_FALSE(items[0]->car) << "the catalogue entry is not changed";

    auto roof = CarsUtilities::GetItem(items, RewardItemCarItem{502, 1, 1});
    ASSERT_TRUE(roof);
    EXPECT_EQ(roof->car->id, 4) << "a part of one car keeps its car";
    // The copy must be deep enough that edits to its list and tags do not reach the shared entry.
    roof->attributes.push_back("turbo");
    roof->tags.decal = "";
    EXPECT_EQ(items[1]->attributes.size(), 3u);
    EXPECT_EQ(items[1]->tags.decal, "skull");

    // No catalogue part belongs to car 9: the common part stays without a car.
    auto orphan = CarsUtilities::GetItem(items, RewardItemCarItem{503, 9, 1});
    ASSERT_TRUE(orphan);
    EXPECT_FALSE(orphan->car);
    EXPECT_EQ(CarsUtilities::GetItem(items, RewardItemCarItem{999, 4, 1}), nullptr);
}

TEST_F(CarsUtilitiesTest, ProfilePartsLinkToTheCatalogue) {
    UserData user;
    std::string error;
    ASSERT_TRUE(ReadJson(DataFixture("profile.json"), user, error)) << error;
    ASSERT_EQ(user.cars.size(), 2u);
    // Points the wheel at an added part, so one slot resolves beside another that does not.
    user.cars[0].items.wheel->itemId = 503;

    CarsUtilities::PopulateUserCarItems(items, user.cars[0].items);
    EXPECT_EQ(user.cars[0].items.wheel->item, items[2]);
    EXPECT_FALSE(user.cars[0].items.pole);
    EXPECT_EQ(user.cars[0].items.front->item, nullptr) << "part 12 is not in the catalogue";

    ASSERT_TRUE(user.cars[1].allItems);
    // Here each kind holds a list of parts instead of a single one, and the same call links them.
    CarsUtilities::PopulateUserCarItems(items, *user.cars[1].allItems);
    EXPECT_EQ(user.cars[1].allItems->roof->at(0).item, items[1]);

    // A null part is accepted; returning without a crash is the whole check.
    CarsUtilities::PopulateUserCarItem(items, nullptr);
}

TEST_F(CarsUtilitiesTest, ImagePathsFollowTheKindAndStyle) {
    auto path = [&](int id) { return CarsUtilities::GetItemImagePaths(*CarsUtilities::GetItem(items, id)); };
    // Builds parts that the catalogue lacks. The type id is 1 for each of them, so the kind's name
    // alone decides the path.
    auto part = [](std::string kind, std::string style, std::optional<CarItemCar> car = std::nullopt) {
        CarItem item;
        item.type = {1, kind};
        item.style = style;
        item.car = car;
        return CarsUtilities::GetItemImagePaths(item);
    };
    const std::string root = "Sprites/CarsItems/";

    EXPECT_EQ(path(501).front, root + "Common/color/PaintBucket");
    EXPECT_EQ(path(501).back, root + "Common/color/PaintColor");
    EXPECT_EQ(path(503).front, root + "Common/wheel/chrome");
    EXPECT_EQ(path(503).back, "");
    EXPECT_EQ(path(502).front, root + "KissingBug/roof/bug_roof_spikes");
    // The style "skull-pirate" splits at the hyphen: the first half names the pole in front, the
    // second the flag behind. The folder is Common even though the part has carId 1.
    EXPECT_EQ(path(506).front, root + "Common/pole/pole_flag/skull");
    EXPECT_EQ(path(506).back, root + "Common/pole/flag/pirate");

    EXPECT_EQ(part("pole", "antenna").front, root + "Common/pole/pole_single/antenna");
    EXPECT_TRUE(part("pole", "antenna").hasBackColor);
    // For these kinds an empty style means nothing is fitted, which has a placeholder picture and
    // no back colour.
    for (auto kind : {"pole", "color", "wheel"}) {
        EXPECT_EQ(part(kind, "").front, root + "Common/None") << kind;
        EXPECT_FALSE(part(kind, "").hasBackColor) << kind;
    }
    // A body part with an empty style falls back to its car's tag and kind, joined by an
    // underscore.
    EXPECT_EQ(part("hood", "", CarItemCar{1, "Eleanor"}).front, root + "Eleanor/hood/Eleanor_hood");

    // A body part without its car or its kind has no picture to load.
    EXPECT_EQ(path(504).front, "");
    EXPECT_EQ(path(505).front, "");
}

TEST_F(CarsUtilitiesTest, ColoursComeFromTheAuthoredTables) {
    Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1), gold(1, 0.8f, 0);
    // The first table is indexed by rarity, the second by the number in a paint's style.
    CarsUtilities::palette.rarityColors = {Color(), green, blue, gold};
    CarsUtilities::palette.carColors = {{"KissingBug", {red, green, blue}}};

    // The number after the first underscore is the index: "paint_1_matte" gives 1, green. A style
    // without a number there falls back to index 0, red.
    EXPECT_EQ(CarsUtilities::GetItemColor("KissingBug", "paint_2"), blue);
    EXPECT_EQ(CarsUtilities::GetItemColor("KissingBug", "paint_1_matte"), green);
    EXPECT_EQ(CarsUtilities::GetItemColor("KissingBug", "paint"), red);
    EXPECT_EQ(CarsUtilities::GetItemColor("KissingBug", ""), red);
    EXPECT_EQ(CarsUtilities::GetItemColor("KissingBug", "paint_x"), red);
    EXPECT_EQ(CarsUtilities::GetItemColor("KissingBug", "paint_3"), Color()) << "past the table's end";
    EXPECT_EQ(CarsUtilities::GetItemColor("Eleanor", "paint_1"), Color()) << "a car with no table";

    auto paint = CarsUtilities::GetItem(items, RewardItemCarItem{501, 4, 1});
    CarItemStyleProps props = CarsUtilities::GetItemImages(*paint);
    EXPECT_EQ(props.frontColor, green);
    EXPECT_EQ(props.backColor, Color()) << "paint_3 is past the bug's three colours";
    paint->style = "paint_2";
    // The back colour of a paint follows its style, so changing the style to "paint_2" picks index
    // 2 of the car's table.
    EXPECT_EQ(CarsUtilities::GetItemImages(*paint).backColor, blue);

    CarItemStyleProps roof = CarsUtilities::GetItemImages(*items[1]);
    // The roof has rarity 3, and index 3 of the rarity table is gold.
    EXPECT_EQ(roof.frontColor, gold);
    EXPECT_EQ(roof.backColor, Color(0, 0, 0, 0));
    // No art is loaded here: missing pictures leave the sprites empty.
    EXPECT_FALSE(roof.frontSprite);
    EXPECT_FALSE(roof.backSprite);
}

} // namespace
} // namespace gf

// The shipped catalogue against the game's own content.

#include "server/Catalogue.h"
#include "../engine/platform/TempFolder.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace gf::test {
namespace {

const std::filesystem::path kContent = gf::test::SourceDir() / "content";

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CatalogueTest, ShippedCatalogueIsSoundAndItsDefaultPartsAreSkinsOfTheCarsThatHaveLooks) {
    auto catalogue = server::Catalogue::Load(kContent / "catalogue");
    EXPECT_TRUE(catalogue.Check().empty());
    auto& settings = catalogue.Settings();
    EXPECT_EQ(settings.cars.size(), 6u);
    EXPECT_EQ(settings.carsWeapons.size(), 10u);
    // A player alone is racing bots well within 12 seconds: the room waits at most this long for others.
    EXPECT_GT(settings.matchmaking.room.incomplete.maxTime.max, 0);
    EXPECT_LE(settings.matchmaking.room.incomplete.maxTime.max, 10);

    // The story unlocks every car and weapon that is not given away, so that each can be bought one day.
    std::set<int> unlocked;
    for (auto& chapter : settings.story.chapters)
        for (auto& stage : chapter.stages) unlocked.insert({stage.carId, stage.weaponId + 1000});
    for (auto& car : settings.cars)
        if (car.id != catalogue.Rules().newcomer.carId) EXPECT_TRUE(unlocked.count(car.id)) << car.tag;
    for (auto& weapon : settings.carsWeapons)
        if (weapon.costType != CostType::Free) EXPECT_TRUE(unlocked.count(weapon.id + 1000)) << weapon.tag;

    int checked = 0;
    for (auto& car : settings.cars) {
        std::string name = car.tag;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        auto body = kContent / "skeletons" / "cars" / (name + ".xml");
        auto pole = kContent / "skeletons" / "cars" / (name + "-pole.xml");
        if (!std::filesystem::exists(body)) continue; // a car whose looks are still to come
        for (auto& item : *settings.carsItems) {
            if (item.carId != car.id || item.rarity != 1) continue;
            std::string kind = settings.carsItemsTypes[size_t(item.typeId - 1)].name;
            if (kind == "wheel") continue; // wheels are pieces of their own, not skins
            std::string folder = kind;
            folder[0] = char(std::toupper(static_cast<unsigned char>(folder[0])));
            std::string skin = "name=\"" + folder + "/" + item.style + "\"";
            EXPECT_NE(Read(kind == "pole" ? pole : body).find(skin), std::string::npos)
                << car.tag << " has no skin " << folder << "/" << item.style;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no car with looks was checked";
}

TEST(CatalogueTest, AFaultyCatalogueIsRefusedWithItsReason) {
    TempFolder temp;
    auto folder = temp.path;
    for (auto& entry : std::filesystem::directory_iterator(kContent / "catalogue"))
        std::filesystem::copy(entry.path(), folder / entry.path().filename());
    struct Case {
        const char *text, *reason;
    } cases[] = {
        {R"({"cars": [{"id": 1, "tag": "Batmobile", "levelStart": 1}]})", "Batmobile"},
        // A client leaves such an offer out; the server must not serve one.
        {R"({"store": {"gold": [{"id": 99, "type": "gold", "value": 5, "costType": "diamonds"}]}})",
         "zz-broken.json: 'store.gold[0]'"},
    };
    for (auto& c : cases) {
        std::ofstream(folder / "zz-broken.json") << c.text;
        try {
            server::Catalogue::Load(folder);
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(CatalogueTest, AStoryRecommendsCarPowerAsTheDetailsWeighIt) {
    // The details set the recommendation against the car's five levels summed: a level of one stat instead
    // would never warn, and a stage asking less than the one before would warn the wrong way round.
    struct Case {
        int chapter, stage, power;
        const char* reason;
    } cases[] = {
        {1, 1, 1, "chapter 1 stage 1 recommends"},
        {2, 1, 6, "chapter 2 stage 1 recommends"},
        {5, 10, 51, "chapter 5 stage 10 recommends"},
    };
    for (auto& c : cases) {
        TempFolder temp;
        for (auto& entry : std::filesystem::directory_iterator(kContent / "catalogue"))
            std::filesystem::copy(entry.path(), temp.path / entry.path().filename());
        // The stage's entry set in the text itself: the chapters' stages stand in order, ten to a chapter.
        std::string story = Read(kContent / "catalogue" / "story.json");
        const std::string field = "\"levelRecommended\":";
        std::size_t at = std::string::npos;
        for (int k = 0; k <= (c.chapter - 1) * 10 + (c.stage - 1); ++k) {
            at = story.find(field, at == std::string::npos ? 0 : at + 1);
            ASSERT_NE(at, std::string::npos) << "stage " << c.chapter << "-" << c.stage;
        }
        std::size_t number = story.find_first_of("-0123456789", at + field.size());
        std::size_t end = story.find_first_not_of("-0123456789", number);
        story.replace(number, end - number, std::to_string(c.power));
        std::ofstream(temp.path / "story.json") << story;
        try {
            server::Catalogue::Load(temp.path);
            ADD_FAILURE() << "taken: chapter " << c.chapter << " stage " << c.stage << " at " << c.power;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace gf::test

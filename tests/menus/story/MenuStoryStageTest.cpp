/*
 * Checks how a story stage node combines what its markup authors with what the server's settings
 * list. A test reads a node from XML, calls Setup() with the chapter, the stage, the player's
 * record, the server's stage and the first-time flag, and then inspects StageData(). The server's
 * bots decide the source on a plain stage: when there are some, the track, modifiers, level and
 * objectives are the server's too, and when there are none the authored ones race, though the gas
 * cost still comes from the server. A boss stage puts its boss ahead of the bots and has a
 * fallback of its own for it.
 */
#include "menus/story/MenuStoryStageBoss.h"
#include "menus/story/MenuStoryStageCommon.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

/// Stage nodes as the story map authors them.
struct StoryMap : test::EngineTest {
    Scene& sc = OpenScene("Menu");

    // Reads the XML onto a fresh node and returns the behaviour through a typed pointer. If the
    // reader reports errors, the first one becomes the failure message.
    template <class T>
    T& Read(const std::string& xml) {
        T* stage = nullptr;
        auto errors = test::ReadBehaviour(sc.CreateRoot("Stage"), xml, stage);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return *stage;
    }

    // The values differ from those in Server(), such as level 9 against 14 and Night and Fire
    // against Sunset, so a check shows which source won. Of the objectives just the second is
    // authored.
    MenuStoryStageCommon& Common() {
        return Read<MenuStoryStageCommon>(R"(<MenuStoryStageCommon levelRecommended="9"
            sceneTrack="MineCaves_TNTDrums" ambientModifiers="Night; Fire">
            <bots><item carTag="Kombat" weapon="Shotgun" level="3"/><item carTag="Wraith" weapon="EMP" level="4"/></bots>
            <objective2 objective="Kills" qtd="2"/></MenuStoryStageCommon>)");
    }

    static SettingsDataStoryChapterStage Server() {
        SettingsDataStoryChapterStage stage;
        stage.gasCost = 5;
        stage.silver = 700;
        stage.levelRecommended = 14;
        stage.track = "DarkForest_LostWoods";
        stage.modifiers = {"Sunset"};
        // Two of the four entries are meant to be dropped: lower-case "predator" is not a known
        // car tag and "Laser" is not a known weapon. Predator and KissingBug remain, in that
        // order.
        stage.bots = {{"Predator", "Bazooka", 5},
                      {"predator", "Shotgun", 5},
                      {"Eleanor", "Laser", 5},
                      {"KissingBug", "MiniGun", 6}};
        // "None" stands for no objective and lower-case "flips" is not a known name, so four
        // entries come down to Time and Damage.
        stage.objectives = {{"Time", 95}, {"None", 1}, {"flips", 3}, {"Damage", 400}};
        return stage;
    }
};

TEST_F(StoryMap, ServerStageWithBotsGivesOnlyItsKnownNames) {
    auto& stage = Common();
    stage.Setup(2, 3, nullptr, Server(), true);
    auto& data = *stage.StageData();
    EXPECT_EQ(data.chapter, 2);
    EXPECT_EQ(data.stage, 3);
    EXPECT_FLOAT_EQ(data.timeScale, 1.2f) << "always the node's own";
    // The server's single track string is split at the underscore: "DarkForest_LostWoods" gives
    // the scene DarkForest and the track LostWoods.
    EXPECT_EQ(data.scene, "DarkForest");
    EXPECT_EQ(data.track, "LostWoods");
    EXPECT_EQ(data.modifiers, (std::vector<std::string>{"Sunset"}));
    EXPECT_EQ(data.levelRecommended, 14);
    EXPECT_TRUE(data.isFirstTimeInStage);
    EXPECT_FALSE(data.isBossStage);
    ASSERT_EQ(data.bots.size(), 2u) << "names are matched exactly";
    EXPECT_EQ(data.bots[0]->tag, "Predator");
    EXPECT_EQ(data.bots[0]->weapon, Weapon::Bazooka);
    EXPECT_EQ(data.bots[1]->tag, "KissingBug");
    // A settings entry has one level number, which is applied to the car's separate stats, so
    // level 6 shows up as rotate 6.
    EXPECT_EQ(data.bots[1]->level.rotate, 6);
    ASSERT_EQ(data.objectives.size(), 2u);
    EXPECT_EQ(data.objectives[0].objective, StoryObjective::Task::Time);
    EXPECT_EQ(data.objectives[0].qtd, 95);
    EXPECT_EQ(data.objectives[1].objective, StoryObjective::Task::Damage);
    EXPECT_EQ(stage.gasCost, 5);
    EXPECT_EQ(stage.silverReward, 700);
}

TEST_F(StoryMap, WithoutServerBotsTheAuthoredStageRaces) {
    auto& stage = Common();
    auto server = Server();
    // Just the bots are removed. The server's track, modifiers, level and objectives are still
    // filled in, and the checks below show that they are passed over.
    server.bots.clear();
    auto record = std::make_shared<UserDataStoryStage>();
    stage.Setup(1, 4, record, server, false);
    auto& data = *stage.StageData();
    EXPECT_EQ(data.sceneTrack, "MineCaves_TNTDrums");
    EXPECT_EQ(data.modifiers, (std::vector<std::string>{"Night", "Fire"}));
    EXPECT_EQ(data.levelRecommended, 9);
    EXPECT_EQ(data.gasCost, 5) << "gas is the server's either way";
    // Compares pointers: the stage data carries the very record passed in, not a copy of it.
    EXPECT_EQ(data.userData, record);
    ASSERT_EQ(data.bots.size(), 2u);
    EXPECT_EQ(data.bots[1]->tag, "Wraith");
    EXPECT_EQ(data.bots[1]->weapon, Weapon::EMP);
    EXPECT_EQ(data.bots[1]->level.damage, 4);
    EXPECT_EQ(data.bots[1]->items.color, "");
    ASSERT_EQ(data.objectives.size(), 1u) << "objective 3 is None";
    EXPECT_EQ(data.objectives[0].objective, StoryObjective::Task::Kills);

    // A retry lowers the damage in the records it races; opening the stage again starts afresh.
    data.bots[1]->level.damage = 1;
    // `before` is compared by pointer, so the second Setup() must have made a new record instead
    // of resetting the old one. StageData() is asked again because `data` refers to what the first
    // call produced.
    auto before = data.bots[1];
    stage.Setup(1, 4, record, server, false);
    EXPECT_NE(stage.StageData()->bots[1], before);
    EXPECT_EQ(stage.StageData()->bots[1]->level.damage, 4);
}

TEST_F(StoryMap, TheBossRacesFirstInItsAuthoredParts) {
    auto& stage = Read<MenuStoryStageBoss>(R"(<MenuStoryStageBoss sceneTrack="DesertTown_PredatorBoss">
        <bots><item carTag="Eleanor" weapon="GatlingGun" level="2"/></bots>
        <boss carTag="Predator" weapon="DoubleCannon" level="7"><items color="Color_02" roof="Roof_01"/></boss>
        </MenuStoryStageBoss>)");
    auto server = Server();
    server.boss = SettingsDataStoryChapterStageBot{"Kombat", "Flamethrower", 8};
    stage.Setup(1, 6, nullptr, server, false);
    auto& bots = stage.StageData()->bots;
    // The boss plus the two server bots whose names are known.
    ASSERT_EQ(bots.size(), 3u);
    EXPECT_TRUE(bots[0]->isBoss);
    EXPECT_EQ(bots[0]->tag, "Kombat") << "the server's boss";
    EXPECT_EQ(bots[0]->level.shield, 8);
    EXPECT_EQ(bots[0]->items.roof, "Roof_01") << "in the authored parts";
    EXPECT_TRUE(stage.StageData()->isBossStage);
    // Server() lists valid objectives, yet a boss stage takes none of them.
    EXPECT_TRUE(stage.StageData()->objectives.empty());

    server.boss->weapon = "Railgun";
    stage.Setup(1, 6, nullptr, server, false);
    EXPECT_EQ(stage.StageData()->bots[0]->tag, "Predator") << "an unknown gun falls back to the authored boss";
    // Now the bots come from the markup as well, so the count is the authored boss and the one
    // authored bot.
    server.bots.clear();
    stage.Setup(1, 6, nullptr, server, false);
    ASSERT_EQ(stage.StageData()->bots.size(), 2u);
    EXPECT_EQ(stage.StageData()->bots[0]->weapon, Weapon::DoubleCannon);
    EXPECT_EQ(stage.StageData()->bots[1]->tag, "Eleanor");
}

} // namespace
} // namespace gf

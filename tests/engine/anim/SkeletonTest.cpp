/*
 * Checks skeletons from parsing to drawing: the setup pose, animation tracks, events, skins, bone
 * followers and an Animator as the driver. The fixture parses one car skeleton into the shared
 * library as "test/car", and tests reach it there by name, directly or through a component's XML.
 * Components advance their animations as frames pass and pose the bones, and the tests then read
 * bones, followers or quads from that pose. Library and sprite atlas are static and outlive a
 * test, so the fixture empties both at its end.
 */
#include "engine/anim/AnimFixture.h"
#include "support/SourceDir.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BoneFollower.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/base/Errors.h"
#include "engine/content/Content.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include <filesystem>
#include <fstream>

namespace gf {
namespace {

struct Skeletons : test::AnimTest {
    Skeletons() {
        RenderOptions options;
        options.mode = RenderMode::Off; // the art is loaded; nothing is drawn
        render = std::make_unique<RenderSystem>(options);
        world->AddSubsystem(*render);
        SkeletonLibrary::Add("test/car", SkeletonData::Parse(test::carSkeleton, "car.xml"));
    }
    ~Skeletons() override {
        world->RemoveSubsystem(*render);
        // The world goes before the library and the atlas are cleared, so that the components in
        // its scenes are gone before the skeletons and sprites they use.
        world.reset();
        SkeletonLibrary::Clear();
        SpriteAtlas::Clear(); // later tests in this program expect no art loaded
    }
    static void ExpectNear(Vec2 a, Vec2 b, float tolerance = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
    }

    std::unique_ptr<RenderSystem> render;
    Scene& sc = OpenScene();
};

TEST_F(Skeletons, SetupPoseComposesBonesParentsFirst) {
    Skeleton s(SkeletonLibrary::Find("test/car"));
    ExpectNear(s.FindBone("body")->SkeletonPosition(), {0, 1});
    // The wheel's place already includes the body's: in the last test the body rises and the wheel
    // goes from y = 0 to 1 with it.
    ExpectNear(s.FindBone("wheel")->SkeletonPosition(), {2, 0});
    EXPECT_NEAR(s.FindBone("wheel")->SkeletonRotation(), 90, 1e-3);
    EXPECT_EQ(s.FindSlot("body")->attachment->sprite, "ui/plate-steel");
    EXPECT_EQ(s.FindSlot("weapon")->attachment, nullptr);
    EXPECT_FLOAT_EQ(s.Data().FindAnimation("hit")->duration, 0.4f);
}

TEST_F(Skeletons, BrokenFilesNameTheirLine) {
    // A case holds a broken text, the line the error must name and a phrase from its message.
    // Lines count from 1, so two line breaks before the bad element give 3. The third case expects
    // 1, the line of the root, because an attachment missing from the default skin is reported
    // there and not at the slot.
    struct Case {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        {"<skeleton>\n<bone name=\"a\"/>\n<bone name=\"b\" parent=\"c\"/></skeleton>", 3, "parent bone 'c'"},
        {"<skeleton>\n<bone name=\"a\"/>\n<slot name=\"s\" bone=\"x\"/></skeleton>", 3, "no bone 'x'"},
        {"<skeleton>\n<bone name=\"a\"/>\n<slot name=\"s\" bone=\"a\" attachment=\"pic\"/></skeleton>", 1,
         "default skin lacks"},
        {"<skeleton>\n<bone name=\"a\"/>\n<animation name=\"go\">\n<bone name=\"a\"><spin/></bone></animation>"
         "</skeleton>",
         4, "<spin> is no key"},
        {"<skeleton>\n<bone name=\"a\" x=\"far\"/></skeleton>", 2, "'far' is no number"},
        {"<skeleton>\n<bones/></skeleton>", 2, "no place in a skeleton"},
    };
    for (auto& c : cases) {
        try {
            SkeletonData::Parse(c.text, "broken.xml");
            // Reached when Parse returns without throwing. Without this, a text accepted by
            // mistake would pass unnoticed.
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.line, c.line) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(Skeletons, AFolderLoadsUnderItsPathsAndSkipsBrokenFiles) {
    namespace fs = std::filesystem;
    fs::path folder =
        fs::temp_directory_path() / ("skeletons-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(folder / "cars");
    // These streams are temporaries: each closes its file at the end of its statement, so the
    // contents are written out when LoadFolder reads them.
    std::ofstream(folder / "cars" / "ripsaw.xml") << test::carSkeleton;
    std::ofstream(folder / "cars" / "broken.xml") << "<skeleton><bone/></skeleton>";
    std::ofstream(folder / "notes.txt") << "not a skeleton";
    // The one error is for broken.xml; notes.txt is passed over without one. The file that loads
    // is keyed by its path below the folder, without the extension.
    test::ExpectErrors(1);
    EXPECT_EQ(SkeletonLibrary::LoadFolder(folder.string()), 1);
    EXPECT_NE(SkeletonLibrary::Find("cars/ripsaw"), nullptr);
    EXPECT_EQ(SkeletonLibrary::Find("cars/broken"), nullptr);
    fs::remove_all(folder);
}

TEST_F(Skeletons, ContentFindsSkeletonsInItsFolder) {
    // Drops what the fixture added, so a skeleton found below must come from the opened content.
    SkeletonLibrary::Clear();
    Content::Get().Open(gf::test::SourceDir() / "tests/engine/anim/fixture");
    // The world finds a scene by name through the resolver and fills it through the builder, so
    // both must be set before LoadSceneNow.
    world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
        return Content::Get().ResolveScene(n, name, index);
    });
    world->SetSceneBuilder([](Scene& s) { Content::Get().BuildScene(s); });
    ASSERT_TRUE(world->LoadSceneNow("Garage"));
    Node* showroom = world->ActiveScene()->Find("Showroom");
    auto* car = showroom->Get<SkeletonAnimation>();
    ASSERT_TRUE(car && car->IsValid());
    EXPECT_EQ(car->sortingLayer.Name(), "Foreground");
    EXPECT_FLOAT_EQ(car->GetSkeleton()->FindSlot("wheel")->attachment->size.x, 2);
    Frames(1);
    ExpectNear(Vec2(showroom->Find("Dust")->Position()), {2, -2});
}

TEST_F(Skeletons, TrackOnePlaysOverTrackZeroAndClearingItRevealsTheOneBelow) {
    Node& car = sc.CreateRoot("Car");
    auto& anim =
        AddFrom<SkeletonAnimation>(car, R"(<SkeletonAnimation skeletonData="test/car" animationName="drive"/>)");
    Bone& wheel = *anim.GetSkeleton()->FindBone("wheel");
    EXPECT_FLOAT_EQ(anim.State().GetCurrent(0)->Duration(), 1);
    EXPECT_FLOAT_EQ(anim.AnimationDuration("bounce"), 0.5f);
    // Drive turns the wheel by -360 in its 1 s, so 0.25 s gives 90 - 90 = 0.
    Frames(5, 0.05);
    EXPECT_NEAR(wheel.rotation, 0, 1e-3) << "a quarter turn back from the setup's 90";

    std::vector<std::string> done;
    anim.State().onComplete.Add([&](int track, const std::string& name) { done.push_back(name); });
    ASSERT_NE(anim.SetAnimation(1, "hit", false), nullptr);
    // 0.2 s is half of hit's 0.4 s. The wheel shows hit's angle while drive keeps running unseen
    // on track 0.
    Frames(2, 0.1);
    EXPECT_NEAR(wheel.rotation, 135, 1e-3) << "track 1 replaces what it keys";
    Color body = anim.GetSkeleton()->FindSlot("body")->color;
    EXPECT_NEAR(body.g, 0.5f, 1e-4);
    Frames(2, 0.1);
    EXPECT_EQ(done, (std::vector<std::string>{"hit"}));
    anim.ClearTrack(1);
    Frames(1, 0.1);
    // Track 0 did not pause: 0.25 + 0.2 + 0.2 + 0.1 = 0.75 s. Clearing track 1 therefore shows
    // drive three quarters through its turn, not where hit began.
    EXPECT_NEAR(wheel.rotation, 90 - 360 * 0.75f, 1e-2);

    test::ExpectErrors(2);
    EXPECT_EQ(anim.SetAnimation(0, "fly", true), nullptr);
    EXPECT_FALSE(anim.SetSkin("gold"));
}

TEST_F(Skeletons, EventsComeOncePerPlayAndLengthsAreReadable) {
    Node& car = sc.CreateRoot("Car");
    auto& anim =
        AddFrom<SkeletonAnimation>(car, R"(<SkeletonAnimation skeletonData="test/car" animationName="drive"/>)");
    int bumps = 0;
    anim.State().onEvent.Add([&](const std::string& name) { bumps += name == "Bump"; });
    Frames(26, 0.1);
    EXPECT_EQ(bumps, 3) << "at 0.5, 1.5 and 2.5";
    // Setting the animation starts the track again from 0, so the Bump at 0.5 is passed once more;
    // the 2 s after the end add none.
    anim.SetAnimation(0, "drive", false);
    Frames(30, 0.1);
    EXPECT_EQ(bumps, 4) << "a play that does not loop passes it once";
}

TEST_F(Skeletons, SkinsReplaceAttachmentsAndFallBackToTheDefault) {
    Skin merged("merged");
    const SkeletonData& data = *SkeletonLibrary::Find("test/car");
    // Both wheel skins fill the same slot under the same attachment name, so the small wheel added
    // next replaces the big one.
    merged.AddSkin(*data.FindSkin("wheels/big"));
    merged.AddSkin(*data.FindSkin("wheels/small"));
    merged.AddSkin(*data.FindSkin("weapon/saw"));
    EXPECT_FLOAT_EQ(merged.GetAttachment(data.FindSlot("wheel"), "wheel")->size.x, 0.5f) << "the later wins";

    Skeleton s(SkeletonLibrary::Find("test/car"));
    ASSERT_TRUE(s.SetSkin("wheels/big"));
    EXPECT_FLOAT_EQ(s.FindSlot("wheel")->attachment->size.x, 2);
    EXPECT_EQ(s.FindSlot("body")->attachment->sprite, "ui/plate-steel") << "what the skin lacks comes from the default";
    // The file has a skin weapon/saw, but the search covers the current skin and the default, not
    // the other skins.
    EXPECT_FALSE(s.SetAttachment("weapon", "saw")) << "neither skin has it";
    EXPECT_TRUE(s.SetAttachment("wheel", ""));
    EXPECT_EQ(s.FindSlot("wheel")->attachment, nullptr);
}

TEST_F(Skeletons, WorldSkeletonsDrawTheirAttachmentsWhereTheNodeIs) {
    ASSERT_TRUE(Sprite::Find("cars/wheel")) << "the shipped art is baked";
    Node& car = sc.CreateRoot("Car");
    car.localPosition = {10, 0, 0};
    auto& anim = AddFrom<SkeletonAnimation>(car, R"(<SkeletonAnimation skeletonData="test/car" scale="2"/>)");
    Vec2 min, max;
    // No frame has run yet: the setup pose is in place as soon as the component is added.
    ASSERT_TRUE(anim.WorldBounds(min, max));
    // The body is 4 x 1 about (0, 1) and the wheel 1 x 1 about (2, 0), both doubled, from x = 10; the art's
    // transparent edge is trimmed, so the drawn box is a little smaller.
    ExpectNear(min, {6, -1}, 0.05f);
    // The wheel's right edge at 2.5 and the body's top at 1.5, both doubled: 10 + 5 = 15 and 3.
    ExpectNear(max, {15, 3}, 0.05f);
    int quads = 0;
    anim.ForEachQuad({1, 1, 1, 1}, [&](const Sprite&, const std::array<Vec2, 4>&, Color) { ++quads; });
    EXPECT_EQ(quads, 2) << "the empty weapon slot draws nothing";
}

TEST_F(Skeletons, BoneFollowersTrackBonesInTheWorldAndInTheInterface) {
    Node& race = sc.CreateRoot("Race");
    Node& car = race.CreateChild("Car");
    car.localPosition = {10, 5, 0};
    AddFrom<SkeletonAnimation>(car, R"(<SkeletonAnimation skeletonData="test/car" animationName="drive"/>)");
    Node& dust = race.CreateChild("Dust");
    auto& follower = AddFrom<BoneFollower>(dust, R"(<BoneFollower skeleton="../Car" bone="wheel"/>)");
    Frames(1, 0.25);
    // The car's (10, 5) plus the wheel's (2, 0) in the skeleton.
    ExpectNear(Vec2(dust.Position()), {12, 5});
    EXPECT_NEAR(dust.Rotation(), 0, 1e-2) << "the wheel has turned a quarter back";

    Node& panel = sc.CreateRoot("Garage");
    panel.localPosition = {640, 360, 0};
    AddFrom<SkeletonGraphic>(panel, R"(<SkeletonGraphic skeletonData="test/car" unitsPerSkeletonUnit="50"/>)");
    Node& badge = panel.CreateChild("Badge");
    AddFrom<BoneFollower>(badge, R"(<BoneFollower skeleton=".." bone="body" followRotation="false"/>)");
    Frames(1);
    // The body's (0, 1) at 50 units per skeleton unit lies 50 above the panel: 360 + 50 = 410.
    ExpectNear(Vec2(badge.Position()), {640, 410});

    // Two frames but one error: a bone that is not found is reported once, not again in the next
    // frame.
    test::ExpectErrors(1);
    follower.bone = "exhaust";
    Frames(2);
}

TEST_F(Skeletons, InterfaceSkeletonsPaintInCanvasPixels) {
    Node& panel = sc.CreateRoot("Garage");
    auto& rect = panel.Add<RectTransform>();
    panel.localPosition = {100, 100, 0}; // where a layout would have put it
    auto& graphic = AddFrom<SkeletonGraphic>(panel, R"(<SkeletonGraphic skeletonData="test/car"
                                                        unitsPerSkeletonUnit="10" initialSkin="wheels/big"/>)");
    UiPainter painter;
    graphic.Paint(painter, rect);
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    int vertices = 0;
    for (auto& b : painter.Batches())
        for (auto& v : b.vertices) {
            lo = glm::min(lo, Vec2(v.position));
            hi = glm::max(hi, Vec2(v.position));
            ++vertices;
        }
    EXPECT_EQ(vertices, 8);
    // In skeleton units body and wheel together span (-2, -1) to (3, 1.5). Ten pixels a unit from
    // (100, 100) gives (80, 90) to (130, 115).
    ExpectNear(lo, {80, 90}, 0.5f);
    ExpectNear(hi, {130, 115}, 0.5f); // the big wheel is 2 x 2 about (2, 0)
}

TEST_F(Skeletons, AnAnimatorPlaysItsStatesMotionsOnASkeleton) {
    Node& car = sc.CreateRoot("Car");
    auto& skeleton = AddFrom<SkeletonMecanim>(car, R"(<SkeletonMecanim skeletonData="test/car"/>)");
    AddFrom<Animator>(car, R"(<Animator><layers><item name="Base"><states>
        <item name="Bounce" length="0.5" loop="true" motion="bounce"/>
    </states></item></layers></Animator>)");
    // A quarter of the 0.5 s bounce lifts the body from 1 to 1.5. The Animator keeps the time, and
    // the state's motion names the skeleton animation to pose.
    Frames(1, 0.125);
    EXPECT_NEAR(skeleton.GetSkeleton()->FindBone("body")->position.y, 1.5f, 1e-4);
    Frames(1, 0.125);
    ExpectNear(skeleton.GetSkeleton()->FindBone("wheel")->SkeletonPosition(), {2, 1});
}

} // namespace
} // namespace gf

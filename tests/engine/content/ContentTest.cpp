/*
 * Loads fixture content through the world and checks the node tree, references and error reports
 * that come out of it. The content is opened first; then a resolver turns a requested scene name
 * into a known scene, and a builder fills that scene with nodes. Small behaviours with declared
 * fields serve as probes: content fills the fields and the tests read them back. Later tests use
 * short inline elements, or bare contexts, to check deferred steps, reference lists and shared
 * records.
 */
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "support/EngineTest.h"
#include "support/SourceDir.h"

namespace gf {
namespace {

struct Step {
    float seconds = 0;
    std::string name;
    FIELDS(seconds, name)
};

class Probe : public Behaviour {
public:
    std::string label;
    float speed = 1;
    Color tint;
    Ref<Node> target;
    Ref<Node> camera;
    std::vector<int> numbers;
    std::vector<Step> steps;
    // Lists what content may set. The flags awoken and sawHud are left out, so they change in
    // Awake alone.
    FIELDS(label, speed, tint, target, camera, numbers, steps)
    bool awoken = false;
    bool sawHud = false;
    void Awake() override {
        awoken = true;
        // Looked up while Awake runs, so the flag tells whether the rest of the scene was already
        // built at that moment. GetScene is tested first because it may be null.
        sawHud = node().GetScene() && node().GetScene()->Find("Hud");
    }
};
GF_BEHAVIOUR(Probe);

struct ContentLoading : test::EngineTest {
    ContentLoading() {
        Content::Get().Open(gf::test::SourceDir() / "tests/engine/content/fixture");
        // Neither callback keeps a reference to the content. Both go through Content::Get() when
        // called, so they depend on the fixture directory having been opened above.
        world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
            return Content::Get().ResolveScene(n, name, index);
        });
        world->SetSceneBuilder([](Scene& s) { Content::Get().BuildScene(s); });
    }
};

TEST_F(ContentLoading, TemplatesOverridesStylesAndReferencesBuildOneTree) {
    ASSERT_TRUE(world->LoadSceneNow("Main"));
    Scene& s = *world->ActiveScene();
    Node* hud = s.Find("Hud");
    ASSERT_TRUE(hud);
    auto* probe = hud->Get<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->label, "hud");
    EXPECT_FLOAT_EQ(probe->speed, 7.5f); // from the style, through a theme value
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(probe->steps.size(), 2u);
    EXPECT_EQ(probe->steps[1].name, "b");
    // Compared by pointer: the reference must reach the very node that a lookup by path finds.
    EXPECT_EQ(probe->target.Get(), s.Find("Hud/Left/Title"));
    EXPECT_EQ(probe->camera.Get(), s.Find("Camera"));
    EXPECT_TRUE(probe->awoken);

    Node* left = s.Find("Hud/Left");
    EXPECT_EQ(left->localPosition, Vec3(5, 6, 0)); // the instance's place wins over the template's
    EXPECT_EQ(left->GetAll<Probe>().size(), 1u);   // the element sets fields on the template's behaviour
    EXPECT_EQ(left->Get<Probe>()->label, "left");
    EXPECT_EQ(left->Get<Probe>()->tint, Color::Hex("#24120f"));
    Node* title = s.Find("Hud/Left/Title");
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_EQ(title->Get<Probe>()->label, "renamed");
    EXPECT_FALSE(title->Get<Probe>()->awoken); // inactive: created on first activation
    // Left and Right each hold a Title. Left's was renamed and Right's still reads title, so an
    // override on one instance leaves the other alone.
    EXPECT_EQ(s.Find("Hud/Right/Title")->Get<Probe>()->label, "title");
    EXPECT_EQ(s.Find("Camera")->localPosition.z, -20);
    EXPECT_TRUE(s.Find("Camera")->Get<Probe>()->sawHud) << "the whole scene is there before the first creation";
}

TEST_F(ContentLoading, TheCheckListsEveryProblemWithFileAndLine) {
    auto errors = Content::Get().CheckAll();
    // Matches a substring, so an expected text need not spell out the whole message. The count of
    // 4 at the end then catches a problem that no line here names.
    auto has = [&](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(), [&](auto& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("scenes/broken.xml:3: <Probe> has no field 'speeed'")) << ::testing::PrintToString(errors);
    EXPECT_TRUE(has("scenes/broken.xml:4: unknown behaviour <Nonsense>"));
    EXPECT_TRUE(has("scenes/broken.xml:5: no node at 'Missing/Child'"));
    EXPECT_TRUE(has("scenes/broken.xml:7: unknown template 'panels/none'"));
    EXPECT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
}

TEST_F(ContentLoading, ABrokenSceneFailsToLoadWithOneClearError) {
    // Two loads are about to fail with one error each, so two are announced beforehand.
    test::ExpectErrors(2);
    EXPECT_FALSE(world->LoadSceneNow("Broken"));
    EXPECT_FALSE(world->LoadSceneNow("Nowhere"));
}

TEST_F(ContentLoading, TemplatesInstantiateFromCodeInactiveUntilAdded) {
    ASSERT_TRUE(world->LoadSceneNow("Main"));
    auto card = Content::Get().Instantiate("panels/card");
    EXPECT_FALSE(card->Get<Probe>()->awoken);
    // Awake runs inside AddRoot, not a frame later: the flag is already set on the next line.
    Node& placed = world->ActiveScene()->AddRoot(card);
    EXPECT_TRUE(placed.Get<Probe>()->awoken);
    EXPECT_THROW(Content::Get().Instantiate("panels/none"), ContentError);
}

} // namespace
} // namespace gf

namespace gf {
namespace {

class Picker : public Behaviour {
public:
    std::vector<Ref<Node>> targets;
    FIELDS(targets)
};
GF_BEHAVIOUR(Picker);

// Steps deferred in several files run in the order they were deferred, not file by file: a template built on
// another re-points a reference its base set, and the later setting must win whichever file was read first.
TEST(ContentDeferral, StepsOfSeveralFilesRunInTheOrderTheyWereDeferred) {
    // The steps alternate between base, derived and base, so running file by file would give 1 3 2
    // or 2 1 3. Passing the files in both orders rules out a result that merely follows the list.
    ContentContext base("templates/base.xml"), derived("templates/derived.xml");
    std::string ran;
    for (const auto& files :
         {std::vector<ContentContext*>{&derived, &base}, std::vector<ContentContext*>{&base, &derived}}) {
        // The contexts are used again in the second round, so the exact match also shows that
        // RunDeferred leaves no old steps behind.
        ran.clear();
        base.Defer([&] { ran += "1 "; });
        derived.Defer([&] { ran += "2 "; });
        base.Defer([&] { ran += "3 "; });
        ContentContext::RunDeferred(files);
        EXPECT_EQ(ran, "1 2 3 ");
    }
}

// References in a one-attribute list resolve after the list has grown: the list must not have moved.
TEST_F(ContentLoading, AListOfReferencesInOneAttributeResolvesEveryItem) {
    ASSERT_TRUE(world->LoadSceneNow("Main"));
    Node& root = world->ActiveScene()->CreateRoot("Pick");
    std::string names;
    // Forty items make a vector that grows item by item move its storage several times, which
    // would leave any pointer to an earlier item stale.
    for (int i = 0; i < 40; ++i) {
        root.CreateChild("T" + std::to_string(i));
        names += (i ? ";" : "") + std::string("T") + std::to_string(i);
    }
    Picker* picker = nullptr;
    auto errors = test::ReadBehaviour(root, "<Picker targets=\"" + names + "\"/>", picker);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(picker->targets.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(picker->targets[std::size_t(i)].Get(), root.Find("T" + std::to_string(i)));
}

} // namespace
} // namespace gf

namespace gf {
namespace {

class Roster : public Behaviour {
public:
    std::shared_ptr<Step> lead;
    // Items start out as no record at all, so reading has to create one for each before it can
    // fill the fields.
    std::vector<std::shared_ptr<Step>> crew;
    FIELDS(lead, crew)
};

struct SharedRecords : test::EngineTest {};

TEST_F(SharedRecords, ReadAsTheRecordTheyPointAtEachItsOwn) {
    Node& node = OpenScene().CreateRoot("Roster");
    Roster* roster = nullptr;
    auto errors = test::ReadBehaviour(node, R"(<Roster><lead seconds="2" name="Dune Viper"/>
        <crew><item name="Rustbucket"/><item seconds="1.5"/></crew></Roster>)",
                                      roster);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    ASSERT_TRUE(roster->lead);
    EXPECT_EQ(roster->lead->name, "Dune Viper");
    EXPECT_FLOAT_EQ(roster->lead->seconds, 2);
    ASSERT_EQ(roster->crew.size(), 2u);
    ASSERT_TRUE(roster->crew[0] && roster->crew[1]);
    // Pointers are compared, not contents: two items must not share one record. The first gives
    // just a name and the second just seconds, so each is also filled on its own.
    EXPECT_NE(roster->crew[0], roster->crew[1]);
    EXPECT_EQ(roster->crew[0]->name, "Rustbucket");
    EXPECT_FLOAT_EQ(roster->crew[1]->seconds, 1.5f);
}

} // namespace
} // namespace gf

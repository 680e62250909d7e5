/*
 * Loads interface scenes from content folders on disk and checks where their nodes land on screen
 * and which of them can be tapped. The fixture points the world's scene lookup and building at the
 * shared Content, loads a scene and runs one frame before rectangles are read. One test uses a
 * small folder beside the tests, the other the shipped content, with text and sprites set up
 * first.
 */
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiFixture.h"
#include "support/SourceDir.h"

namespace gf {
namespace {

// Counts the calls of Retry that a tap on the loaded scene's button ends in. It joins the
// Interface node after loading, so the button has to find it later than that.
class MenuProbe : public Behaviour {
public:
    int retries = 0;
    void Retry() { ++retries; }
};
GF_BEHAVIOUR(MenuProbe);
GF_OPERATION(MenuProbe, Retry);

struct InterfaceContent : test::UiTest {
    ~InterfaceContent() override {
        // The shipped art stays loaded for the process otherwise; later tests expect their own atlases.
        CloseWorld();
        // Comes after the world is closed, so no node of the scene is left when the sprites go.
        SpriteAtlas::Clear();
    }
    void Open(const std::filesystem::path& folder, const std::string& scene) {
        Content::Get().Open(folder);
        world->SetSceneResolver([](const std::string& n, std::string& name, int& index) {
            return Content::Get().ResolveScene(n, name, index);
        });
        world->SetSceneBuilder([](Scene& s) { Content::Get().BuildScene(s); });
        ASSERT_TRUE(world->LoadSceneNow(scene));
        Frames(1);
    }
    Rect RectAt(const char* path) {
        Node* n = world->ActiveScene()->Find(path);
        EXPECT_NE(n, nullptr) << path;
        // A missing node fails the test but yields an empty rectangle, so the checks after it
        // still run.
        return n ? ScreenRectOf(*n) : Rect{};
    }
};

TEST_F(InterfaceContent, LayoutAttributesPlaceNodesWhateverTheirOrder) {
    Open(gf::test::SourceDir() / "tests/engine/ui/fixture", "Menu");
    EXPECT_EQ(RectAt("Interface/Retry"), (Rect{480, 52, 320, 88}));
    EXPECT_EQ(RectAt("Interface/Corner"), (Rect{1160, 600, 100, 100}));
    EXPECT_EQ(RectAt("Interface/Moved"), (Rect{540, 230, 200, 60})) << "a template placed by the scene";
    EXPECT_EQ(RectAt("Interface/Styled").width, 480) << "a style sizes it";

    auto& probe = world->ActiveScene()->Find("Interface")->Add<MenuProbe>();
    // The middle of Retry: 480 + 320 / 2 across and 52 + 88 / 2 up.
    input.Tap({640, 96});
    Frames(1);
    EXPECT_EQ(probe.retries, 1);
}

TEST_F(InterfaceContent, TheGalleryLaysOutOnShippedContent) {
    TextSystem text((gf::test::SourceDir() / "content").string());
    world->AddSubsystem(text);
    ASSERT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
    Open(gf::test::SourceDir() / "content", "Gallery");
    // Its buttons stack in a column at the left, the locked one last and not tappable.
    Rect story = RectAt("Interface/Buttons/Story"), garage = RectAt("Interface/Buttons/Garage");
    EXPECT_NEAR(story.x, 60, 0.5f) << "300 wide, centred in the 340 wide column 40 from the left";
    EXPECT_GT(story.y, garage.y);
    Node* locked = world->ActiveScene()->Find("Interface/Buttons/Disabled");
    ASSERT_NE(locked, nullptr);
    std::vector<Node*> tappable;
    for (auto& t : ui.Tappables()) tappable.push_back(t.control);
    EXPECT_NE(std::find(tappable.begin(), tappable.end(), world->ActiveScene()->Find("Interface/Buttons/Story")),
              tappable.end());
    EXPECT_EQ(std::find(tappable.begin(), tappable.end(), locked), tappable.end());
    EXPECT_EQ(ui.HitTest(RectAt("Interface/Buttons/Disabled").Center()).control, nullptr);
    // The readouts keep to the top-right corner on a wide screen too.
    ui.SetScreenSize({2560, 1080});
    Rect readouts = RectAt("Interface/Readouts");
    // At this size the canvas scale is 1.5, so margins of 40 and 128 units become 60 and 192
    // pixels and the corner sits at (2500, 888).
    EXPECT_NEAR(readouts.Max().x, 2560 - 40 * 1.5f, 0.5f);
    EXPECT_NEAR(readouts.Max().y, 1080 - 128 * 1.5f, 0.5f);
    // The text system is a local, so the world has to let go of it before the test returns.
    world->RemoveSubsystem(text);
}

} // namespace
} // namespace gf

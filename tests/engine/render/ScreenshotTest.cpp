#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

#include <filesystem>
#include <stb_image.h>

namespace gf::test {
namespace {

class ScreenshotTest : public RenderTest {};

bool Near(Color a, Color b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

TEST_F(ScreenshotTest, OffscreenFrameShowsTheSpritesColoursAndTheirOrder) {
    ASSERT_TRUE(render->HasContext());
    Scene& s = OpenScene();
    Camera& camera = AddCamera(s, {0, 0}, 2);
    camera.background = Color::Hex("#2b7f9e");

    // The round button at the centre; the plate half over it on its right, drawn later by order.
    Node& button = s.CreateRoot("Button");
    auto& buttonRenderer = button.Add<SpriteRenderer>();
    buttonRenderer.sprite = Sprite::Find("ui/button-round");
    ASSERT_TRUE(buttonRenderer.sprite);
    Node& plate = s.CreateRoot("Plate");
    plate.localPosition = {1.2f, 0, 0};
    auto& plateRenderer = plate.Add<SpriteRenderer>();
    plateRenderer.sprite = Sprite::Find("ui/plate-steel");
    plateRenderer.sortingOrder = 1;
    Frames(1);

    int w = 0, h = 0;
    auto pixels = render->CaptureFrame(w, h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 360);
    // 2 units from the plane with a 60 degree view: 360 px show 2.31 units, 156 px a unit.
    float pixelsPerUnit = 360 / (2 * 2 * std::tan(30 * Deg2Rad));
    auto at = [&](float x, float y) {
        return PixelAt(pixels, w, RoundToInt(320 + x * pixelsPerUnit), RoundToInt(180 - y * pixelsPerUnit));
    };
    EXPECT_TRUE(Near(at(-1.8f, 1.0f), Color::Hex("#2b7f9e"))) << "background";
    Color face = at(0, 0.3f); // the hot face above the arrow
    EXPECT_GT(face.r, 0.9f);
    EXPECT_GT(face.g, 0.7f);
    EXPECT_LT(face.b, 0.35f);
    EXPECT_TRUE(Near(at(0, 0), Color::Hex("#fff4dc"), 0.1f)) << "the arrow in the middle";
    // Where the plate overlaps the button's right edge the plate's dark face wins: it sorts later.
    Color overlap = at(0.45f, 0);
    EXPECT_LT(overlap.r, 0.45f);
    EXPECT_LT(std::abs(overlap.r - overlap.b), 0.15f) << "steel is grey-blue, not orange";

    // Raising the button's order brings it over the plate.
    buttonRenderer.sortingOrder = 2;
    pixels = render->CaptureFrame(w, h);
    EXPECT_GT(at(0.45f, 0).r, 0.6f);
    EXPECT_GT(render->Stats().commands, 1);
    EXPECT_EQ(render->Stats().batches, 1) << "both sprites share the atlas page: one draw";
}

TEST_F(ScreenshotTest, ScreenshotWritesAPngOfTheDrawableSize) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color(1, 0, 0, 1);
    Frames(1);
    auto path = std::filesystem::temp_directory_path() / "gearfang-screenshot-test.png";
    ASSERT_TRUE(render->Screenshot(path.string()));
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    EXPECT_EQ(png[0], 255);
    EXPECT_EQ(png[1], 0);
    stbi_image_free(png);
    std::filesystem::remove(path);
}

class RenderOffTest : public RenderTest {
protected:
    RenderOffTest() : RenderTest(RenderMode::Off) {}
};

TEST_F(RenderOffTest, KeepsTheViewForVisibilityButRefusesScreenshots) {
    EXPECT_FALSE(render->HasContext());
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10);
    Node& n = s.CreateRoot("Wheel");
    auto& wheel = n.Add<SpriteRenderer>();
    wheel.sprite = Sprite::Find("cars/wheel");
    Frames(1);
    EXPECT_TRUE(wheel.IsVisible());
    n.localPosition = {40, 0, 0}; // far to the right of a 20-unit-wide view
    EXPECT_FALSE(wheel.IsVisible());
    n.localPosition = {40, 0, 80}; // deep enough that the wider view reaches it
    EXPECT_TRUE(wheel.IsVisible());
    ExpectErrors(1);
    EXPECT_FALSE(render->Screenshot("unused.png"));
}

} // namespace
} // namespace gf::test

#include "engine/render/Camera.h"
#include "engine/render/RenderFixture.h"
#include "engine/text/Label.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace gf {
namespace {

class InterfaceOnScreen : public test::RenderTest {};

Node& Widget(Node& parent, const char* name, const char* anchor, const char* at, const char* size) {
    Node& n = parent.CreateChild(name);
    std::string error;
    ApplyLayoutAttribute(n, "anchor", anchor, error);
    ApplyLayoutAttribute(n, "at", at, error);
    ApplyLayoutAttribute(n, "size", size, error);
    return n;
}

bool IsColour(Color c, Color want) {
    return std::abs(c.r - want.r) < 0.1f && std::abs(c.g - want.g) < 0.1f && std::abs(c.b - want.b) < 0.1f;
}

TEST_F(InterfaceOnScreen, SlicedFilledAndSkewedImagesLandWhereTheyShould) {
    ASSERT_TRUE(render->HasContext());
    TextSystem text;
    UiSystem ui;
    world->AddSubsystem(text);
    world->AddSubsystem(ui);
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color::Hex("#202020");

    // The reference 1280 x 720 on a 640 x 360 frame: half size.
    Node& root = s.CreateRoot("Menu");
    root.Add<Canvas>();
    Node& panel = Widget(root, "Panel", "center", "0 0", "600 300");
    auto& plate = panel.Add<Image>();
    plate.sprite = Sprite::Find("ui/plate-steel");
    ASSERT_TRUE(plate.sprite);
    plate.type = ImageType::sliced;
    Node& caption = Widget(panel, "Caption", "stretch", "0 0", "0 0");
    auto& label = caption.Add<Label>();
    label.SetText("RETRY");
    label.fontSize = 64;

    Node& gauge = Widget(root, "Gauge", "left", "200 0", "200 200");
    auto& fill = gauge.Add<Image>();
    fill.color = {1, 0, 0, 1};
    fill.type = ImageType::filled;
    fill.fillMethod = FillMethod::radial;
    fill.fillAmount = 0.5f;

    Node& tag = Widget(root, "Tag", "right", "-200 0", "200 200");
    auto& slant = tag.Add<Image>();
    slant.color = {0, 1, 0, 1};
    slant.skew = 30;
    Frames(1);

    int w = 0, h = 0;
    auto pixels = render->CaptureFrame(w, h);
    ASSERT_EQ(w, 640);
    world->RemoveSubsystem(ui);
    world->RemoveSubsystem(text);
    // Pixels from the top-left of the frame.
    auto at = [&](int x, int y) { return PixelAt(pixels, w, x, 359 - y); };

    // The radial fill runs clockwise from the top: the right half of the gauge (50..150) is red.
    EXPECT_TRUE(IsColour(at(125, 180), {1, 0, 0}));
    EXPECT_TRUE(IsColour(at(75, 180), Color::Hex("#202020")));
    // The slanted tag (490..590 by 130..230) leans right at the top, left at the bottom.
    EXPECT_TRUE(IsColour(at(605, 225), {0, 1, 0}));
    EXPECT_FALSE(IsColour(at(605, 135), {0, 1, 0}));
    EXPECT_TRUE(IsColour(at(478, 135), {0, 1, 0}));
    // The plate (170..470 by 105..255) is drawn with its corners kept: its face is steel, not the backdrop.
    Color face = at(200, 180);
    EXPECT_FALSE(IsColour(face, Color::Hex("#202020")));
    EXPECT_TRUE(IsColour(at(160, 180), Color::Hex("#202020")));
    // Somewhere in the middle, the label's glyphs are light on the steel.
    float brightest = 0;
    for (int x = 250; x < 390; ++x) brightest = std::max(brightest, at(x, 180).g);
    EXPECT_GT(brightest, 0.8f);
}

} // namespace
} // namespace gf

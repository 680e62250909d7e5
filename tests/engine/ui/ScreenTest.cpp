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

// The rim glow drawn in vertex colours shows what its baked picture showed, on a wide screen and on a strip,
// without reading a page and without touching its clear middle.
TEST_F(InterfaceOnScreen, AVignetteGlowsLikeItsPicture) {
    ASSERT_TRUE(render->HasContext());
    UiSystem ui;
    world->AddSubsystem(ui);
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color::Hex("#3a6e8c");
    Node& root = s.CreateRoot("Hud");
    root.Add<Canvas>();
    Sprite art = Sprite::Find("hud/vignette");
    ASSERT_TRUE(art);
    // The whole 640 x 360 frame, and a strip 80 pixels high across its middle.
    struct Case {
        const char* size;
        int halfHeight;
    };
    for (auto [size, halfHeight] : {Case{"0 0", 180}, Case{"0 -560", 40}}) {
        SCOPED_TRACE(size);
        Node& glow = Widget(root, "Glow", "stretch", "0 0", size);
        auto& picture = glow.Add<Image>();
        picture.sprite = art;
        picture.color = Color::Hex("#f07f13cc");
        Frames(1);
        int w = 0, h = 0;
        auto painted = render->CaptureFrame(w, h);
        picture.SetEnabled(false);
        auto& mesh = glow.Add<Vignette>();
        mesh.color = picture.color;
        Frames(1);
        auto drawn = render->CaptureFrame(w, h);
        for (const DrawCommand& c : render->LastList().Commands()) EXPECT_EQ(c.texture, nullptr);
        ASSERT_EQ(drawn.size(), painted.size());
        // Inside a rim of two pixels, where filtering blended the picture's clear margin into its edge.
        int worst = 0;
        long off = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            std::size_t x = (i / 4) % std::size_t(w), y = (i / 4) / std::size_t(w);
            if (x < 2 || x + 2 >= std::size_t(w) || std::abs(int(y) - h / 2) + 2 >= halfHeight) continue;
            int d = std::abs(int(drawn[i]) - int(painted[i]));
            worst = std::max(worst, d);
            off += d > 3;
        }
        EXPECT_LE(worst, 8);
        EXPECT_LT(off, long(drawn.size()) / 200);
        // The middle stays the backdrop's; the corners glow.
        auto at = [&](int x, int y) { return PixelAt(drawn, w, x, y); };
        EXPECT_TRUE(IsColour(at(w / 2, h / 2), Color::Hex("#3a6e8c")));
        EXPECT_GT(at(4, h / 2 - halfHeight + 4).r, 0.6f);
        glow.SetActive(false);
    }
    world->RemoveSubsystem(ui);
}

} // namespace
} // namespace gf

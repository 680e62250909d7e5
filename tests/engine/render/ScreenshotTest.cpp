#include "engine/render/Light.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

#include <filesystem>
#include <stb_image.h>

namespace gf::test {
namespace {

class ScreenshotTest : public RenderTest {
protected:
    /// One frame drawn with the source registered for it alone.
    std::vector<uint8_t> CaptureWith(DrawSource& source, int& w, int& h) {
        DrawSource::Register(source);
        auto pixels = render->CaptureFrame(w, h);
        DrawSource::Unregister(source);
        return pixels;
    }
};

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
    // One draw per atlas page: the shipped art decides whether the two sprites were packed on one.
    int pages = buttonRenderer.sprite->page == plateRenderer.sprite->page ? 1 : 2;
    EXPECT_EQ(render->Stats().batches, pages);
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

namespace gf::test {
namespace {

// An interface-like source: screen-space quads in drawable pixels, one clipped.
class PanelSource : public DrawSource {
public:
    std::shared_ptr<Texture> texture;
    PixelRect clip{0, 0, 0, 0};
    void SubmitDraws(DrawList& list) override {
        auto quad = [](float x0, float y0, float x1, float y1) {
            std::array<Vertex, 4> q;
            const Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int i = 0; i < 4; ++i) q[i] = {Vec3(p[i], 0), uv[i], 0xffffffffu, 0};
            return q;
        };
        DrawList::Style style;
        style.key.layer = uint8_t(SortingLayers::IndexOf("Interface"));
        style.space = DrawSpace::Screen;
        style.texture = texture.get();
        style.blend = BlendMode::Opaque;
        list.AddQuad(style, quad(0, 0, 100, 100)); // bottom-left corner of the screen
        style.clip = &clip;
        list.AddQuad(style, quad(200, 0, 400, 100)); // only its left half survives the clip
    }
};

TEST_F(ScreenshotTest, ScreenQuadsShowTextureUpdatesAndClip) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color(0, 0, 0);
    PanelSource panel;
    std::vector<uint8_t> red(4 * 4 * 4);
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    panel.texture = Texture::Create(4, 4, red, TextureFilter::Nearest);
    panel.clip = {200, 0, 100, 100};
    DrawSource::Register(panel);
    Frames(1);
    int w = 0, h = 0;
    auto pixels = render->CaptureFrame(w, h);
    // Rows come from the top: y = h - 1 is the bottom row.
    EXPECT_EQ(PixelAt(pixels, w, 50, h - 50), Color(1, 0, 0, 1));
    EXPECT_EQ(PixelAt(pixels, w, 250, h - 50), Color(1, 0, 0, 1)) << "inside the clip";
    EXPECT_EQ(PixelAt(pixels, w, 350, h - 50), Color(0, 0, 0, 1)) << "clipped away";
    EXPECT_EQ(PixelAt(pixels, w, 50, h - 150), Color(0, 0, 0, 1)) << "above the panel";

    // The top half of the texture turns green after it has been on the GPU.
    std::vector<uint8_t> green(4 * 2 * 4);
    for (std::size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    panel.texture->Update(0, 0, 4, 2, green);
    EXPECT_THROW(panel.texture->Update(2, 2, 4, 4, green), std::out_of_range);
    pixels = render->CaptureFrame(w, h);
    EXPECT_EQ(PixelAt(pixels, w, 50, h - 90), Color(0, 1, 0, 1)) << "the image's top is the quad's top";
    EXPECT_EQ(PixelAt(pixels, w, 50, h - 10), Color(1, 0, 0, 1));
    DrawSource::Unregister(panel);
}

// A page that lives on the GPU alone and is regrown: what is written before it is next drawn from goes up at
// once, and what is written after waits for that frame, as a placed-art page does on a scene's first frames.
TEST_F(ScreenshotTest, AGpuOnlyTextureShowsWhatIsWrittenBeforeAndAfterItIsDrawn) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color(0, 0, 0);
    PanelSource panel;
    panel.texture = Texture::CreateGpuOnly(4, 2, TextureFilter::Nearest);
    DrawSource::Register(panel);
    auto solid = [](int rows, Color c) {
        std::vector<uint8_t> texels(std::size_t(4 * rows * 4));
        for (std::size_t i = 0; i < texels.size(); i += 4)
            texels[i] = uint8_t(c.r * 255), texels[i + 1] = uint8_t(c.g * 255), texels[i + 2] = uint8_t(c.b * 255),
            texels[i + 3] = 255;
        return texels;
    };
    int w = 0, h = 0;
    for (int round = 0; round < 2; ++round) {
        panel.texture->Reallocate(4);
        panel.texture->Allocate();
        panel.texture->Update(0, 0, 4, 4, solid(4, Color(1, 0, 0)));
        panel.texture->Update(0, 0, 4, 2, solid(2, round == 0 ? Color(0, 1, 0) : Color(0, 0, 1)));
        auto pixels = render->CaptureFrame(w, h);
        EXPECT_EQ(PixelAt(pixels, w, 50, h - 90), round == 0 ? Color(0, 1, 0, 1) : Color(0, 0, 1, 1)) << round;
        EXPECT_EQ(PixelAt(pixels, w, 50, h - 10), Color(1, 0, 0, 1)) << round;
        // Drawn from now: a later write still shows on the next frame.
        panel.texture->Update(0, 2, 4, 2, solid(2, Color(0, 1, 0)));
        pixels = render->CaptureFrame(w, h);
        EXPECT_EQ(PixelAt(pixels, w, 50, h - 10), Color(0, 1, 0, 1)) << round;
    }
    DrawSource::Unregister(panel);
}

// Art first drawn after its page is on the GPU (a result screen's car) grows the page: the new storage, made when
// the page is next drawn from, holds all it held and the newcomer, and is only as tall as the band they need.
TEST_F(ScreenshotTest, APageOfPlacedArtRegrownByALaterPictureStillShowsWhatItHeld) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color(0, 0, 0);
    Node& wheel = s.CreateRoot("Wheel");
    wheel.localPosition = {-4, 0, 0};
    wheel.Add<SpriteRenderer>().sprite = Sprite::Find("cars/wheel");
    int w = 0, h = 0;
    const auto before = render->CaptureFrame(w, h);
    const SpriteData& held = *Sprite::Find("cars/wheel");
    const Texture* page = held.page.get();
    ASSERT_NE(page, nullptr);
    const int heightBefore = page->Height();

    Node& car = s.CreateRoot("Car");
    car.localPosition = {5, 0, 0};
    car.Add<SpriteRenderer>().sprite = Sprite::Find("cars/eleanor/menu");
    const auto after = render->CaptureFrame(w, h);
    const SpriteData& added = *Sprite::Find("cars/eleanor/menu");
    ASSERT_EQ(added.page.get(), page) << "one page for both";
    EXPECT_GT(page->Height(), heightBefore) << "the car did not fit: the page grew";
    int needed = 0;
    for (const SpriteData* d : {&held, &added}) needed = std::max(needed, d->y + d->height * d->scale);
    EXPECT_LT(page->Height(), needed + 64) << "no taller than the band that holds them";
    int shown = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) {
            const Color a = PixelAt(before, w, x, y);
            ASSERT_TRUE(Near(a, PixelAt(after, w, x, y), 0.01f)) << "the wheel at " << x << ", " << y;
            shown += a.r + a.g + a.b > 0.3f ? 1 : 0;
        }
    EXPECT_GT(shown, 100) << "the wheel is drawn";
    int carShown = 0;
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) carShown += Near(PixelAt(after, w, x, y), Color(0, 0, 0)) ? 0 : 1;
    EXPECT_GT(carShown, 1000) << "and so is the car";
}

// The scenery under a result screen: opaque red over the whole screen, veils of plain colour, a green panel on top.
class VeiledSource : public DrawSource {
public:
    std::vector<float> alphas;
    float inset = 0;       // how far the veils stop short of the screen's edges
    bool halfClip = false; // the first veil clipped to the screen's left half
    void SubmitDraws(DrawList& list) override {
        auto quad = [](float x0, float y0, float x1, float y1, uint32_t color) {
            std::array<Vertex, 4> q;
            const Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            for (int i = 0; i < 4; ++i) q[i] = {Vec3(p[i], 0), {0.5f, 0.5f}, color, 0};
            return q;
        };
        Vec2 size = RenderSystem::Current()->DrawableSize();
        DrawList::Style style;
        style.space = DrawSpace::Screen;
        style.key.layer = uint8_t(SortingLayers::IndexOf("Default"));
        style.blend = BlendMode::Opaque;
        list.AddQuad(style, quad(0, 0, size.x, size.y, Color(1, 0, 0).PackPremultiplied()));
        style.key.layer = uint8_t(SortingLayers::IndexOf("Interface"));
        style.blend = BlendMode::Normal;
        PixelRect left{0, 0, int(size.x) / 2, int(size.y)};
        for (std::size_t i = 0; i < alphas.size(); ++i) {
            style.clip = halfClip && i == 0 ? &left : nullptr;
            list.AddQuad(style, quad(inset, inset, size.x - inset, size.y - inset,
                                     Color::Hex("#171922").WithAlpha(alphas[i]).PackPremultiplied()));
        }
        style.clip = nullptr;
        list.AddQuad(style, quad(300, 160, 340, 200, Color(0, 1, 0).PackPremultiplied()));
    }
};

// Under veils that let next to nothing through, what they hide is not drawn, and the screen looks the same.
TEST_F(ScreenshotTest, WhatStackedVeilsAllButHideIsNotDrawn) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color(0, 0, 0);
    struct Case {
        const char* what;
        std::vector<float> alphas;
        float inset;
        bool halfClip;
        bool hidden;
    } cases[] = {
        {"three light veils let 6 % through", {0.6f, 0.6f, 0.6f}, 0, false, false},
        {"the result screen's veils let under 2 % through", {0.784f, 0.784f, 0.627f}, 0, false, true},
        {"veils short of the edges hide nothing there", {0.784f, 0.784f, 0.627f}, 1, false, false},
        {"a clipped veil covers only part of the screen", {0.784f, 0.784f, 0.627f}, 0, true, false},
        {"one veil as dark as the three", {0.985f}, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VeiledSource source;
        source.alphas = c.alphas;
        source.inset = c.inset;
        source.halfClip = c.halfClip;
        int w = 0, h = 0;
        auto pixels = CaptureWith(source, w, h);
        // The veils take a draw, and a second for the one clipped; the scenery takes one unless hidden.
        EXPECT_EQ(render->Stats().batches, (c.hidden ? 0 : 1) + (c.halfClip ? 2 : 1));
        // The veils composed over the red, at the right half's middle (where the clipped veil does not reach).
        Color veil = Color::Hex("#171922"), expected(1, 0, 0);
        for (std::size_t i = 0; i < c.alphas.size(); ++i)
            if (!(c.halfClip && i == 0))
                expected = Color(veil.r * c.alphas[i] + expected.r * (1 - c.alphas[i]),
                                 veil.g * c.alphas[i] + expected.g * (1 - c.alphas[i]),
                                 veil.b * c.alphas[i] + expected.b * (1 - c.alphas[i]));
        Color seen = PixelAt(pixels, w, w * 3 / 4, h / 2);
        float tolerance = c.hidden ? 5.5f / 255 : 1.5f / 255;
        EXPECT_NEAR(seen.r, expected.r, tolerance);
        EXPECT_NEAR(seen.g, expected.g, tolerance);
        EXPECT_NEAR(seen.b, expected.b, tolerance);
        EXPECT_EQ(PixelAt(pixels, w, 320, h - 180), Color(0, 1, 0, 1)) << "the panel over the veils";
    }
}

// A sky over the whole screen, and in front of it unblended ground along the bottom in two columns that meet
// on a slant, as a backdrop's column runs do.
class GroundSource : public DrawSource {
public:
    float gap = 0; // how far apart the columns stand
    BlendMode groundBlend = BlendMode::Opaque;
    void SubmitDraws(DrawList& list) override {
        auto vertex = [](float x, float y, uint32_t color) { return Vertex{Vec3(x, y, 0), {0.5f, 0.5f}, color, 0}; };
        Vec2 size = RenderSystem::Current()->DrawableSize();
        DrawList::Style style;
        style.space = DrawSpace::Screen;
        style.key.layer = uint8_t(SortingLayers::IndexOf("Background"));
        style.blend = BlendMode::Opaque;
        uint32_t red = Color(1, 0, 0).PackPremultiplied(), green = Color(0, 1, 0).PackPremultiplied();
        list.AddQuad(style,
                     {vertex(0, 0, red), vertex(size.x, 0, red), vertex(size.x, size.y, red), vertex(0, size.y, red)});
        // A cloud over the sky, which the ground then draws over: the ground takes a draw of its own.
        style.blend = BlendMode::Normal;
        uint32_t white = Color(1, 1, 1, 0.5f).PackPremultiplied();
        list.AddQuad(style,
                     {vertex(0, 80, white), vertex(50, 80, white), vertex(50, 120, white), vertex(0, 120, white)});
        style.key.layer = uint8_t(SortingLayers::IndexOf("Default"));
        style.blend = groundBlend;
        // The columns meet between x = 290 at the bottom and x = 310 at the top, 100 rows up.
        list.AddQuad(style,
                     {vertex(0, 0, green), vertex(290, 0, green), vertex(310, 100, green), vertex(0, 100, green)});
        list.AddQuad(style, {vertex(290 + gap, 0, green), vertex(size.x, 0, green), vertex(size.x, 100, green),
                             vertex(310 + gap, 100, green)});
        // A block on the right, from a column boundary that is no strip's edge: the sky over it starts higher.
        if (tower)
            list.AddQuad(style, {vertex(413, 100, green), vertex(size.x, 100, green), vertex(size.x, 200, green),
                                 vertex(413, 200, green)});
    }
    bool tower = false;
};

// The sky is drawn only above what the opaque ground holds in every pixel, and the picture stays the same.
TEST_F(ScreenshotTest, TheFirstDrawLeavesOutTheRowsOpaqueDrawsHoldAlongTheBottom) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color(0, 0, 1);
    struct Case {
        const char* what;
        float gap;
        BlendMode blend;
        int covered;
        bool tower = false;
    } cases[] = {
        {"columns meeting on a slant hold all of their hundred rows", 0, BlendMode::Opaque, 100},
        {"a crack of a pixel between them holds nothing", 1, BlendMode::Opaque, 0},
        {"blended ground lets the sky through", 0, BlendMode::Normal, 0},
        {"a block on the columns holds no more rows all along", 0, BlendMode::Opaque, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroundSource source;
        source.gap = c.gap;
        source.groundBlend = c.blend;
        source.tower = c.tower;
        int w = 0, h = 0;
        auto pixels = CaptureWith(source, w, h);
        EXPECT_EQ(render->Stats().coveredRows, c.covered);
        EXPECT_EQ(PixelAt(pixels, w, 100, h - 50), Color(0, 1, 0, 1)) << "the ground";
        EXPECT_EQ(PixelAt(pixels, w, 100, h - 150), Color(1, 0, 0, 1)) << "the sky above it";
        if (c.gap > 0) EXPECT_EQ(PixelAt(pixels, w, 300, h - 50), Color(1, 0, 0, 1)) << "the sky in the crack";
        if (c.tower) {
            // On both sides of the block's edges, in the rows around its top and beside it.
            for (int x : {411, 412, 413, 414, 500, 639})
                for (int y : {198, 199, 200, 201, 150}) {
                    bool ground = x >= 413 && y < 200;
                    EXPECT_EQ(PixelAt(pixels, w, x, h - 1 - y), ground ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1))
                        << x << ", " << y;
                }
        }
    }
}

// A texture that can read its pixels again keeps no CPU copy once on the GPU, and a new context reads them.
TEST_F(ScreenshotTest, ATextureWithASourceDropsItsCopyAndUploadsAgainToANewContext) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color(0, 0, 0);
    std::vector<uint8_t> blue(4 * 4 * 4);
    for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
    int reads = 0;
    PanelSource panel;
    panel.texture = Texture::Create(4, 4, blue, TextureFilter::Nearest);
    panel.texture->SetSource([&] {
        ++reads;
        return blue;
    });
    DrawSource::Register(panel);
    int w = 0, h = 0;
    auto pixels = render->CaptureFrame(w, h);
    EXPECT_EQ(PixelAt(pixels, w, 50, h - 50), Color(0, 0, 1, 1));
    EXPECT_TRUE(panel.texture->Pixels().empty());
    EXPECT_EQ(reads, 0) << "the first upload used the pixels it was made with";

    world->RemoveSubsystem(*render);
    render.reset();
    RenderOptions options;
    options.mode = RenderMode::Headless;
    options.width = 640;
    options.height = 360;
    render = std::make_unique<RenderSystem>(options);
    world->AddSubsystem(*render);
    pixels = render->CaptureFrame(w, h);
    EXPECT_EQ(PixelAt(pixels, w, 50, h - 50), Color(0, 0, 1, 1));
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(panel.texture->Pixels().empty());
    DrawSource::Unregister(panel);
}

// A world's page goes up when its scene first draws from it and goes with that scene: the next scene does not
// hold it, and one that draws from it again reads it afresh.
TEST_F(ScreenshotTest, AWorldsPageGoesWithTheSceneThatDrewIt) {
    auto race = [&](const char* name) {
        Scene& s = OpenScene(name);
        AddCamera(s, {0, 0}, 10).background = Color(0, 0, 0);
        Node& cactus = s.CreateRoot("Cactus");
        cactus.localPosition = {0, -0.4f, 0};
        cactus.Add<SpriteRenderer>().sprite = Sprite::Find("tracks/desert/cactus");
    };
    const Texture* desert = Sprite::Find("tracks/desert/cactus")->Page();
    ASSERT_NE(desert, nullptr);
    race("Desert");
    int w = 0, h = 0;
    const auto first = render->CaptureFrame(w, h);
    const Color drawn = PixelAt(first, w, w / 2, h / 2);
    EXPECT_GT(drawn.a, 0.9f);
    EXPECT_FALSE(Near(drawn, Color(0, 0, 0))) << "the cactus is drawn";
    EXPECT_TRUE(desert->Uploaded());

    Scene& menu = OpenScene("Menu");
    AddCamera(menu, {0, 0}, 10);
    menu.CreateRoot("Wheel").Add<SpriteRenderer>().sprite = Sprite::Find("cars/wheel");
    render->CaptureFrame(w, h);
    EXPECT_FALSE(desert->Uploaded()) << "the menu draws nothing of the desert";

    race("Desert again");
    const auto again = render->CaptureFrame(w, h);
    EXPECT_TRUE(desert->Uploaded());
    EXPECT_TRUE(Near(PixelAt(again, w, w / 2, h / 2), drawn, 0.01f)) << "read again from its file";
}

TEST(AtlasScale, FollowsTheDrawableSizeFromOneToThreeTexelsPerArtPixel) {
    struct Case {
        Vec2 drawable;
        int scale;
    };
    for (auto [drawable, scale] :
         {Case{{640, 360}, 1}, Case{{1280, 720}, 1}, Case{{1366, 768}, 2}, Case{{1920, 1080}, 2}, Case{{2560, 1440}, 2},
          Case{{3840, 2160}, 3}, Case{{7680, 4320}, 3}, Case{{720, 1600}, 3}})
        EXPECT_EQ(RenderSystem::AtlasScaleFor(drawable), scale) << drawable.x << " x " << drawable.y;
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

class WindowModeTest : public RenderTest {
protected:
    WindowModeTest() : RenderTest(RenderMode::Window) {}
};

// Headless draws only when asked; a window draws every frame.
TEST_F(ScreenshotTest, HeadlessDrawsOnlyWhenAsked) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10);
    s.CreateRoot("Wheel").Add<SpriteRenderer>().sprite = Sprite::Find("cars/wheel");
    Frames(3);
    EXPECT_EQ(render->Stats().commands, 0);
    int w = 0, h = 0;
    render->CaptureFrame(w, h);
    EXPECT_EQ(render->Stats().commands, 1);
}

TEST_F(WindowModeTest, DrawsEveryFrameAndCullsWhatIsOffScreen) {
    ASSERT_TRUE(render->HasContext());
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10);
    auto& near = s.CreateRoot("Near").Add<SpriteRenderer>();
    near.sprite = Sprite::Find("cars/wheel");
    Node& far = s.CreateRoot("Far");
    far.localPosition = {100, 0, 0};
    far.Add<SpriteRenderer>().sprite = Sprite::Find("cars/wheel");
    Frames(1);
    EXPECT_EQ(render->Stats().commands, 1) << "the far wheel is culled";
    EXPECT_EQ(render->Stats().batches, 1);
    far.localPosition = {3, 0, 0};
    Frames(1);
    EXPECT_EQ(render->Stats().commands, 2);
    EXPECT_EQ(render->Stats().vertices, 8);
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

// A world quad of a 2 x 2 checker, its corners at given depths, with or without full fog.
class CheckerSource : public DrawSource {
public:
    std::shared_ptr<Texture> texture;
    std::array<float, 4> depth{0, 0, 0, 0}; // bottom-left, bottom-right, top-right, top-left
    uint32_t fog = 0;
    void SubmitDraws(DrawList& list) override {
        std::array<Vertex, 4> q;
        const Vec2 p[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) q[std::size_t(i)] = {Vec3(p[i], depth[std::size_t(i)]), uv[i], 0xffffffffu, fog};
        DrawList::Style style;
        style.texture = texture.get();
        list.AddQuad(style, q);
    }
};

// World geometry facing the camera is projected by the renderer itself and geometry that is not goes through the
// GPU's perspective; both must put every texel where the camera sees it, fogged or not.
TEST_F(ScreenshotTest, WorldQuadsMapTheirTexelsWhereTheCameraSeesThem) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 2).background = Color(0, 0, 0);
    CheckerSource checker;
    // Rows from the top: red, green over blue, white.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    checker.texture = Texture::Create(2, 2, texels, TextureFilter::Nearest);
    DrawSource::Register(checker);
    float pixelsPerUnit = 360 / (2 * 2 * std::tan(30 * Deg2Rad));
    auto expectChecker = [&](const char* what, float depthRight) {
        int w = 0, h = 0;
        auto pixels = render->CaptureFrame(w, h);
        // The quad's point (x, y) lies deeper the farther right it is; farther is smaller on screen.
        auto at = [&](float x, float y) {
            float k = pixelsPerUnit * 2 / (2 + depthRight * Clamp01(x + 0.5f));
            return PixelAt(pixels, w, RoundToInt(320 + x * k), RoundToInt(180 - y * k));
        };
        EXPECT_EQ(at(-0.25f, 0.25f), Color(1, 0, 0, 1)) << what;
        EXPECT_EQ(at(0.25f, 0.25f), Color(0, 1, 0, 1)) << what;
        EXPECT_EQ(at(-0.25f, -0.25f), Color(0, 0, 1, 1)) << what;
        EXPECT_EQ(at(0.25f, -0.25f), Color(1, 1, 1, 1)) << what;
        EXPECT_EQ(at(-0.7f, 0), Color(0, 0, 0, 1)) << what << ": beside the quad";
    };
    expectChecker("facing the camera", 0);
    checker.depth = {0, 0.4f, 0.4f, 0};
    expectChecker("turned away on the right", 0.4f);

    // Full fog covers it with the fog's colour, on either path.
    checker.fog = 0xff00ffffu; // yellow, all of it
    checker.depth = {0, 0, 0, 0};
    int w = 0, h = 0;
    auto pixels = render->CaptureFrame(w, h);
    EXPECT_EQ(PixelAt(pixels, w, 300, 160), Color(1, 1, 0, 1));
    checker.depth = {0, 0.4f, 0.4f, 0};
    pixels = render->CaptureFrame(w, h);
    EXPECT_EQ(PixelAt(pixels, w, 300, 160), Color(1, 1, 0, 1));

    // A quad reaching behind the camera is cut at the near plane, not drawn from a mirrored projection.
    checker.fog = 0;
    checker.depth = {-3, -3, 0, 0};
    pixels = render->CaptureFrame(w, h);
    EXPECT_EQ(PixelAt(pixels, w, 320 - 20, 180 - 40), Color(1, 0, 0, 1)) << "its far, upper half still shows";
    DrawSource::Unregister(checker);
}

// An untextured world quad, half see-through, with a fog given per corner.
class FoggedPanelSource : public DrawSource {
public:
    std::array<uint32_t, 4> fog{};
    void SubmitDraws(DrawList& list) override {
        const Vec2 p[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        const Color colors[4] = {Color(1, 0, 0, 0.5f), Color(0, 1, 0, 0.5f), Color(1, 1, 1, 0.5f),
                                 Color(0, 0, 1, 0.5f)};
        std::array<Vertex, 4> q;
        for (int i = 0; i < 4; ++i)
            q[std::size_t(i)] = {Vec3(p[i], 0), {0, 0}, colors[i].PackPremultiplied(), fog[std::size_t(i)]};
        list.AddQuad({}, q);
    }
};

// One fog over a whole untextured command goes into its vertex colours; the picture is the one the fogged
// program draws, the fog covering in proportion to the colour's coverage.
TEST_F(ScreenshotTest, UntexturedDrawsUnderOneFogShowWhatTheFoggedProgramShows) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 2).background = Color(0, 0, 0);
    float pixelsPerUnit = 360 / (2 * 2 * std::tan(30 * Deg2Rad));
    FoggedPanelSource panel;
    uint32_t blueHalf = 0x80ff0000u; // blue fog over half
    panel.fog = {blueHalf, blueHalf, blueHalf, blueHalf};
    int w = 0, h = 0;
    auto folded = CaptureWith(panel, w, h);
    // One corner's fog a level apart keeps the command on the fogged program.
    panel.fog[2] = blueHalf + 0x01000000u;
    auto programmed = CaptureWith(panel, w, h);
    struct Point {
        float x, y;
    } points[] = {{-0.45f, -0.45f}, {0.45f, -0.45f}, {0, 0}, {-0.45f, 0.45f}, {-0.2f, -0.3f}};
    for (const Point& pt : points) {
        int x = RoundToInt(320 + pt.x * pixelsPerUnit), y = RoundToInt(180 - pt.y * pixelsPerUnit);
        Color a = PixelAt(folded, w, x, y), b = PixelAt(programmed, w, x, y);
        EXPECT_TRUE(Near(a, b, 2.5f / 255)) << pt.x << " " << pt.y;
    }
    // The red corner at half coverage under half blue fog: half of its red, and the fog's blue on half of that
    // coverage.
    Color corner = PixelAt(folded, w, RoundToInt(320 - 0.49f * pixelsPerUnit), RoundToInt(180 + 0.49f * pixelsPerUnit));
    EXPECT_TRUE(Near(corner, Color(0.25f, 0, 0.25f, 1), 0.03f)) << corner.r << " " << corner.g << " " << corner.b;
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

// A silhouette drawn column by column covers exactly what its whole quad showed, turned, mirrored and scaled:
// its empty runs skipped, its runs of one-colour rows in vertex colours.
TEST_F(ScreenshotTest, TrimmedSpritesShowTheSamePixelsAsWholeOnes) {
    struct Art {
        const char* name;
        bool empty, opaque;
    };
    // The pylons' ground is one colour; the ridge has sky between its wires and its crest; the garage's walls
    // are opaque but not one colour. Between them every kind of run is drawn.
    for (auto [name, hasEmpty, hasOpaque] :
         {Art{"tracks/desert/pylons", false, false}, Art{"backdrops/dusk-near", true, false},
          Art{"backdrops/garage-shed", false, true}}) {
        SCOPED_TRACE(name);
        Sprite shipped = Sprite::Find(name);
        ASSERT_TRUE(shipped);
        ASSERT_FALSE(shipped->columns.empty());
        float covered = 0;
        bool empty = false, opaque = false;
        for (auto& span : shipped->columns) {
            covered += span.top - span.bottom;
            for (auto& run : span.runs) {
                if (run.empty) covered -= run.top - run.bottom;
                empty = empty || run.empty;
                opaque = opaque || (!run.empty && run.knots.empty());
            }
        }
        EXPECT_LT(covered, 0.95f * float(shipped->height) * float(shipped->columns.size()));
        EXPECT_TRUE(
            std::any_of(shipped->columns.begin(), shipped->columns.end(), [](auto& c) { return c.HasSolid(); }));
        if (hasEmpty) EXPECT_TRUE(empty) << "it has empty runs";
        if (hasOpaque) EXPECT_TRUE(opaque) << "it has opaque runs";
        SpriteData whole = *shipped;
        whole.columns.clear();

        Scene& s = OpenScene();
        AddCamera(s, {0, 0}, 60).background = Color(0.2f, 0.3f, 0.4f);
        Node& n = s.CreateRoot("Art");
        auto& renderer = n.Add<SpriteRenderer>();
        // A warm day's light, brighter than white in red: the page's texels take it clamped, so must the ramps.
        Node& sun = s.CreateRoot("Sun");
        auto& light = sun.Add<Light>();
        light.kind = LightKind::Ambient;
        light.color = Color(1, 0.85f, 0.7f, 1);
        light.intensity = 1.3f;
        struct Case {
            float angle, scale;
            bool flipX, flipY, bright;
        };
        for (auto [angle, scale, flipX, flipY, bright] :
             {Case{0, 1, false, false, false}, Case{17, 0.6f, false, false, false}, Case{-8, 1.3f, true, false, false},
              Case{95, 0.8f, true, true, false}, Case{0, 1, false, false, true}, Case{-8, 1.3f, true, false, true}}) {
            sun.SetActive(bright);
            n.localRotation = angle;
            n.localScale = {scale, scale, 1};
            n.localPosition = {-30, -10, 0};
            renderer.flipX = flipX;
            renderer.flipY = flipY;
            int w = 0, h = 0;
            renderer.sprite = shipped;
            Frames(1);
            auto trimmed = render->CaptureFrame(w, h);
            // The one-colour rows are filled in vertex colours and unblended, without reading the page; the other
            // opaque rows are read from it in the blended draw, which keeps a tile at two draws.
            const auto& drawn = render->LastList().Commands();
            auto has = [&](bool textured) {
                return std::any_of(drawn.begin(), drawn.end(), [&](const DrawCommand& c) {
                    return c.blend == BlendMode::Opaque && (c.texture != nullptr) == textured;
                });
            };
            EXPECT_TRUE(has(false));
            EXPECT_FALSE(has(true));
            renderer.sprite = Sprite(&whole);
            auto full = render->CaptureFrame(w, h);
            // Rounding may move a pixel centre on the outline to the other side of an edge, and shift a colour by
            // a step or two; a crack between columns or a texel out of place would show as a line of pixels.
            int differ = 0, off = 0;
            for (std::size_t i = 0; i < full.size(); ++i) {
                int d = std::abs(int(full[i]) - int(trimmed[i]));
                differ += d > 0;
                off += d > 2;
            }
            EXPECT_LE(off, 4) << "at " << angle << " degrees" << (bright ? " in bright light" : "");
            EXPECT_LT(differ, int(full.size()) / 1000)
                << "at " << angle << " degrees" << (bright ? " in bright light" : "");
        }
    }
}

// A picture drawn as its outline, the few-sided polygon around what it shows, covers exactly what its whole
// quad showed, turned, mirrored and scaled, while leaving its clear corners out.
TEST_F(ScreenshotTest, OutlinedSpritesShowTheSamePixelsAsWholeOnes) {
    for (const char* name : {"tracks/common/ramp", "tracks/desert/cactus"}) {
        SCOPED_TRACE(name);
        Sprite shipped = Sprite::Find(name);
        ASSERT_TRUE(shipped);
        ASSERT_GE(shipped->outline.size(), 3u);
        float area = 0;
        const auto& o = shipped->outline;
        for (std::size_t i = 0; i < o.size(); ++i) {
            Vec2 a = o[i], b = o[(i + 1) % o.size()];
            area += (a.x * b.y - a.y * b.x) / 2;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x <= float(shipped->width) && a.y <= float(shipped->height));
        }
        EXPECT_GT(area, 0) << "counter-clockwise";
        EXPECT_LT(area, 0.8f * float(shipped->width) * float(shipped->height));
        // The same picture drawn whole: a copy would be placed on the shared page of art from the store and
        // outlive nothing there, so its outline is set aside and put back.
        auto& data = const_cast<SpriteData&>(*shipped);
        const std::vector<Vec2> outline = data.outline;

        Scene& s = OpenScene();
        AddCamera(s, {0, 0}, 12).background = Color(0.2f, 0.3f, 0.4f);
        Node& n = s.CreateRoot("Art");
        auto& renderer = n.Add<SpriteRenderer>();
        struct Case {
            float angle, scale;
            bool flipX, flipY;
        };
        for (auto [angle, scale, flipX, flipY] : {Case{0, 1, false, false}, Case{23, 0.7f, false, false},
                                                  Case{-8, 1.4f, true, false}, Case{95, 0.8f, true, true}}) {
            n.localRotation = angle;
            n.localScale = {scale, scale, 1};
            renderer.flipX = flipX;
            renderer.flipY = flipY;
            int w = 0, h = 0;
            renderer.sprite = shipped;
            data.outline = outline;
            Frames(1);
            auto outlined = render->CaptureFrame(w, h);
            data.outline.clear();
            Frames(1);
            auto full = render->CaptureFrame(w, h);
            data.outline = outline;
            int differ = 0, off = 0;
            for (std::size_t i = 0; i < full.size(); ++i) {
                int d = std::abs(int(full[i]) - int(outlined[i]));
                differ += d > 0;
                off += d > 2;
            }
            EXPECT_LE(off, 4) << "at " << angle << " degrees";
            EXPECT_LT(differ, int(full.size()) / 1000) << "at " << angle << " degrees";
        }
    }
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

// Tiles of an unblended wall stand edge to edge; filtering at their edges must not reach the page's clear
// padding, or every seam shows as a dark line down the wall.
TEST_F(ScreenshotTest, UnblendedTilesMeetWithoutALine) {
    Sprite wall = Sprite::Find("tracks/desert/cave-wall"); // 40 by 30 units, its slabs level at both sides
    ASSERT_TRUE(wall);
    Scene& s = OpenScene();
    Camera& camera = AddCamera(s, {40, 15}, 21);
    for (float x : {0.0f, 40.0f}) {
        Node& n = s.CreateRoot("Wall");
        n.localPosition = {x, 0, 0};
        auto& tile = n.Add<SpriteRenderer>();
        tile.sprite = wall;
        tile.blend = BlendMode::Opaque;
        tile.lit = false;
        tile.fogged = false;
    }
    // The seam falls anywhere on a pixel as the camera moves: a few places across one.
    for (float shift : {0.0f, 0.011f, 0.023f, 0.037f, 0.049f}) {
        camera.node().localPosition.x = 40 + shift;
        Frames(1);
        int w = 0, h = 0;
        auto pixels = render->CaptureFrame(w, h);
        auto luma = [&](int x, int y) {
            const uint8_t* p = &pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            return int(p[0]) + int(p[1]) + int(p[2]);
        };
        // The seam stands at the middle of the screen: a pixel there darker than both sides of it is the line.
        int dark = 0;
        for (int y = h / 8; y < h * 7 / 8; ++y)
            for (int x = w / 2 - 3; x <= w / 2 + 2; ++x)
                dark += luma(x, y) + 12 < std::min(luma(w / 2 - 8, y), luma(w / 2 + 7, y));
        EXPECT_LT(dark, h / 20) << "the camera " << shift << " units past the seam";
    }
}

} // namespace
} // namespace gf::test

/*
 * Checks what the interface hands to the renderer, as vertices, commands and batches rather than
 * finished pixels. The Drawing fixture submits one canvas into a draw list, and tests then look
 * into that list for positions, colours, clips and drawing order. A plain image gives four
 * vertices counter-clockwise from the bottom left, so the first and third are its opposite
 * corners. The batching tests feed quads straight to a UiPainter, without a canvas or a world.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFixture.h"

namespace gf {
namespace {

// Counts its updates, to show that a node still runs while its canvas is hidden.
class Ticker : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

struct Drawing : test::UiTest {
    // The view has the size of the screen, so positions can be compared directly with screen
    // pixels.
    Drawing() : canvas(MakeCanvas()) { list.view.width = 1280, list.view.height = 720; }

    Image& MakeImage(Node& parent, const std::string& name, const char* anchor, const char* at, const char* size) {
        return Place(parent, name, anchor, at, size).Add<Image>();
    }
    /// Every vertex position the canvas submitted, in order.
    std::vector<Vec2> Drawn() {
        // The list is emptied first, so after each call it holds this one submission and tests may
        // read its commands and colours too.
        list.Clear();
        canvas.SubmitDraws(list);
        std::vector<Vec2> out;
        for (auto& v : list.Vertices()) out.emplace_back(v.position.x, v.position.y);
        return out;
    }

    Canvas& canvas;
    DrawList list;
};

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

TEST_F(Drawing, SimpleFilledAndSkewedImagesCoverTheirShare) {
    Image& bar = MakeImage(canvas.node(), "Bar", "bottom-left", "0 0", "200 100");
    // With the pivot in the corner the image covers exactly (0, 0) to (200, 100).
    bar.node().Get<RectTransform>()->pivot = {0, 0};
    auto v = Drawn();
    ASSERT_EQ(v.size(), 4u);
    ExpectNear(v[0], {0, 0});
    ExpectNear(v[2], {200, 100});

    bar.type = ImageType::filled;
    // A quarter of 200 leaves a quad 50 wide, growing from the left.
    bar.fillAmount = 0.25f;
    v = Drawn();
    ExpectNear(v[2], {50, 100});
    bar.fillMethod = FillMethod::vertical;
    // Reversed, the vertical fill hangs from the top: a quarter of 100 covers y 75 to 100.
    bar.fillReverse = true;
    v = Drawn();
    ExpectNear(v[0], {0, 75});
    ExpectNear(v[2], {200, 100});
    bar.fillAmount = 0;
    // An empty fill submits no vertices at all, not a quad without area.
    EXPECT_TRUE(Drawn().empty());

    // Clockwise from the top to half way: the right half, through its two corners.
    bar.fillMethod = FillMethod::radial;
    bar.fillReverse = false;
    bar.fillAmount = 0.5f;
    v = Drawn();
    ASSERT_EQ(v.size(), 5u);
    // A fan: the centre first, then the rim clockwise from the top middle through both right
    // corners to the bottom middle.
    std::vector<Vec2> expected{{100, 50}, {100, 100}, {200, 100}, {200, 0}, {100, 0}};
    for (size_t i = 0; i < v.size(); ++i) ExpectNear(v[i], expected[i]);

    // A plate slanted by 10 degrees: the top leans right, the bottom left, about the middle.
    bar.type = ImageType::simple;
    bar.skew = 10;
    v = Drawn();
    // Each edge moves by half the height times the tangent, about 8.8 pixels, so the corners
    // checked come to -8.8 and 208.8.
    float lean = 50 * std::tan(10 * Deg2Rad);
    ExpectNear(v[0], {-lean, 0});
    ExpectNear(v[2], {200 + lean, 100});
}

TEST_F(Drawing, NineSliceKeepsCornersAndStretchesTheMiddle) {
    std::vector<uint8_t> pixels(32 * 32 * 4, 255);
    auto page = Texture::Create(32, 32, pixels);
    SpriteData data;
    data.name = "panel";
    data.page = page;
    data.width = data.height = data.fullWidth = data.fullHeight = 32;
    // Borders of 8 in a sprite of 32 put the inner edge at a quarter of the texture.
    data.border = {8, 8, 8, 8};
    Image& panel = MakeImage(canvas.node(), "Panel", "bottom-left", "0 0", "300 100");
    panel.node().Get<RectTransform>()->pivot = {0, 0};
    panel.sprite = Sprite(&data);
    panel.type = ImageType::sliced;
    auto v = Drawn();
    // Nine quads of four vertices each. The middle one is the fifth, so its vertices start at
    // index 16.
    ASSERT_EQ(v.size(), 36u);
    // The bottom-left corner quad keeps 8 x 8; the middle one spans the rest.
    ExpectNear(v[0], {0, 0});
    ExpectNear(v[2], {8, 8});
    ExpectNear(v[16], {8, 8});
    ExpectNear(v[18], {292, 92});
    EXPECT_NEAR(list.Vertices()[2].uv.x, 0.25f, 1e-5f);
    EXPECT_EQ(list.Commands()[0].texture, page.get());

    // Smaller than its borders, the corners shrink evenly and nothing overlaps.
    panel.node().Get<RectTransform>()->size = {8, 100};
    v = Drawn();
    ExpectNear(v[2], {4, 8});
}

TEST_F(Drawing, GroupsFadeMasksClipAndHiddenCanvasesDrawNothing) {
    Node& window = Place(canvas.node(), "Window", "center", "0 0", "100 100");
    window.Add<Mask>();
    window.Add<CanvasGroup>().alpha = 0.5f;
    Image& inside = MakeImage(window, "Inside", "center", "0 0", "300 300");
    inside.color = {1, 0, 0, 1};
    Drawn();
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawCommand& c = list.Commands()[0];
    EXPECT_TRUE(c.clipped);
    // The clip is the window's rectangle, centred at (640, 360), and not that of the larger image
    // inside it.
    EXPECT_EQ(c.clip, (PixelRect{590, 310, 100, 100}));
    EXPECT_EQ(c.space, DrawSpace::Screen);
    EXPECT_EQ(c.key.layer, SortingLayers::IndexOf("Interface"));
    // The group's alpha multiplies the image's own, and the result is packed premultiplied.
    EXPECT_EQ(list.Vertices()[0].color, Color(1, 0, 0, 0.5f).PackPremultiplied());

    canvas.SetVisible(false);
    EXPECT_TRUE(Drawn().empty());
    auto& ticker = inside.node().Add<Ticker>();
    Frames(2);
    // Two frames, two updates: visibility stops the drawing, not the behaviours.
    EXPECT_EQ(ticker.updates, 2) << "a hidden canvas keeps running";
    canvas.SetVisible(true);
    window.Get<CanvasGroup>()->alpha = 0;
    // A group faded out completely submits nothing instead of transparent quads.
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(Drawing, ADisabledControlFadesWholeAndAPressedOneTintsItsGraphic) {
    Image& plate = MakeImage(canvas.node(), "Plate", "center", "0 0", "300 80");
    MakeImage(plate.node(), "Icon", "left", "40 0", "40 40");
    auto& button = plate.node().Add<Button>();
    button.pressedTint = {0.5f, 0.5f, 0.5f, 1};
    Frames(1);
    input.PointerDown(1, {640, 360});
    Frames(1);
    Drawn();
    EXPECT_EQ(list.Vertices()[0].color, Color(0.5f, 0.5f, 0.5f, 1).PackPremultiplied());
    // Vertices 0 to 3 belong to the plate and 4 to 7 to the icon. The tint stays on the button's
    // own graphic and does not spread to its children.
    EXPECT_EQ(list.Vertices()[4].color, Color(1, 1, 1, 1).PackPremultiplied());
    input.PointerUp(1, {640, 360});
    button.SetInteractable(false);
    Frames(1);
    Drawn();
    // The pressed tint is gone and the fade to half has taken its place, on the plate and the icon
    // alike.
    EXPECT_EQ(list.Vertices()[0].color, Color(1, 1, 1, 0.5f).PackPremultiplied());
    EXPECT_EQ(list.Vertices()[4].color, Color(1, 1, 1, 0.5f).PackPremultiplied()) << "what sits on it fades too";
}

TEST_F(Drawing, ACanvasInsideAnotherDrawsOnItsOwnOrderWithTheFadeAndClipAbove) {
    Node& window = Place(canvas.node(), "Window", "center", "0 0", "200 200");
    window.Add<Mask>();
    window.Add<CanvasGroup>().alpha = 0.5f;
    MakeImage(window, "Back", "stretch", "0 0", "0 0");
    Node& popup = Place(window, "Popup", "center", "0 0", "100 100");
    // An order of its own makes the popup sort apart from the canvas around it.
    popup.Add<Canvas>().sortingOrder = 7;
    MakeImage(popup, "Face", "stretch", "0 0", "0 0");
    Drawn();
    ASSERT_EQ(list.Vertices().size(), 4u) << "the inner canvas draws itself";
    EXPECT_EQ(list.Commands()[0].key.order, 0);
    list.Clear();
    // Submitted by itself, the inner canvas still has to take the clip and the alpha from the
    // window above it.
    popup.Get<Canvas>()->SubmitDraws(list);
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].key.order, 7);
    EXPECT_TRUE(list.Commands()[0].clipped);
    EXPECT_EQ(list.Vertices()[0].color, Color(1, 1, 1, 0.5f).PackPremultiplied());
    ExpectNear(Vec2(list.Vertices()[0].position), {590, 310});
}

TEST_F(Drawing, LabelsDrawInTreeOrderBetweenTheImagesAroundThem) {
    TextSystem text;
    world->AddSubsystem(text);
    Image& back = MakeImage(canvas.node(), "Back", "center", "0 0", "400 100");
    Node& caption = Place(back.node(), "Caption", "stretch", "0 0", "0 0");
    auto& label = caption.Add<Label>();
    label.SetText("RETRY");
    Image& cover = MakeImage(canvas.node(), "Cover", "center", "0 0", "50 50");
    cover.color = {0, 1, 0, 1};
    list.Clear();
    // No frame runs here, so the rectangles are laid out by hand before anything is drawn.
    ui.LayoutAll();
    label.SubmitDraws(list);
    EXPECT_TRUE(list.Commands().empty()) << "a label on a canvas leaves its drawing to the canvas";
    canvas.SubmitDraws(list);
    // Done before the assertions that can end the test early, because the text system is a local.
    world->RemoveSubsystem(text);
    auto& commands = list.Commands();
    ASSERT_GE(commands.size(), 3u);
    // Images without a sprite have no texture, which tells their commands from those of the
    // glyphs.
    EXPECT_EQ(commands.front().texture, nullptr);
    EXPECT_NE(commands[1].texture, nullptr) << "glyphs come after the image they sit on";
    // The cover lies over the text, so it cannot join the plate's earlier batch although both have
    // no texture.
    EXPECT_EQ(commands.back().texture, nullptr);
    EXPECT_EQ(list.Vertices().back().color, Color(0, 1, 0, 1).PackPremultiplied()) << "and before the cover";
    // The glyphs lie inside the caption's rectangle.
    for (uint32_t i = commands[1].firstIndex; i < commands[1].firstIndex + commands[1].indexCount; ++i) {
        // Each index names a vertex, so this visits the corners of the glyph triangles. The
        // caption is as wide as its parent, from 440 to 840.
        Vec3 p = list.Vertices()[list.Indices()[i]].position;
        EXPECT_GT(p.x, 440);
        EXPECT_LT(p.x, 840);
    }
}

TEST(UiBatching, APieceJoinsTheLastBatchOfItsPageUnlessSomethingDrawnSinceLiesUnderIt) {
    static const uint8_t pixel[4] = {255, 255, 255, 255};
    auto glyphs = Texture::Create(1, 1, pixel), art = Texture::Create(1, 1, pixel);
    auto square = [](float x, float y) {
        return std::array<Vec2, 4>{Vec2(x, y), Vec2(x + 10, y), Vec2(x + 10, y + 10), Vec2(x, y + 10)};
    };
    const std::array<Vec2, 4> uv{};
    struct Case {
        const char* what;
        // The texture of each 10 x 10 square and its lower left corner, in the order painted.
        std::vector<std::pair<Texture*, Vec2>> pieces;
        std::vector<std::pair<Texture*, size_t>> batches; // page and pieces, in drawing order
    };
    Texture *g = glyphs.get(), *a = art.get();
    // In the second case the last plate covers 5 to 15 and so overlaps the text at 0 to 10:
    // joining the first batch would put it under that text. In the third, the text at 100 touches
    // neither plate, so it can go back to the first batch.
    const Case cases[] = {
        {"apart: text, plate, text, plate make two draws",
         {{a, {0, 0}}, {g, {0, 0}}, {a, {100, 0}}, {g, {100, 0}}},
         {{a, 2}, {g, 2}}},
        {"a plate over the text before it keeps its place",
         {{a, {0, 0}}, {g, {0, 0}}, {a, {5, 5}}},
         {{a, 1}, {g, 1}, {a, 1}}},
        {"a piece passes batches it does not touch to reach its page",
         {{g, {0, 0}}, {a, {0, 0}}, {a, {50, 0}}, {g, {100, 0}}},
         {{g, 2}, {a, 2}}},
    };
    for (const Case& c : cases) {
        UiPainter painter;
        for (auto [texture, at] : c.pieces) painter.Quad(texture, square(at.x, at.y), uv, {1, 1, 1, 1});
        auto batches = painter.Batches();
        ASSERT_EQ(batches.size(), c.batches.size()) << c.what;
        for (size_t i = 0; i < batches.size(); ++i) {
            EXPECT_EQ(batches[i].texture, c.batches[i].first) << c.what << ", batch " << i;
            // Each piece keeps its four vertices whichever batch it lands in.
            EXPECT_EQ(batches[i].vertices.size(), 4 * c.batches[i].second) << c.what << ", batch " << i;
        }
    }
}

// Veils stacked on one rectangle blend once, in the colour the two would have left; anything between them,
// or a shifted rectangle, keeps them apart.
TEST(UiBatching, PlainQuadsStackedOnTheSameCornersComposeIntoOne) {
    static const uint8_t pixel[4] = {255, 255, 255, 255};
    auto art = Texture::Create(1, 1, pixel);
    auto rect = [](float x) {
        return std::array<Vec2, 4>{Vec2(x, 0), Vec2(x + 100, 0), Vec2(x + 100, 50), Vec2(x, 50)};
    };
    const std::array<Vec2, 4> uv{};
    const Color under{0.1f, 0.1f, 0.2f, 0.5f}, over{1, 0, 0, 0.25f};

    UiPainter stacked;
    stacked.Quad(nullptr, rect(0), uv, under);
    stacked.Quad(nullptr, rect(0), uv, over);
    ASSERT_EQ(stacked.Batches().size(), 1u);
    ASSERT_EQ(stacked.Batches()[0].vertices.size(), 4u);
    // Premultiplied "over" of the two, as blending one after the other leaves it on any background.
    auto premultiplied = [](Color c) { return glm::vec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a); };
    // Works out to (0.2875, 0.0375, 0.075, 0.625): a quarter of red plus three quarters of the
    // premultiplied lower colour.
    glm::vec4 want = premultiplied(over) + (1 - over.a) * premultiplied(under);
    uint32_t got = stacked.Batches()[0].vertices[0].color;
    // Red sits in the lowest byte and alpha in the highest. One step of 255 is allowed for
    // rounding.
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(float((got >> (8 * c)) & 255) / 255, want[c], 1.0f / 255) << c;

    struct Case {
        const char* what;
        std::vector<std::pair<const Texture*, float>> pieces; // page and left edge
        size_t vertices;
    };
    const Case apart[] = {
        {"a textured piece between", {{nullptr, 0}, {art.get(), 0}, {nullptr, 0}}, 12},
        {"a shifted rectangle", {{nullptr, 0}, {nullptr, 1}}, 8},
        {"a textured one on the same corners", {{nullptr, 0}, {art.get(), 0}}, 8},
    };
    for (const Case& c : apart) {
        UiPainter painter;
        for (auto [texture, x] : c.pieces) painter.Quad(texture, rect(x), uv, over);
        size_t vertices = 0;
        // Summed over the batches, because two quads can share a batch and still be two quads;
        // four vertices for each piece show that none were merged.
        for (const UiBatch& b : painter.Batches()) vertices += b.vertices.size();
        EXPECT_EQ(vertices, c.vertices) << c.what;
    }
}

TEST_F(Drawing, ParticlesOnACanvasPaintInTreeOrderInItsPixels) {
    Image& box = MakeImage(canvas.node(), "Box", "center", "0 0", "400 100");
    Node& sparks = Place(canvas.node(), "Sparks", "center", "100 0", "10 10");
    auto& p = sparks.Add<ParticleSystem>();
    // With no start of its own and a rate of 0, the system holds just the particles that Emit
    // makes below.
    p.playOnAwake = false;
    p.rate = 0;
    // Without speed or radius both particles sit on the node's centre, which the bounds below rely
    // on.
    p.speed = {0, 0};
    p.radius = 0;
    p.startSize = p.endSize = 20;
    p.startColor = p.endColor = {1, 0, 0, 1};
    p.blend = BlendMode::Additive;
    Image& reward = MakeImage(canvas.node(), "Reward", "center", "0 0", "50 50");
    reward.color = {0, 1, 0, 1};
    box.color = {0, 0, 1, 1};
    ui.LayoutAll();
    p.Emit(2);

    list.Clear();
    p.SubmitDraws(list);
    EXPECT_TRUE(list.Commands().empty()) << "particles on a canvas leave their drawing to the canvas";
    canvas.SubmitDraws(list);
    const auto& v = list.Vertices();
    // Four vertices each: the box has 0 to 3, the particles 4 to 11 and the reward 12 to 15.
    ASSERT_EQ(v.size(), 16u) << "the box, two particles and the reward";
    EXPECT_EQ(v[0].color, box.color.PackPremultiplied());
    EXPECT_EQ(v[15].color, reward.color.PackPremultiplied()) << "the reward covers the particles";
    // Additive in a premultiplied batch: colour with no alpha.
    EXPECT_EQ(v[4].color, Color(1, 0, 0, 1).PackPremultiplied() & 0x00ffffffu);
    float scale = canvas.ScaleFactor();
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int i = 4; i < 12; ++i) {
        lo = glm::min(lo, Vec2(v[size_t(i)].position));
        hi = glm::max(hi, Vec2(v[size_t(i)].position));
    }
    Vec2 centre = sparks.Get<RectTransform>()->ScreenRect().Center();
    EXPECT_NEAR((lo.x + hi.x) / 2, centre.x, 0.5f);
    EXPECT_NEAR((lo.y + hi.y) / 2, centre.y, 0.5f);
    // A particle may be turned, so the width of its bounds lies between the side of 20 units and
    // the diagonal, about 28.3, both times the canvas scale.
    EXPECT_LE(hi.x - lo.x, 20 * scale * std::sqrt(2.0f) + 0.01f) << "sizes are canvas units";
    EXPECT_GE(hi.x - lo.x, 20 * scale - 0.01f);

    p.SetEnabled(false);
    list.Clear();
    canvas.SubmitDraws(list);
    // The box and the reward are left, four vertices each.
    EXPECT_EQ(list.Vertices().size(), 8u) << "a switched-off system paints nothing";
}

} // namespace
} // namespace gf

/*
 * Checks how submitted quads become an ordered list of draw commands, and how a drawn frame
 * gathers those commands into batches. Quads enter a DrawList with a sort key, Sort reorders the
 * commands, and the tests recognise each one afterwards by its sequence, which is its submission
 * number. The group test fills a list straight from scene renderers, while the batch test draws a
 * scene and reads back statistics and pixels. Commands are read only after Sort, because the
 * expectations are about drawing order.
 */
#include "engine/render/DrawList.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace gf::test {
namespace {

int Layer(std::string_view name) {
    return SortingLayers::IndexOf(name);
}

// Submits one quad per entry and returns their labels in drawing order.
struct Submission {
    const char* label;
    const char* layer;
    int order;
    uint32_t group;
    int groupOrder;
    float depth;
    DrawSpace space;
};

// Each item adds one quad to a fresh list, so a command's sequence equals the item's index and
// leads back to its label. Adding several quads per item would break that lookup.
std::vector<std::string> DrawOrder(const std::vector<Submission>& items) {
    DrawList list;
    std::array<Vertex, 4> quad{};
    for (auto& item : items) {
        DrawList::Style style;
        // The casts narrow plain ints to the key's sizes: a layer index has to fit 0 to 255 and
        // both orders -32768 to 32767, or the value changes and sorts elsewhere.
        style.key = {uint8_t(Layer(item.layer)), int16_t(item.order), item.group, int16_t(item.groupOrder), item.depth};
        style.space = item.space;
        list.AddQuad(style, quad);
    }
    list.Sort();
    std::vector<std::string> labels;
    for (auto& c : list.Commands()) labels.push_back(items[c.sequence].label);
    return labels;
}

// The cases set a higher-ranked field against lower ones. In the first, "ui" has order -100 yet
// comes last because of its layer. In the group case, "carA-wheel" with group order 2 still
// precedes "carB-body" with 1, because group 7 is compared with group 9 before the order inside a
// group counts.
TEST(DrawListSort, LayerThenOrderThenGroupThenDepthThenSubmission) {
    using V = std::vector<std::string>;
    const DrawSpace W = DrawSpace::World, S = DrawSpace::Screen;
    struct Case {
        const char* what;
        std::vector<Submission> items;
        V expected;
    } cases[] = {
        {"layers outrank orders",
         {{"ui", "Interface", -100, 0, 0, 0, S},
          {"ground", "Background", 50, 0, 0, 0, W},
          {"car", "Default", 0, 0, 0, 0, W}},
         V{"ground", "car", "ui"}},
        {"a world car between two interface panels",
         {{"panelTop", "Interface", 30, 0, 0, 0, S},
          {"car", "Interface", 20, 0, 0, 0, W},
          {"panelBack", "Interface", 10, 0, 0, 0, S}},
         V{"panelBack", "car", "panelTop"}},
        {"a group keeps its parts together, ordered inside",
         {{"carA-body", "Default", 0, 7, 1, 0, W},
          {"carB-body", "Default", 0, 9, 1, 0, W},
          {"carA-wheel", "Default", 0, 7, 2, 0, W},
          {"carA-shadow", "Default", 0, 7, -1, 0, W}},
         V{"carA-shadow", "carA-body", "carA-wheel", "carB-body"}},
        {"farther depth first, then submission",
         {{"near", "Default", 0, 0, 0, -1, W},
          {"far", "Default", 0, 0, 0, 30, W},
          {"first", "Default", 0, 0, 0, 0, W},
          {"second", "Default", 0, 0, 0, 0, W}},
         V{"far", "first", "second", "near"}},
    };
    for (auto& c : cases) EXPECT_EQ(DrawOrder(c.items), c.expected) << c.what;
}

TEST(DrawListSort, AdditiveClearsAlphaAndIndicesStayWithTheirVertices) {
    DrawList list;
    std::array<Vertex, 4> quad{};
    // Red 1 times alpha 0.5 packs to 0x80 in the lowest byte, and alpha itself to 0x80 in the
    // highest; the checks below read those two bytes.
    for (auto& v : quad) v.color = Color(1, 0.5f, 0, 0.5f).PackPremultiplied();
    DrawList::Style normal, additive;
    additive.blend = BlendMode::Additive;
    // Makes the quad added second draw first, so command order differs from submission order when
    // the index ranges are checked.
    additive.key.order = -1;
    list.AddQuad(normal, quad);
    list.AddQuad(additive, quad);
    list.Sort();
    ASSERT_EQ(list.Commands().size(), 2u);
    const DrawCommand& glow = list.Commands()[0];
    EXPECT_EQ(glow.blend, BlendMode::Additive);
    EXPECT_EQ(list.Vertices()[glow.firstVertex].color >> 24, 0u) << "additive is premultiplied with alpha 0";
    EXPECT_EQ(list.Vertices()[glow.firstVertex].color & 0xff, 0x80u) << "its light stays";
    EXPECT_EQ(list.Vertices()[list.Commands()[1].firstVertex].color >> 24, 0x80u);
    for (auto& c : list.Commands())
        for (uint32_t i = 0; i < c.indexCount; ++i) {
            uint32_t index = list.Indices()[c.firstIndex + i];
            EXPECT_GE(index, c.firstVertex);
            EXPECT_LT(index, c.firstVertex + c.vertexCount);
        }
}

class SortingGroupTest : public RenderTest {
protected:
    SortingGroupTest() : RenderTest(RenderMode::Off) {}
};

// The body is submitted first and the loose sprite second, so sequences 0 and 1 tell them apart
// after sorting. The group's order 20 competes with the loose sprite's 10, while the body's own 3
// becomes its group order.
TEST_F(SortingGroupTest, RenderersTakeTheirGroupsLayerAndOrder) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10);
    Node& car = s.CreateRoot("Car");
    auto& group = car.Add<SortingGroup>();
    Node& body = car.CreateChild("Body");
    auto& bodyRenderer = body.Add<SpriteRenderer>();
    bodyRenderer.sprite = Sprite::Find("cars/wheel");
    bodyRenderer.sortingOrder = 3;
    bodyRenderer.sortingLayer = SortingLayer::Named("Background"); // the group's layer wins
    Node& loose = s.CreateRoot("Loose");
    auto& looseRenderer = loose.Add<SpriteRenderer>();
    looseRenderer.sprite = Sprite::Find("cars/wheel");
    looseRenderer.sortingLayer = SortingLayer::Named("Interface");
    looseRenderer.sortingOrder = 10;

    // The end screen lifts the car over the interface.
    group.sortingLayer = SortingLayer::Named("Interface");
    group.sortingOrder = 20;
    DrawList list;
    bodyRenderer.SubmitDraws(list);
    looseRenderer.SubmitDraws(list);
    list.Sort();
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].sequence, 1u) << "the loose sprite at order 10 draws first";
    EXPECT_EQ(list.Commands()[1].key.group, group.Id());
    EXPECT_EQ(list.Commands()[1].key.groupOrder, 3);
    EXPECT_EQ(list.Commands()[1].key.layer, SortingLayers::IndexOf("Interface"));
    EXPECT_THROW(SortingLayer::Named("Sky"), std::invalid_argument);
}

} // namespace
} // namespace gf::test

namespace gf::test {
namespace {

class BatchTest : public RenderTest {};

// The squares and buttons are created alternately, so drawing strictly in creation order would
// switch texture state at each of the six commands. As none overlap, the squares can share one
// batch and the buttons another.
TEST_F(BatchTest, DrawsThatDoNotOverlapShareABatchAndOverlapsKeepTheirOrder) {
    Scene& s = OpenScene();
    AddCamera(s, {0, 0}, 10).background = Color::Hex("#000000");
    // Three tiles side by side, each a plain square and a plate: untextured and textured in turn.
    auto add = [&](const char* sprite, Vec2 at, Color color) -> SpriteRenderer& {
        Node& n = s.CreateRoot(sprite);
        n.localPosition = {at.x, at.y, 0};
        float scale = std::string_view(sprite) == "interface/veil" ? 8 : 1.5f;
        n.localScale = {scale, scale, 1};
        auto& r = n.Add<SpriteRenderer>();
        r.sprite = Sprite::Find(sprite);
        r.color = color;
        r.lit = false;
        return r;
    };
    for (int i = 0; i < 3; ++i) {
        add("interface/veil", {-6.0f + 6.0f * float(i), 2}, Color::Hex("#ff4a36"));
        add("ui/button-round", {-6.0f + 6.0f * float(i), -2}, Color::Hex("#ffffff"));
    }
    // The expected batch count rests on the veil being a plain sprite, so the test stops here if
    // that asset changes.
    ASSERT_TRUE(Sprite::Find("interface/veil")->plain);
    Frames(1);
    int w = 0, h = 0;
    render->CaptureFrame(w, h);
    EXPECT_EQ(render->Stats().commands, 6);
    EXPECT_EQ(render->Stats().batches, 2);

    // A square drawn later over the first button stays over it.
    add("interface/veil", {-6, -2}, Color::Hex("#6fdc3c"));
    // No Frames call follows the new square, so the capture itself has to draw it. It can't join
    // the first batch of squares without slipping under the button, hence a third batch.
    auto pixels = render->CaptureFrame(w, h);
    // Pixels per world unit, for a view reaching 30 degrees either side of its axis at distance
    // 10: about 11.55 units high, so a picture 1155 pixels high gives roughly 100.
    float ppu = h / (2 * 10 * std::tan(30 * Deg2Rad));
    // Picture rows count downwards, so world y -2 lies at h / 2 plus 2 * ppu.
    Color over = PixelAt(pixels, w, RoundToInt(w / 2 - 6 * ppu), RoundToInt(h / 2 + 2 * ppu));
    EXPECT_NEAR(over.g, 0xdc / 255.0f, 0.02f);
    EXPECT_NEAR(over.r, 0x6f / 255.0f, 0.02f);
    EXPECT_EQ(render->Stats().batches, 3);
}

} // namespace
} // namespace gf::test

#include "engine/base/Log.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

#include <SDL.h>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// Bakes a small art folder with the real baker program and loads the result.
class AtlasTest : public EngineTest {
protected:
    AtlasTest() {
        root = fs::temp_directory_path() / ("gearfang-atlas-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "art" / "props");
    }
    ~AtlasTest() override {
        SpriteAtlas::Clear();
        fs::remove_all(root);
    }

    void Write(const std::string& relative, const std::string& svg) {
        fs::create_directories((root / "art" / relative).parent_path());
        std::ofstream(root / "art" / relative) << svg;
    }

    int Bake(int scale = 1) {
        std::string baker;
        if (char* base = SDL_GetBasePath()) {
            baker = std::string(base) + "gearfang-bake";
            SDL_free(base);
        }
        std::string command = "'" + baker + "' --art '" + (root / "art").string() + "' --out '" +
                              (root / "out").string() + "' --scale " + std::to_string(scale) + " 2>/dev/null";
        return std::system(command.c_str());
    }

    fs::path root;
};

// A 100 x 80 picture with one orange square inset 10 from the left and 30 from the bottom.
const char* insetSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80" data-pivot="0.5 0" data-ppu="50">
<rect x="10" y="20" width="30" height="30" fill="#f07f13"/></svg>)";

const char* slicedPlate = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48" data-border="12 8 12 8">
<rect x="4" y="4" width="56" height="40" fill="#454b5c"/></svg>)";

TEST_F(AtlasTest, BakesTrimsAndFindsSpritesByName) {
    Write("props/square.svg", insetSquare);
    Write("plate.svg", slicedPlate);
    ASSERT_EQ(Bake(2), 0); // two texels per art pixel: every size below stays in art pixels
    ASSERT_TRUE(SpriteAtlas::Load((root / "out").string()));
    EXPECT_EQ(SpriteAtlas::Names(), (std::vector<std::string>{"plate", "props/square"}));

    Sprite square = Sprite::Find("props/square");
    ASSERT_TRUE(square);
    // Trimmed to the square, which sat 10 px from the left and 30 px from the bottom of the full picture.
    EXPECT_EQ(square->width, 30);
    EXPECT_EQ(square->height, 30);
    EXPECT_EQ(square->trimLeft, 10);
    EXPECT_EQ(square->trimBottom, 30);
    EXPECT_EQ(square.Size(), Vec2(2.0f, 1.6f));
    Vec2 min, max;
    square.Bounds(min, max); // pivot at the bottom centre: x from (10 - 50) / 50, y from 30 / 50
    EXPECT_FLOAT_EQ(min.x, -0.8f);
    EXPECT_FLOAT_EQ(min.y, 0.6f);
    EXPECT_FLOAT_EQ(max.x, -0.2f);
    EXPECT_FLOAT_EQ(max.y, 1.2f);

    // The page holds the square's colour, premultiplied and opaque, over all of its 60 x 60 texels.
    EXPECT_EQ(square->scale, 2);
    EXPECT_EQ(square->page, nullptr) << "kept in the store until first drawn";
    ASSERT_NE(square->Page(), nullptr);
    const auto pixels = square->page->ReadPixels();
    for (int t : {0, 30, 59}) {
        const uint8_t* p = &pixels[(std::size_t(square->y + t) * square->page->Width() + square->x + t) * 4];
        EXPECT_EQ(p[0], 0xf0);
        EXPECT_EQ(p[1], 0x7f);
        EXPECT_EQ(p[2], 0x13);
        EXPECT_EQ(p[3], 0xff);
    }
    Vec2 uvMin, uvMax;
    square.UVs(uvMin, uvMax);
    EXPECT_FLOAT_EQ((uvMax.x - uvMin.x) * float(square->page->Width()), 60);
    // Trimmed to one opaque colour, it draws as that colour without its page; the plate's margin is clear.
    EXPECT_TRUE(square->plain);
    EXPECT_EQ(square->DrawPage(), nullptr);
    EXPECT_EQ(square->Tint(Color(1, 1, 1, 0.5f)), Color(0xf0 / 255.0f, 0x7f / 255.0f, 0x13 / 255.0f, 0.5f));
    EXPECT_FALSE(Sprite::Find("plate")->plain);

    // A nine-slice sprite keeps its transparent margin, or its borders would shrink.
    Sprite plate = Sprite::Find("plate");
    ASSERT_TRUE(plate);
    EXPECT_TRUE(plate->HasBorder());
    EXPECT_EQ(plate->border, glm::vec4(12, 8, 12, 8));
    EXPECT_EQ(plate->width, 64);
    EXPECT_EQ(plate->height, 48);
    EXPECT_EQ(plate->pivot, Vec2(0.5f, 0.5f));

    EXPECT_FALSE(Sprite::Find("square"));
    EXPECT_FALSE(Sprite::Find("props/square.svg"));
}

// A wide backdrop: a wire, sky, then a body shaded top to bottom with a striped band across it.
const char* ridge = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="160">
<defs><linearGradient id="shade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#804060"/>
<stop offset="1" stop-color="#402030"/></linearGradient>
<pattern id="stripes" width="8" height="8" patternUnits="userSpaceOnUse"><rect width="4" height="8" fill="#203040"/>
<rect x="4" width="4" height="8" fill="#305060"/></pattern></defs>
<rect y="8" width="512" height="4" fill="#5a2e56"/><rect y="60" width="512" height="100" fill="url(#shade)"/>
<rect y="100" width="512" height="20" fill="url(#stripes)"/></svg>)svg";

// Each column of a wide picture knows, bottom up, where it is empty, opaque, or one colour a row: the shaded
// body's rows become knots of vertex colour, the stripes an opaque run, the sky above the body is skipped.
TEST_F(AtlasTest, ColumnsFindTheirEmptyOpaqueAndOneColourRuns) {
    Write("ridge.svg", ridge);
    ASSERT_EQ(Bake(2), 0); // run ends fall on texel centres: half a texel is a quarter of an art pixel
    ASSERT_TRUE(SpriteAtlas::Load((root / "out").string()));
    Sprite art = Sprite::Find("ridge");
    ASSERT_TRUE(art);
    ASSERT_EQ(art->height, 152); // trimmed to the wire
    ASSERT_EQ(art->columns.size(), 8u);
    auto hex = [](uint32_t rgb) {
        return Color(float(rgb >> 16) / 255, float(rgb >> 8 & 0xff) / 255, float(rgb & 0xff) / 255);
    };
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 3 / 255.0f && std::abs(a.g - b.g) < 3 / 255.0f && std::abs(a.b - b.b) < 3 / 255.0f;
    };
    for (std::size_t c : {1u, 4u, 6u}) {
        SCOPED_TRACE(c);
        const auto& runs = art->columns[c].runs;
        ASSERT_EQ(runs.size(), 4u);
        struct Want {
            float bottom, top;
            bool empty, ramp;
        };
        const Want want[4] = {{0.25f, 39.75f, false, true},
                              {39.75f, 60.25f, false, false},
                              {60.25f, 99.75f, false, true},
                              {100.25f, 147.75f, true, false}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(runs[k].bottom, want[k].bottom) << k;
            EXPECT_FLOAT_EQ(runs[k].top, want[k].top) << k;
            EXPECT_EQ(runs[k].empty, want[k].empty) << k;
            EXPECT_EQ(!runs[k].knots.empty(), want[k].ramp) << k;
        }
        // A straight gradient needs no knots between its ends; its colour is the gradient's wherever it is read.
        EXPECT_EQ(runs[2].knots.size(), 2u);
        EXPECT_TRUE(near(runs[2].ColorAt(99.75f), hex(0x804060)));
        EXPECT_TRUE(near(runs[0].ColorAt(0.25f), hex(0x402030)));
        EXPECT_TRUE(near(runs[0].ColorAt(20), Color::Lerp(hex(0x402030), hex(0x804060), 0.2f)));
    }
    // The end columns blend in the padding beside the picture: nothing there draws unblended, but their sky is
    // still skipped.
    for (std::size_t c : {0u, 7u}) {
        const auto& runs = art->columns[c].runs;
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_TRUE(runs[0].empty);
    }
}

TEST_F(AtlasTest, BakerRefusesBadNamesAndBrokenHints) {
    Write("Bad Name.svg", insetSquare);
    EXPECT_NE(Bake(), 0);
    fs::remove(root / "art" / "Bad Name.svg");
    Write("pivot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" data-pivot="half"/>)");
    EXPECT_NE(Bake(), 0);
    fs::remove(root / "art" / "pivot.svg");
    Write("fine.svg", insetSquare);
    EXPECT_EQ(Bake(), 0);
}

// A world's track art shares pages with nothing else, so a race reads only its world's pages and the common
// ones; the overlay's art keeps to its own too; the common art packs together whatever folder it sits in.
TEST_F(AtlasTest, EachWorldsTrackArtHasPagesOfItsOwn) {
    Write("props/square.svg", insetSquare);
    Write("tracks/desert/cactus.svg", insetSquare);
    Write("tracks/desert/sign.svg", slicedPlate);
    Write("tracks/forest/stump.svg", insetSquare);
    Write("tracks/forest/sky.svg", insetSquare);
    Write("tracks/forest/sky-rain.svg", insetSquare);
    Write("ui/plate.svg", slicedPlate);
    Write("flow/splash/dunes.svg", insetSquare);
    Write("flow/emblem.svg", insetSquare);
    Write("backdrops/dusk-far.svg", insetSquare);
    Write("backdrops/garage-shed.svg", slicedPlate);
    Write("backdrops/sky-dusk.svg", insetSquare);
    Write("backdrops/story-1.svg", insetSquare);
    Write("backdrops/story-2.svg", insetSquare);
    Write("backdrops/store-room.svg", insetSquare);
    Write("cars/bug/menu.svg", insetSquare);
    ASSERT_EQ(Bake(), 0);
    ASSERT_TRUE(SpriteAtlas::Load((root / "out").string()));
    ASSERT_EQ(SpriteAtlas::PageCount(), 9) << "the common art waits in the store";
    auto page = [](const char* name) { return Sprite::Find(name)->Page(); };
    EXPECT_EQ(page("props/square"), page("ui/plate"));
    EXPECT_EQ(page("tracks/desert/cactus"), page("tracks/desert/sign"));
    EXPECT_NE(page("tracks/desert/cactus"), page("props/square"));
    EXPECT_NE(page("tracks/desert/cactus"), page("tracks/forest/stump"));
    EXPECT_NE(page("tracks/forest/stump"), page("props/square"));
    // A race draws one of its world's skies, that of its weather: none brings up the others or the world's page.
    EXPECT_NE(page("tracks/forest/sky"), page("tracks/forest/sky-rain"));
    EXPECT_NE(page("tracks/forest/sky"), page("tracks/forest/stump"));
    EXPECT_NE(page("tracks/forest/sky-rain"), page("tracks/forest/stump"));
    // So do the overlay's splash and screens.
    EXPECT_EQ(page("flow/splash/dunes"), page("flow/emblem"));
    EXPECT_NE(page("flow/emblem"), page("props/square"));
    // A screen's backdrop brings up no other screen's art: the hub's dusk is not the story map's chapters, nor
    // the store's room; the map shows one chapter at a time.
    EXPECT_EQ(page("backdrops/dusk-far"), page("backdrops/garage-shed"));
    EXPECT_NE(page("backdrops/dusk-far"), page("backdrops/story-1"));
    EXPECT_NE(page("backdrops/dusk-far"), page("backdrops/store-room"));
    EXPECT_NE(page("backdrops/story-1"), page("backdrops/story-2"));
    EXPECT_NE(page("backdrops/dusk-far"), page("props/square"));
    // The splash draws a sky and a car's picture at every load: they are placed like a car's parts, and bring
    // up no screen's page.
    EXPECT_TRUE(Sprite::Find("backdrops/sky-dusk")->InStore());
    EXPECT_TRUE(Sprite::Find("cars/bug/menu")->InStore());
}

// Two colours side by side: 20 x 10, orange on the left half, blue on the right.
const char* twoTone = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
<rect x="0" y="0" width="10" height="10" fill="#f07f13"/><rect x="10" y="0" width="10" height="10" fill="#1340f0"/>
</svg>)";

// A car's parts and guns wait compressed in the store and go onto one shared page as each is first drawn, so a
// scene holds only the variants it shows; letting the page go places them afresh.
TEST_F(AtlasTest, StoredArtIsPlacedOnASharedPageWhenFirstDrawn) {
    Write("cars/bug/hull-00.svg", twoTone);
    Write("cars/bug/hull-01.svg", twoTone);
    Write("cars/bug/menu.svg", twoTone);
    Write("weapons/gun.svg", twoTone);
    Write("tracks/desert/cactus.svg", twoTone);
    ASSERT_EQ(Bake(2), 0);
    ASSERT_TRUE(SpriteAtlas::Load((root / "out").string()));
    EXPECT_EQ(SpriteAtlas::PageCount(), 1) << "the desert's";
    const SpriteData& hull = *Sprite::Find("cars/bug/hull-00");
    const SpriteData& gun = *Sprite::Find("weapons/gun");
    EXPECT_TRUE(hull.InStore());
    EXPECT_TRUE(gun.InStore());
    EXPECT_TRUE(Sprite::Find("cars/bug/menu")->InStore());
    EXPECT_FALSE(Sprite::Find("tracks/desert/cactus")->InStore());
    EXPECT_EQ(hull.page, nullptr);
    EXPECT_TRUE(SpriteAtlas::PlacedPages().empty());

    const Texture* page = hull.Page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(SpriteAtlas::TakeRegrown()) << "the first picture grows the page from nothing";
    EXPECT_EQ(gun.Page(), page) << "drawn together, so on one page";
    EXPECT_EQ(SpriteAtlas::PlacedPages(), std::vector<const Texture*>{page});
    EXPECT_EQ(Sprite::Find("cars/bug/hull-01")->page, nullptr) << "a variant not drawn is not placed";
    EXPECT_LT(page->Height(), 200) << "only as tall as what it holds";

    // Each picture's texels, at two per art pixel, and a clear margin around them.
    const auto pixels = page->ReadPixels();
    ASSERT_EQ(pixels.size(), std::size_t(page->Width()) * std::size_t(page->Height()) * 4);
    auto at = [&](const SpriteData& s, int tx, int ty) {
        const uint8_t* p = &pixels[(std::size_t(s.y + ty) * std::size_t(page->Width()) + std::size_t(s.x + tx)) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    for (const SpriteData* s : {&hull, &gun}) {
        EXPECT_EQ(at(*s, 2, 2), (std::array<int, 4>{0xf0, 0x7f, 0x13, 0xff})) << s->name;
        EXPECT_EQ(at(*s, 37, 17), (std::array<int, 4>{0x13, 0x40, 0xf0, 0xff})) << s->name;
        EXPECT_EQ(at(*s, -1, 5), (std::array<int, 4>{0, 0, 0, 0})) << s->name;
        EXPECT_EQ(at(*s, 40, 5), (std::array<int, 4>{0, 0, 0, 0})) << s->name;
    }
    Vec2 uvMin, uvMax;
    Sprite(&hull).UVs(uvMin, uvMax);
    EXPECT_FLOAT_EQ(uvMin.x * float(page->Width()), float(hull.x));
    EXPECT_FLOAT_EQ((uvMax.x - uvMin.x) * float(page->Width()), 40);

    SpriteAtlas::ReleasePlaced();
    EXPECT_EQ(hull.page, nullptr);
    EXPECT_TRUE(SpriteAtlas::PlacedPages().empty());
    ASSERT_NE(gun.Page(), nullptr) << "placed afresh when drawn again";
    EXPECT_EQ(hull.page, nullptr);
}

TEST_F(AtlasTest, ABrokenIndexIsAnError) {
    fs::create_directories(root / "out");
    std::ofstream(root / "out" / "atlas.index") << "gearfang-atlas 6\npage page-0.zst 64 64\n";
    ExpectErrors(1);
    EXPECT_FALSE(SpriteAtlas::Load((root / "out").string())); // the page is missing
    ExpectErrors(1);
    EXPECT_FALSE(SpriteAtlas::Load((root / "nowhere").string()));
}

TEST(ShippedArt, ContentNamesSpritesAndUnknownNamesAreErrors) {
    ASSERT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
    Sprite plate = Sprite::Find("ui/plate-steel");
    ASSERT_TRUE(plate);
    EXPECT_TRUE(plate->HasBorder());
    EXPECT_TRUE(Sprite::Find("cars/wheel"));

    ContentContext context("scene.xml", "<SpriteRenderer/>\n");
    pugi::xml_document doc;
    doc.load_string("<SpriteRenderer/>");
    FieldParse where{context, doc.first_child(), nullptr};
    Sprite s;
    EXPECT_TRUE(FieldTraits<Sprite>::Parse("ui/button-round", s, where));
    EXPECT_EQ(s.Name(), "ui/button-round");
    EXPECT_TRUE(FieldTraits<Sprite>::Parse("none", s, where));
    EXPECT_FALSE(s);
    EXPECT_TRUE(context.Errors().empty());
    FieldTraits<Sprite>::Parse("ui/no-such-button", s, where);
    FieldTraits<Sprite>::Parse("../content/art/ui/button-round", s, where);
    ASSERT_EQ(context.Errors().size(), 2u);
    EXPECT_NE(context.Errors()[0].find("scene.xml:1"), std::string::npos) << context.Errors()[0];
    EXPECT_NE(context.Errors()[0].find("ui/no-such-button"), std::string::npos);
}

} // namespace
} // namespace gf::test

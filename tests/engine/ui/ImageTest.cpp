/*
 * Paints a trimmed atlas sprite with each of three fill methods at five amounts and checks every
 * vertex's texture coordinates against the sprite's own range. The fixture loads the sprite atlas
 * before the test and clears it afterwards, so the sprite lookup depends on it.
 */
#include "engine/ui/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "support/EngineTest.h"

namespace gf {
namespace {

struct Images : test::EngineTest {
    Images() { EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder())); }
    ~Images() override { SpriteAtlas::Clear(); }
};

// A trimmed sprite shares its page with others: no fill may reach past its own texels.
TEST_F(Images, FillsStayOnTheirOwnPictureOfTheAtlas) {
    Sprite ring = Sprite::Find("interface/ring-fill");
    ASSERT_TRUE(ring);
    // With an untrimmed sprite the test would not cover the offset between the trimmed picture and
    // its full size.
    ASSERT_LT(ring->width, ring->fullWidth) << "the shipped ring is trimmed";
    Vec2 lo, hi;
    ring.UVs(lo, hi);
    for (FillMethod method : {FillMethod::radial, FillMethod::horizontal, FillMethod::vertical})
        for (float amount : {0.1f, 0.35f, 0.65f, 0.9f, 1.0f}) {
            Node& node = OpenScene().CreateRoot("Gauge");
            auto& rect = node.Add<RectTransform>();
            rect.size = {136, 136};
            auto& image = node.Add<Image>();
            image.sprite = ring;
            image.type = ImageType::filled;
            image.fillMethod = method;
            image.fillAmount = amount;
            // A fresh painter each round keeps the batches to this one image.
            UiPainter painter;
            image.Paint(painter, rect);
            for (auto& batch : painter.Batches())
                for (auto& v : batch.vertices) {
                    EXPECT_GE(v.uv.x, lo.x - 1e-5f) << int(method) << " " << amount;
                    EXPECT_LE(v.uv.x, hi.x + 1e-5f) << int(method) << " " << amount;
                    // The vertical coordinates may run either way between lo and hi, so they are
                    // ordered first.
                    EXPECT_GE(v.uv.y, std::min(lo.y, hi.y) - 1e-5f) << int(method) << " " << amount;
                    EXPECT_LE(v.uv.y, std::max(lo.y, hi.y) + 1e-5f) << int(method) << " " << amount;
                }
        }
}

} // namespace
} // namespace gf

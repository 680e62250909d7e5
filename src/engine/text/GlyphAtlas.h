#pragma once
// Glyph bitmaps packed into texture pages, made on first use at the exact pixel size they are drawn at,
// so text stays sharp from a phone to a 4K screen. Coverage is stored alone, drawn as premultiplied white.

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace gf {

class FontFace;

struct AtlasGlyph {
    const Texture* texture = nullptr; // null: nothing to draw (a space)
    Vec2 uvMin{0, 0}, uvMax{0, 0};    // uv y runs down the page
    int left = 0, top = 0;            // bitmap corner from the pen, pixels, y up
    int width = 0, height = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024) : pageSize(pageSize) {}

    /// The bitmap of a glyph at a pixel size, with an outline of `outline` pixels around it when above 0.
    const AtlasGlyph& Get(FontFace& face, uint32_t glyph, int pixelSize, int outline = 0);
    int PageCount() const { return int(pages.size()); }
    const Texture& Page(int i) const { return *pages.at(std::size_t(i)).texture; }

private:
    struct AtlasPage {
        std::shared_ptr<Texture> texture;
        int x = 0, y = 0, shelf = 0; // next free spot and the height of the current shelf
    };
    AtlasGlyph Rasterise(FontFace& face, uint32_t glyph, int pixelSize, int outline);
    bool Place(int w, int h, int& page, int& x, int& y);

    int pageSize;
    std::vector<AtlasPage> pages;
    std::map<std::tuple<const FontFace*, uint32_t, int, int>, AtlasGlyph> glyphs;
};

} // namespace gf

/*
 * Rasterises glyphs with FreeType and packs their coverage into texture pages. Get answers from a
 * cache and on a miss calls Rasterise, which asks Place for a spot and uploads the bitmap there.
 * Pages fill in rows called shelves, and space is never given back, so each new size or outline
 * width of a glyph takes more room.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace gf {

// The reference stays good as more glyphs are added, since a map does not move its elements.
// Failed and empty glyphs are cached too, so they are not tried again.
const AtlasGlyph& GlyphAtlas::Get(FontFace& face, uint32_t glyph, int pixelSize, int outline) {
    auto key = std::make_tuple(&face, glyph, pixelSize, outline);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    return glyphs[key] = Rasterise(face, glyph, pixelSize, outline);
}

// Only the last page is tried. With 1024 pixel pages, a width of 32 at x 1000 does not fit, so a
// new shelf starts below the tallest glyph of the current one. If the height fails as well, a page
// is added and the second attempt must succeed, because larger sizes were refused at the start.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w > pageSize || h > pageSize) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages.empty()) {
            AtlasPage& p = pages.back();
            if (p.x + w > pageSize) { // next shelf
                p.x = 0;
                p.y += p.shelf;
                p.shelf = 0;
            }
            if (p.y + h <= pageSize) {
                page = int(pages.size()) - 1;
                x = p.x;
                y = p.y;
                p.x += w;
                p.shelf = std::max(p.shelf, h);
                return true;
            }
        }
        pages.push_back({Texture::CreateCoverage(pageSize, pageSize, TextureFilter::Linear,
                                                 "glyphs-" + std::to_string(pages.size()))});
    }
    return false;
}

AtlasGlyph GlyphAtlas::Rasterise(FontFace& font, uint32_t glyph, int pixelSize, int outline) {
    AtlasGlyph out;
    FT_Face face = font.Face();
    if (!face || pixelSize <= 0) return out;
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize));
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) != 0) return out;
    FT_Glyph g = nullptr;
    // This copies the glyph out of the face's slot, so stroking and rendering can replace it.
    if (FT_Get_Glyph(face->glyph, &g) != 0) return out;
    if (outline > 0 && g->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        FT_Stroker_New(face->glyph->library, &stroker);
        // The stroker's radius is in 64ths of a pixel: an outline of 3 pixels is 192.
        FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_StrokeBorder(&g, stroker, false, true); // the outer border, glyph included
        FT_Stroker_Done(stroker);
    }
    // On success the outline is freed and g becomes the bitmap; on failure g is still the old
    // glyph and has to be freed here.
    if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, true) != 0) {
        FT_Done_Glyph(g);
        return out;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(g);
    const FT_Bitmap& bm = bitmapGlyph->bitmap;
    int w = int(bm.width), h = int(bm.rows);
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.width = w;
    out.height = h;
    int page = 0, x = 0, y = 0;
    // One pixel of space keeps linear filtering from bleeding in a neighbour.
    if (w > 0 && h > 0 && Place(w + 2, h + 2, page, x, y)) {
        // Coverage alone, one byte a texel: the renderer reads it as premultiplied white.
        std::vector<uint8_t> texels(std::size_t(w) * h);
        // Rows are copied one by one because the pitch, the bytes from row to row, may exceed the
        // width.
        for (int row = 0; row < h; ++row) std::copy_n(&bm.buffer[row * bm.pitch], w, &texels[std::size_t(row) * w]);
        Texture& t = *pages[std::size_t(page)].texture;
        // A 30 by 40 glyph reserves 32 by 42 and is written one pixel in, and the texture
        // coordinates leave that border out.
        t.Update(x + 1, y + 1, w, h, texels);
        out.texture = &t;
        float s = 1.0f / float(pageSize);
        out.uvMin = {float(x + 1) * s, float(y + 1) * s};
        out.uvMax = {float(x + 1 + w) * s, float(y + 1 + h) * s};
    }
    FT_Done_Glyph(g);
    return out;
}

} // namespace gf

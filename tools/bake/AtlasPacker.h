#pragma once
// Rasterises SVG art and packs it into atlas pages with their index.

#include <cstdint>
#include <string>
#include <vector>

namespace gf::bake {

struct Options {
    std::string artFolder, outFolder;
    /// Texels per art pixel: art drawn for a 1280 x 720 canvas stays sharp at larger screens.
    int scale = 1;
    int pageSize = 4096;
};

/// One rasterised picture, premultiplied RGBA, rows from the top. Sizes and trims are in art pixels; the
/// texels are `scale` times as many each way.
struct Picture {
    std::string name;
    int scale = 1;
    int width = 0, height = 0;
    int TexelWidth() const { return width * scale; }
    int TexelHeight() const { return height * scale; }
    std::vector<uint8_t> rgba;
    float pivotX = 0.5f, pivotY = 0.5f, pixelsPerUnit = 100;
    float border[4] = {0, 0, 0, 0};
    // Filled by trimming:
    int trimLeft = 0, trimBottom = 0, fullWidth = 0, fullHeight = 0;
    /// Bottom and top of each column's silhouette in art pixels (see MeasureColumns); empty: drawn whole.
    std::vector<float> columns;
    /// Per column, bottom up, its runs of empty rows, of opaque rows (art pixels from the bottom; no knots) and of rows
    /// that are each one opaque colour across it (knots between which the colour, 0xRRGGBBAA, runs straight). Set with
    /// the columns; empty when no column has one. The game draws the first unblended and the second in vertex colours,
    /// without the page.
    struct Knot {
        float y = 0;
        uint32_t color = 0;
    };
    struct Run {
        float bottom = 0, top = 0;
        std::vector<Knot> knots;
        /// Nothing shows here: not drawn at all.
        bool empty = false;
    };
    std::vector<std::vector<Run>> runs;
    /// Every texel one opaque colour (0xRRGGBBAA), else 0: the game draws it as that colour without the page.
    uint32_t plain = 0;
    /// A convex polygon inside the trimmed picture holding everything it shows (filtering's reach included), as
    /// x y pairs in art pixels from its bottom-left, counter-clockwise; empty: the whole rectangle is drawn.
    std::vector<float> outline;
};

/// Renders one SVG file at a scale; false with the reason when it cannot.
bool Rasterise(const std::string& path, const std::string& name, int scale, Picture& out, std::string& error);
/// Cuts away fully transparent rows and columns in whole art pixels, remembering the cut. A blank picture
/// keeps one pixel.
void Trim(Picture& picture);
/// For a picture large enough and empty enough to be worth it, splits it into a few equal columns and finds
/// how far each reaches, the one texel that filtering blends in above and below included, and the runs inside
/// it that need no blending. The game then skips the transparent space in a silhouette without reading the
/// pages, and draws what is opaque unblended.
void MeasureColumns(Picture& picture);
/// Sets `plain` when the trimmed picture is one opaque colour throughout.
void MeasurePlain(Picture& picture);
/// For a picture drawn whole (no columns, no nine-slice, not plain) whose shape leaves enough of its rectangle
/// clear, sets the few-sided outline the game draws instead of the rectangle: software GL then reads the page
/// only where something shows.
void MeasureOutline(Picture& picture);
/// The pages a sprite shares with others: its world's for track art ("tracks/desert"), a world's sky's own
/// ("tracks/forest/sky-rain"), "screens" or one
/// screen's ("screens/story") for art only a few screens show, else the common ones ("").
std::string PageGroup(const std::string& name);
/// Whether a sprite is kept in the store, compressed, to be placed on a shared page only when the game draws it:
/// all that PageGroup puts on no pages of their own.
bool KeptInStore(const std::string& name);
/// Everything: finds the SVGs, renders, trims, packs and writes pages and index.
bool BakeAtlas(const Options& options, std::string& error);

} // namespace gf::bake

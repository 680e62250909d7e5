#pragma once
// Rasterises SVG art and packs it into atlas pages with their index.

#include <cstdint>
#include <string>
#include <vector>

namespace gf::bake {

struct Options {
    std::string artFolder, outFolder;
    float scale = 1;
    int pageSize = 4096;
};

/// One rasterised picture, premultiplied RGBA, rows from the top.
struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    float pivotX = 0.5f, pivotY = 0.5f, pixelsPerUnit = 100;
    float border[4] = {0, 0, 0, 0};
    // Filled by trimming:
    int trimLeft = 0, trimBottom = 0, fullWidth = 0, fullHeight = 0;
};

/// Renders one SVG file at a scale; false with the reason when it cannot.
bool Rasterise(const std::string& path, const std::string& name, float scale, Picture& out, std::string& error);
/// Cuts away fully transparent rows and columns, remembering the cut. A blank picture keeps one pixel.
void Trim(Picture& picture);
/// Everything: finds the SVGs, renders, trims, packs and writes pages and index.
bool BakeAtlas(const Options& options, std::string& error);

} // namespace gf::bake

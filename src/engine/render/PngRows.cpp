/*
 * Decodes a PNG into a buffer of one band that is refilled for each callback. ReadPngRows checks
 * size and layout before it hands over the first row; an error libpng meets later still returns
 * false, though earlier bands have already gone out. Reader frees the libpng state on every
 * return.
 */
#include "engine/render/PngRows.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

namespace gf {

namespace {

struct Reader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void Quiet(png_structp, png_const_charp) {}

} // namespace

bool ReadPngRows(const std::string& path, int width, int height, int bandRows, const Texture::BandWriter& band) {
    if (width <= 0 || height <= 0 || bandRows <= 0) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    Reader r;
    // libpng reports a broken file by jumping back here; the caller logs what failed, so its own text stays
    // quiet.
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &Quiet);
    if (!r.png) return false;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return false;
    const std::size_t rowBytes = std::size_t(width) * 4;
    // Allocated before setjmp: a jump back runs no destructors, so nothing that owns memory may be
    // created after that point.
    std::vector<uint8_t> rows(rowBytes * std::size_t(std::min(bandRows, height)));
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_init_io(r.png, file.get());
    png_read_info(r.png, r.info);
    // Interlaced rows are complete only after several passes over the whole picture, which a
    // buffer of one band cannot hold.
    if (int(png_get_image_width(r.png, r.info)) != width || int(png_get_image_height(r.png, r.info)) != height ||
        png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE)
        return false;
    // Whatever the file's layout, the rows come out as 8-bit RGBA.
    png_set_expand(r.png);
    png_set_strip_16(r.png);
    png_set_gray_to_rgb(r.png);
    // Fills in opaque alpha only where the file brings none; existing alpha stays.
    png_set_add_alpha(r.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != rowBytes) return false;
    // With 100 rows and bandRows 64 this is 64, and the loop hands over 64 rows, then 36.
    const int perBand = int(rows.size() / rowBytes);
    for (int first = 0; first < height; first += perBand) {
        int count = std::min(perBand, height - first);
        for (int k = 0; k < count; ++k) png_read_row(r.png, &rows[rowBytes * std::size_t(k)], nullptr);
        band(first, count, std::span<const uint8_t>(rows.data(), rowBytes * std::size_t(count)));
    }
    return true;
}

} // namespace gf

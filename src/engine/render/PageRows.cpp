/*
 * Unpacks a zstd page through a buffer of one band, and packs pages into the same form.
 * ReadPageRows first has PageFileFits compare the size stated in the frame header with the
 * expected one, then opens the file again and streams it through one decompression context.
 * Whenever the buffer fills, it goes to the callback and is refilled, so the span handed over
 * holds its rows only until the callback returns.
 */
#include "engine/render/PageRows.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <zstd.h>

namespace gf {

namespace {

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File Open(const std::string& path) {
    return File(std::fopen(path.c_str(), "rb"), &std::fclose);
}

} // namespace

bool PageFileFits(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    File file = Open(path);
    if (!file) return false;
    uint8_t header[18]; // the longest frame header
    std::size_t got = std::fread(header, 1, sizeof header, file.get());
    unsigned long long size = ZSTD_getFrameContentSize(header, got);
    // For an unknown size or a bad header zstd returns one of the two highest 64-bit values;
    // neither is a multiple of 4, so neither can match here.
    return size == uint64_t(width) * uint64_t(height) * 4;
}

bool ReadPageRows(const std::string& path, int width, int height, int bandRows, const Texture::BandWriter& band) {
    if (width <= 0 || height <= 0 || bandRows <= 0) return false;
    if (!PageFileFits(path, width, height)) return false;
    File file = Open(path);
    if (!file) return false;
    std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)> context(ZSTD_createDCtx(), &ZSTD_freeDCtx);
    if (!context) return false;
    const std::size_t rowBytes = std::size_t(width) * 4;
    const int perBand = std::min(bandRows, height);
    std::vector<uint8_t> rows(rowBytes * std::size_t(perBand));
    std::vector<uint8_t> packed(ZSTD_DStreamInSize());
    ZSTD_outBuffer out{rows.data(), rows.size(), 0};
    int first = 0;
    std::size_t last = 1; // what the frame still wants; 0 once it is complete
    while (first < height) {
        std::size_t read = std::fread(packed.data(), 1, packed.size(), file.get());
        if (read == 0) return false; // broke off
        ZSTD_inBuffer in{packed.data(), read, 0};
        while (in.pos < in.size) {
            last = ZSTD_decompressStream(context.get(), &out, &in);
            if (ZSTD_isError(last)) return false;
            // Every whole band goes on as soon as it is unpacked.
            while (out.pos == out.size && first < height) {
                int count = std::min(perBand, height - first);
                band(first, count, std::span<const uint8_t>(rows.data(), rowBytes * std::size_t(count)));
                first += count;
                out.pos = 0;
                // The buffer shrinks for a short last band, or it would never count as full: 10
                // rows in bands of 4 go out as 4, 4 and 2.
                out.size = rowBytes * std::size_t(std::min(perBand, std::max(0, height - first)));
                if (first >= height) break;
            }
            if (first >= height) break;
        }
    }
    return last == 0 || first >= height;
}

std::vector<uint8_t> PackPage(std::span<const uint8_t> rgba, int level) {
    // Sized for the worst case, so that data that does not compress still fits.
    std::vector<uint8_t> out(ZSTD_compressBound(rgba.size()));
    std::size_t size = ZSTD_compress(out.data(), out.size(), rgba.data(), rgba.size(), level);
    if (ZSTD_isError(size)) return {};
    out.resize(size);
    return out;
}

} // namespace gf

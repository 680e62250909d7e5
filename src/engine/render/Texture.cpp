/*
 * Gets texels to the GPU at the moment they are first needed and keeps them current afterwards.
 * Bind is the centre: it makes the GL name, uploads from the CPU copy, a source or a band source,
 * and on later calls sends only what has changed. Update decides where new texels wait: in the CPU
 * copy with a range of dirty rows, in a queue, or nowhere because they go straight up. A GL name
 * counts only while the texture's generation equals the shared one, so one increment in
 * ContextLost makes every name stale without touching the textures.
 */
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace gf {

namespace {
// Bumped when a context dies, so every texture knows its GL name is stale.
uint64_t contextGenerationNow = 1;
} // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, std::span<const uint8_t> rgba, TextureFilter filter,
                                         std::string name) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a positive size");
    // Widened before multiplying: 40000 x 40000 x 4 is 6.4 billion, which would overflow an int.
    std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    if (!rgba.empty() && rgba.size() < bytes) throw std::out_of_range("texture pixels are short of its size");
    std::shared_ptr<Texture> t(new Texture());
    t->width = width;
    t->height = height;
    t->filter = filter;
    t->name = std::move(name);
    t->pixels.assign(bytes, 0);
    if (!rgba.empty()) std::memcpy(t->pixels.data(), rgba.data(), bytes);
    return t;
}

std::shared_ptr<Texture> Texture::CreateFromBands(int width, int height, BandSource source, TextureFilter filter,
                                                  std::string name) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a positive size");
    std::shared_ptr<Texture> t(new Texture());
    t->width = width;
    t->height = height;
    t->filter = filter;
    t->name = std::move(name);
    t->bands = std::move(source);
    return t;
}

// Rows the source never hands over stay zero, but a false result empties the whole copy, so
// callers see either a full-sized picture or nothing. A band outside the texture throws here,
// while Bind skips it.
std::vector<uint8_t> Texture::GatherBands() const {
    const std::size_t rowBytes = std::size_t(width) * std::size_t(BytesPerTexel());
    std::vector<uint8_t> out(rowBytes * std::size_t(height), 0);
    bool ok = bands([&](int firstRow, int rows, std::span<const uint8_t> texels) {
        if (firstRow < 0 || rows < 0 || firstRow + rows > height || texels.size() < rowBytes * std::size_t(rows))
            throw std::out_of_range("a band of rows lies outside its texture");
        std::memcpy(&out[rowBytes * std::size_t(firstRow)], texels.data(), rowBytes * std::size_t(rows));
    });
    if (!ok) out.clear();
    return out;
}

std::vector<uint8_t> Texture::ReadPixels() const {
    // A CPU copy wins over the sources because it may hold rows written by Update that no source
    // knows of. A GPU-only texture without a copy or source gives an empty vector, since nothing
    // is read back from GL.
    if (!pixels.empty()) return pixels;
    if (bands) return GatherBands();
    return source ? source() : pixels;
}

std::shared_ptr<Texture> Texture::CreateGpuOnly(int width, int height, TextureFilter filter, std::string name) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a positive size");
    std::shared_ptr<Texture> t(new Texture());
    t->width = width;
    t->height = height;
    t->filter = filter;
    t->gpuOnly = true;
    t->name = std::move(name);
    return t;
}

void Texture::Reallocate(int newHeight) {
    if (!gpuOnly) throw std::logic_error("only a texture that lives on the GPU alone is reallocated");
    if (newHeight <= 0) throw std::invalid_argument("a texture needs a positive size");
    // The name may be deleted only in the context that made it: in a newer one the same number
    // could belong to another texture.
    if (glName && contextGeneration == contextGenerationNow) glDeleteTextures(1, &glName);
    glName = 0;
    undrawn = false;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels);
    std::vector<Queued>().swap(queued);
    dirtyTop = dirtyBottom = 0;
    height = newHeight;
}

// A new name in the current context, bound, with the texture's filter and clamped edges.
void Texture::CreateName() {
    // Leaves the new name bound, so callers can give it storage straight away. Both filters avoid
    // mipmaps, which are never made here, and GLES2 needs clamped edges for sizes that are not
    // powers of two.
    glGenTextures(1, &glName);
    glBindTexture(GL_TEXTURE_2D, glName);
    GLint f = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    contextGeneration = contextGenerationNow;
}

void Texture::Allocate() {
    // A CPU copy means texels are already waiting, and Bind will upload them whole along with the
    // storage.
    if (!gpuOnly || !pixels.empty()) return;
    if (contextGeneration != contextGenerationNow) glName = 0;
    if (glName) return;
    CreateName();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    undrawn = true;
}

std::shared_ptr<Texture> Texture::CreateCoverage(int width, int height, TextureFilter filter, std::string name) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs a positive size");
    std::shared_ptr<Texture> t(new Texture());
    t->width = width;
    t->height = height;
    t->filter = filter;
    t->format = TextureFormat::Coverage;
    t->name = std::move(name);
    t->pixels.assign(std::size_t(width) * std::size_t(height), 0);
    return t;
}

Texture::~Texture() {
    if (glName && contextGeneration == contextGenerationNow) glDeleteTextures(1, &glName);
}

// The copy counts as present only at its exact size, e.g. 16 bytes for 2 x 2 RGBA. Whatever the
// result, it has that size afterwards, so callers can index into it without looking at the return
// value.
bool Texture::EnsurePixels() {
    std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(BytesPerTexel());
    if (pixels.size() == bytes) return true;
    if (bands)
        pixels = GatherBands();
    else if (source)
        pixels = source();
    if (pixels.size() == bytes) return true;
    pixels.assign(bytes, 0); // a source gone missing shows as transparent rather than reading past the end
    return false;
}

void Texture::Update(int x, int y, int w, int h, std::span<const uint8_t> rgba) {
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
        throw std::out_of_range("texture update outside the texture");
    const std::size_t texel = std::size_t(BytesPerTexel());
    if (rgba.size() < std::size_t(w) * std::size_t(h) * texel) throw std::out_of_range("texture update data is short");
    if (h == 0 || w == 0) return;
    // A GPU-only texture that may have been drawn takes the queue. The texels are copied because
    // the caller's span need not outlive this call, while the queue waits for the next Bind.
    if (gpuOnly && pixels.empty() && glName && contextGeneration == contextGenerationNow && !undrawn) {
        queued.push_back({x, y, w, h,
                          std::vector<uint8_t>(
                              rgba.begin(), rgba.begin() + std::ptrdiff_t(std::size_t(w) * std::size_t(h) * texel))});
        return;
    }
    if (KeepsNoCopy() && pixels.empty() && glName && contextGeneration == contextGenerationNow) {
        // Already on the GPU without a CPU copy: the rectangle goes straight up.
        glBindTexture(GL_TEXTURE_2D, glName);
        // Rows are packed tightly. With GL's default alignment of 4, a coverage row 5 texels wide
        // would be read as 8 bytes and the picture would shear.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLenum layout = format == TextureFormat::Coverage ? GL_ALPHA : GL_RGBA;
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, layout, GL_UNSIGNED_BYTE, rgba.data());
        return;
    }
    // If the copy was dropped after upload, it is read back first, so that the texels around the
    // rectangle survive.
    EnsurePixels();
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels[(std::size_t(y + row) * width + x) * texel], &rgba[std::size_t(row) * w * texel],
                    std::size_t(w) * texel);
    // An empty range is replaced, not merged, or its zeros would drag the top up to row 0.
    // Otherwise the range grows to cover both: rows [10, 14) and [40, 44) become [10, 44), so 34
    // rows go up for 8 changed.
    if (dirtyBottom <= dirtyTop) {
        dirtyTop = y;
        dirtyBottom = y + h;
    } else {
        dirtyTop = std::min(dirtyTop, y);
        dirtyBottom = std::max(dirtyBottom, y + h);
    }
}

// Leaves the texture bound and returns its name. A fresh name takes one of three full uploads:
// bands, bare storage with the filler, or the CPU copy. A live one gets only queued rectangles and
// dirty rows.
unsigned Texture::Bind() {
    undrawn = false;
    if (contextGeneration != contextGenerationNow) glName = 0; // died with its context
    if (!glName) {
        CreateName();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLenum layout = format == TextureFormat::Coverage ? GL_ALPHA : GL_RGBA;
        // Bands are used only without a CPU copy; once Update has made one, it holds newer texels
        // and is uploaded instead.
        if (pixels.empty() && bands) {
            // Straight from the source to the GPU: the whole picture never sits in our memory at once.
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(layout), width, height, 0, layout, GL_UNSIGNED_BYTE, nullptr);
            const std::size_t rowBytes = std::size_t(width) * std::size_t(BytesPerTexel());
            int written = 0;
            bands([&](int firstRow, int rows, std::span<const uint8_t> texels) {
                if (firstRow < 0 || rows <= 0 || firstRow + rows > height ||
                    texels.size() < rowBytes * std::size_t(rows))
                    return;
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, rows, layout, GL_UNSIGNED_BYTE, texels.data());
                // Tracks the end of the lowest row sent: if bands stop after row 191 of 256,
                // written is 192 and the last 64 rows are cleared below.
                written = std::max(written, firstRow + rows);
            });
            // A source that fails part way leaves the rest transparent rather than undefined.
            if (written < height) {
                std::vector<uint8_t> clear(rowBytes * std::size_t(height - written), 0);
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, written, width, height - written, layout, GL_UNSIGNED_BYTE,
                                clear.data());
            }
            dirtyTop = dirtyBottom = 0;
            return glName;
        }
        if (pixels.empty() && gpuOnly) {
            // Nothing written yet: storage alone, filled by the updates that follow, or by the filler's, which
            // go straight up since nothing has drawn from the new storage.
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(layout), width, height, 0, layout, GL_UNSIGNED_BYTE, nullptr);
            dirtyTop = dirtyBottom = 0;
            // The filler runs only when no CPU copy is waiting. While undrawn is set, its Update
            // calls write directly to this name instead of queueing.
            if (filler) {
                undrawn = true;
                filler();
                undrawn = false;
                // The filler may have bound other textures, and both the flush and the caller rely
                // on this one being bound.
                glBindTexture(GL_TEXTURE_2D, glName);
            }
            // Rectangles queued before a context died are still here; going up after the filler,
            // they land on top of what it wrote.
            FlushQueued();
            return glName;
        }
        EnsurePixels();
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(layout), width, height, 0, layout, GL_UNSIGNED_BYTE, pixels.data());
        dirtyTop = dirtyBottom = 0;
        // The copy goes only when the pixels can be read again or the format keeps none. A plain
        // texture holds on to its copy, as nothing else could refill it in a new context.
        if (source || bands || KeepsNoCopy()) std::vector<uint8_t>().swap(pixels);
        return glName;
    }
    glBindTexture(GL_TEXTURE_2D, glName);
    FlushQueued();
    if (dirtyBottom > dirtyTop) {
        // Whole rows are contiguous in the CPU copy, so a band of rows uploads without repacking.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        GLenum layout = format == TextureFormat::Coverage ? GL_ALPHA : GL_RGBA;
        // Dirty rows imply a full CPU copy: only the path in Update that fills the copy marks
        // them, and every place that drops it resets them.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop, width, dirtyBottom - dirtyTop, layout, GL_UNSIGNED_BYTE,
                        &pixels[std::size_t(dirtyTop) * width * std::size_t(BytesPerTexel())]);
        dirtyTop = dirtyBottom = 0;
    }
    return glName;
}

void Texture::Release() {
    // Without a source to read again, letting go of the GPU copy could lose the picture for good.
    if (!bands && !source) return;
    if (glName && contextGeneration == contextGenerationNow) glDeleteTextures(1, &glName);
    glName = 0;
    // A CPU copy still held (rows written since the source was read) goes up whole with the next Bind.
    dirtyTop = dirtyBottom = 0;
}

bool Texture::Uploaded() const {
    return glName && contextGeneration == contextGenerationNow;
}

// The caller must have bound this texture. Rectangles go up in the order written, so a later one
// wins where they overlap. RGBA is fixed because only GPU-only textures queue, and those have that
// format.
void Texture::FlushQueued() {
    if (queued.empty()) return;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Queued& q : queued)
        glTexSubImage2D(GL_TEXTURE_2D, 0, q.x, q.y, q.width, q.height, GL_RGBA, GL_UNSIGNED_BYTE, q.texels.data());
    std::vector<Queued>().swap(queued);
}

void Texture::ContextLost() {
    ++contextGenerationNow;
}

} // namespace gf

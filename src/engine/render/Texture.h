#pragma once
// A texture of RGBA pixels with premultiplied alpha (rgb already multiplied by a), 8 bits a channel.
//
// Textures can be made before a graphics context exists (tests, headless start-up): the pixels wait on the
// CPU and go to the GPU the first time the texture is drawn.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gf {

enum class TextureFilter : uint8_t {
    Linear,  // sprites, glyphs at scale
    Nearest, // pixel-exact images
};

enum class TextureFormat : uint8_t {
    Rgba,     // 4 bytes a texel: r, g, b, a
    Coverage, // 1 byte a texel, the coverage: drawn as premultiplied white (glyphs) by a program of its own, a
              // quarter of the memory; no CPU copy is kept once the texture is on the GPU
};

class Texture {
public:
    /// A texture of width x height pixels, rows from the top, as images are stored.
    /// `rgba` holds width * height * 4 bytes, premultiplied; empty gives a transparent texture.
    static std::shared_ptr<Texture> Create(int width, int height, std::span<const uint8_t> rgba,
                                           TextureFilter filter = TextureFilter::Linear, std::string name = {});
    /// Writes rows of texels, top first: `rows` whole rows from `firstRow`, in the texture's format.
    using BandWriter = std::function<void(int firstRow, int rows, std::span<const uint8_t> texels)>;
    /// Hands every row of the texture to the writer, a band at a time; false when it cannot.
    using BandSource = std::function<bool(const BandWriter&)>;
    /// An RGBA texture whose pixels are read from `source` only when needed, and then straight to the GPU a
    /// band at a time: nothing is held on the CPU before or after, and no whole copy of them even while they
    /// go up. Atlas pages in a run that never draws cost nothing.
    static std::shared_ptr<Texture> CreateFromBands(int width, int height, BandSource source,
                                                    TextureFilter filter = TextureFilter::Linear,
                                                    std::string name = {});
    /// An RGBA texture that lives on the GPU alone: what Update writes goes straight up once it is there, and a
    /// CPU copy holds it only until then. Its texels start undefined: whoever fills it writes every one it reads.
    static std::shared_ptr<Texture> CreateGpuOnly(int width, int height, TextureFilter filter = TextureFilter::Linear,
                                                  std::string name = {});
    /// A transparent texture of the Coverage format.
    static std::shared_ptr<Texture> CreateCoverage(int width, int height, TextureFilter filter = TextureFilter::Linear,
                                                   std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces a rectangle of pixels (x, y from the top-left), e.g. new glyphs in a font page, in the texture's
    /// format. Throws std::out_of_range when the rectangle leaves the texture or the data is short.
    void Update(int x, int y, int width, int height, std::span<const uint8_t> rgba);

    /// Gives a texture that lives on the GPU alone a new height. What it held is let go at once, on the GPU too,
    /// and must be written again.
    void Reallocate(int height);
    /// For a texture on the GPU alone that can write all it holds again (through Update): once reallocated, its
    /// new storage is made and filled by `fill` when it is next bound for drawing. By then the frame before has
    /// drawn with whatever else it binds first, and software GL has let go of the old storage: the two are not
    /// held at once, and a page regrown several times in one frame is made once.
    void SetFiller(std::function<void()> fill) { filler = std::move(fill); }

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFilter Filter() const { return filter; }
    TextureFormat Format() const { return format; }
    int BytesPerTexel() const { return format == TextureFormat::Coverage ? 1 : 4; }
    const std::string& Name() const { return name; }

    /// The CPU copy of the pixels in the texture's format, so tests can read what goes to the GPU. Empty once a
    /// texture with a source (below) or of the Coverage format went to the GPU, and for one made from a source
    /// until it is needed.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    /// The pixels as they would go to the GPU: the CPU copy, or else a fresh read of the source.
    std::vector<uint8_t> ReadPixels() const;

    /// Where the pixels can be read again, e.g. a page file: the CPU copy is then dropped once uploaded and
    /// read back only when a new context needs it. Atlas pages at 3x are hundreds of megabytes.
    void SetSource(std::function<std::vector<uint8_t>()> read) { source = std::move(read); }

    /// Gives a texture that lives on the GPU alone its storage there, if it has none yet, so that what is written
    /// next waits for the next draw instead of sitting in a whole CPU copy. Needs a current context.
    void Allocate();
    /// Renderer use: the GL texture name, uploading pending pixels first. Needs a current context.
    unsigned Bind();
    /// Lets go of the GPU copy of a texture that can read its pixels again (a page with a source): the next
    /// Bind reads and uploads them afresh. Software GL keeps every texel of a texture in our memory. Others are
    /// left as they are.
    void Release();
    /// Whether the texture is on the GPU of the current context now.
    bool Uploaded() const;
    /// Renderer use: forget GL objects when the context goes away (they died with it).
    static void ContextLost();

private:
    Texture() = default;
    void CreateName();

    int width = 0, height = 0;
    TextureFilter filter = TextureFilter::Linear;
    TextureFormat format = TextureFormat::Rgba;
    std::string name;
    std::vector<uint8_t> pixels;
    std::function<std::vector<uint8_t>()> source;
    BandSource bands;
    /// The band source's rows gathered into one copy; empty when it fails.
    std::vector<uint8_t> GatherBands() const;
    /// Fills `pixels` from the source when they were dropped; false when the source fails.
    bool EnsurePixels();
    /// A glyph page lives on the GPU alone once there: its updates go straight up, and the texture dies with
    /// the context, as does the text system that fills it.
    bool KeepsNoCopy() const { return format == TextureFormat::Coverage || gpuOnly; }
    bool gpuOnly = false;
    std::function<void()> filler;
    /// Rectangles written to a texture on the GPU alone since it was last drawn: they go up when it is next bound
    /// for drawing, after the last frame is done with it, since software GL waits for that frame on every write
    /// to a texture it still reads.
    struct Queued {
        int x, y, width, height;
        std::vector<uint8_t> texels;
    };
    std::vector<Queued> queued;
    void FlushQueued();
    /// Storage made by Allocate that no frame has drawn from yet: no frame can be waited on, so what is written
    /// goes straight up instead of into a queued copy (a regrown page rewrites all it holds at once).
    bool undrawn = false;
    unsigned glName = 0;
    uint64_t contextGeneration = 0;
    // Rows changed since the last upload, [dirtyTop, dirtyBottom): only they go to the GPU again.
    int dirtyTop = 0, dirtyBottom = 0;
};

} // namespace gf

#pragma once
// Drawing: an SDL window with an OpenGL ES 2 context, and the frame's draw list drawn in batches.
//
// Modes:
//   Window    a resizable high-DPI window; every frame is drawn and shown.
//   Headless  a hidden window (SDL_VIDEODRIVER=offscreen works without a display); frames are drawn only
//             when a screenshot asks for one.
//   Off       no window and no graphics at all: tests of rules, servers. Screenshots fail.
//
// Each frame the render system asks every DrawSource for its geometry, sorts it, and draws one batch per run
// of commands that share a texture, space and clip. Opaque backdrops are drawn without blending.

#include "engine/render/DrawList.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace gf {

class Camera;

enum class RenderMode { Window, Headless, Off };

struct RenderOptions {
    RenderMode mode = RenderMode::Window;
    int width = 1280, height = 720; // window size in points
    std::string title = "Gearfang";
    bool vsync = false;
    /// Baked atlas folders to load at start; empty loads the one beside the program. Each is taken at the
    /// scale the drawable size needs when that was baked.
    std::vector<std::string> atlasFolders;
    bool loadAtlases = true;
};

/// Counts of the last drawn frame, for the benchmark and tests.
struct RenderStats {
    int commands = 0, batches = 0, vertices = 0;
    /// Rows along the bottom that unblended draws hold, which the first draw therefore leaves out.
    int coveredRows = 0;
};

class RenderSystem final : public Subsystem {
public:
    explicit RenderSystem(RenderOptions options = {});
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;

    /// The render system that runs, or null.
    static RenderSystem* Current();
    /// Waits for the display's refresh before showing a frame, or not.
    void SetVSync(bool on);

    RenderMode Mode() const { return options.mode; }
    /// Whether a graphics context exists (Window or Headless that started).
    bool HasContext() const { return context != nullptr; }
    SDL_Window* Window() const { return window; }
    /// The drawable size in pixels: larger than the window's size in points on high-DPI screens.
    Vec2 DrawableSize() const;
    /// Drawable pixels per window point.
    float PixelScale() const;

    /// Texels per art pixel that keep art sharp at a drawable size, 1 to 3: the atlas folder a render system
    /// loads is the one baked at that scale ("2x", "3x" inside the folder), or the folder itself at 1.
    static int AtlasScaleFor(Vec2 drawable);

    /// Picture quality 0 (lowest) to 2: what content and effects may read to decide how much to draw.
    static int Quality() { return quality; }
    static void SetQuality(int level);
    /// Keeps the screen from dimming or sleeping for the rest of the run, windows opened later included.
    static void KeepScreenAwake();

    /// The view of the current frame: the main camera's, updated every frame even when nothing is drawn,
    /// so the visibility query always works.
    const DrawView& View() const { return view; }
    /// Whether a world box at depth z is on screen this frame.
    bool IsVisible(Vec2 min, Vec2 max, float z) const { return view.IsVisible(min, max, z); }

    /// Draws the frame now and saves it as a PNG. False, with a logged error, when it cannot.
    bool Screenshot(const std::string& path);
    /// Draws the frame now and returns its pixels, RGBA rows from the top; empty without a context.
    std::vector<uint8_t> CaptureFrame(int& width, int& height);

    const RenderStats& Stats() const { return stats; }
    /// A measurement aid: while on, every draw is finished before the next and the whole process's CPU
    /// time it took (raster threads included) is handed to the callback with the draw's description.
    using DrawTimer = std::function<void(const std::string& draw, double cpuSeconds)>;
    void TimeDraws(DrawTimer timer) { drawTimer = std::move(timer); }
    /// The geometry gathered for the last drawn frame.
    const DrawList& LastList() const { return list; }

    void Step(float seconds) override;
    void Draw() override;
    /// Art placed for the scene going away is let go; the next scene places what it draws.
    void SceneUnloading(Scene& scene) override;

private:
    bool StartGraphics();
    void StopGraphics();
    bool CreatePrograms();
    void UpdateView();
    void Gather();
    void Render();
    /// Writes a frame's data into a buffer, growing its storage only when the frame needs more.
    static void Upload(unsigned buffer, unsigned target, const void* data, std::size_t bytes, std::size_t& capacity);

    RenderOptions options;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    /// A drawing program: with distance fog, or plain for what no fog covers; textured, or flat for commands
    /// without a texture.
    struct Program {
        unsigned id = 0;
        int matrix = -1, texture = -1;
    };
    /// Glyph pages hold coverage alone, and have programs of their own.
    Program fogged, plain, flatFogged, flat, coverageFogged, coverage;
    unsigned vertexBuffer = 0, indexBuffer = 0;
    static bool CreateProgram(Program& out, const char* fragmentSource);
    /// The first command not hidden under stacked full-screen veils that let next to nothing through: those
    /// before it are not drawn.
    std::size_t FirstUnveiled() const;
    /// How many rows from the screen's bottom the unblended commands from `from` on hold in every pixel.
    int CoveredFromBottom(std::size_t from);
    /// An edge of the unblended draws' outline, from its lower end; how much it turns the winding going right.
    struct CoverEdge {
        Vec2 a, b;
        int winding;
    };
    struct Crossing {
        float x;
        int winding;
    };
    std::vector<CoverEdge> coverEdges;
    std::vector<uint32_t> coverActive;
    std::vector<Crossing> coverCrossings;
    std::vector<glm::ivec2> coverRuns; // first and last pixel column of each held run of a row
    /// How many rows from the bottom the unblended draws hold in every pixel of each strip of columns.
    static constexpr int coverStripWidth = 40;
    std::vector<int> coverStrips;
    struct Batch;
    /// Whether the first draw is one upright rectangle of one colour that can be drawn as strips, each above
    /// the rows held under it; its corners on the screen if so.
    bool CutIntoStrips(const Batch& batch, float& x0, float& y0, float& x1, float& y1) const;
    /// The first draw's rectangle as those strips.
    void AddStrips(const DrawCommand& command, float x0, float y0, float x1, float y1);
    /// Whether a world command can be projected here and drawn in screen space (see Render).
    bool ProjectsFlat(const DrawCommand& command) const;
    DrawView view;
    DrawList list;
    RenderStats stats;
    DrawTimer drawTimer;
    // Kept between frames so drawing allocates nothing once warm.
    std::vector<Vertex> batchVertices;
    std::vector<uint16_t> batchIndices;
    /// One draw: a run of commands sharing state, and its range of the frame's vertices and indices.
    /// How a command is drawn: world commands the renderer projects itself are drawn in screen space.
    struct Prepared {
        DrawSpace space;
        bool fog;
        /// Untextured under one fog: the fog goes into its vertex colours and it draws flat.
        bool foldFog;
    };
    /// A box on the screen in drawable pixels.
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Batch {
        const DrawCommand* head;
        Prepared prepared;
        uint32_t firstVertex, firstIndex, vertexCount, indexCount;
        /// Its commands, a list through nextInBatch, and the box around them.
        uint32_t firstCommand, lastCommand;
        Box box;
    };
    std::vector<Batch> batches;
    std::vector<Box> boxes;            // one a command of the frame
    std::vector<uint32_t> nextInBatch; // one a command: the next of its batch
    std::vector<Vec3> screenPositions; // one a vertex of the frame, for the commands projected here
    std::vector<Prepared> prepared;    // one a command of the frame, in the list's order
    std::vector<DrawSource*> sources;
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    static inline int quality = 2;
};

} // namespace gf

#include "engine/render/RenderSystem.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Sprite.h"
#include "engine/render/StepInterpolation.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>
#include <sys/resource.h>
#include <tuple>

namespace gf {

namespace {

RenderSystem* current = nullptr;

const char* vertexShader = R"(
attribute vec3 aPosition;
attribute vec2 aUV;
attribute vec4 aColor;
attribute vec4 aFog;
uniform mat4 uMatrix;
varying vec2 vUV;
varying vec4 vColor;
varying vec4 vFog;
void main() {
    gl_Position = uMatrix * vec4(aPosition, 1.0);
    vUV = aUV;
    vColor = aColor;
    vFog = aFog;
}
)";

// Premultiplied throughout: the fog colour covers a pixel in proportion to its coverage, so additive
// colours (alpha 0) fade out in fog instead of turning into fog-coloured light.
const char* fragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUV;
varying vec4 vColor;
varying vec4 vFog;
void main() {
    vec4 c = texture2D(uTexture, vUV) * vColor;
    c.rgb = mix(c.rgb, vFog.rgb * c.a, vFog.a);
    gl_FragColor = c;
}
)";

// The same without fog, for what no fog covers: backdrops, the interface.
const char* plainFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUV) * vColor;
}
)";

// Glyph pages hold coverage alone (a texture of alpha only reads as black): white, premultiplied.
const char* coverageFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUV;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUV).a * vColor;
}
)";

const char* coverageFoggedFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUV;
varying vec4 vColor;
varying vec4 vFog;
void main() {
    vec4 c = texture2D(uTexture, vUV).a * vColor;
    c.rgb = mix(c.rgb, vFog.rgb * c.a, vFog.a);
    gl_FragColor = c;
}
)";

// Untextured commands (ground fills, plain panels) draw their vertex colour alone: software GL spends most of a
// pixel's time fetching and filtering a texel, even the one texel of a white texture.
const char* flatFragmentShader = R"(
precision mediump float;
varying vec4 vColor;
void main() {
    gl_FragColor = vColor;
}
)";

const char* flatFoggedFragmentShader = R"(
precision mediump float;
varying vec4 vColor;
varying vec4 vFog;
void main() {
    gl_FragColor = vec4(mix(vColor.rgb, vFog.rgb * vColor.a, vFog.a), vColor.a);
}
)";

unsigned Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        Log::Error("a shader does not compile: {}", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

/// A premultiplied vertex colour with its fog mixed in, as the fogged flat program mixes it.
uint32_t FoldFog(uint32_t color, uint32_t fog) {
    float amount = float(fog >> 24) / 255, alpha = float(color >> 24) / 255;
    uint32_t out = color & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        float c = float((color >> shift) & 255), f = float((fog >> shift) & 255) * alpha;
        out |= uint32_t(std::clamp(std::lround(c + (f - c) * amount), 0L, 255L)) << shift;
    }
    return out;
}

enum Attribute : GLuint { positionAttribute, uvAttribute, colorAttribute, fogAttribute };

} // namespace

RenderSystem::RenderSystem(RenderOptions opts) : options(std::move(opts)) {
    current = this;
    if (options.mode != RenderMode::Off && !StartGraphics()) StopGraphics();
    // After the window opens: its drawable size picks how many texels per art pixel to load.
    if (options.loadAtlases) {
        if (options.atlasFolders.empty()) options.atlasFolders.push_back(SpriteAtlas::DefaultFolder());
        int scale = AtlasScaleFor(DrawableSize());
        for (auto& folder : options.atlasFolders) {
            std::string scaled = folder + "/" + std::to_string(scale) + "x";
            bool baked = scale > 1 && std::filesystem::exists(scaled + "/atlas.index");
            SpriteAtlas::Load(baked ? scaled : folder);
        }
        // A window draws every frame, and every screen draws from the common pages: they go to the GPU now
        // rather than on the first frame of a scene.
        if (HasContext() && options.mode == RenderMode::Window) SpriteAtlas::UploadCommonPages();
    }
    UpdateView();
}

RenderSystem::~RenderSystem() {
    StopGraphics();
    if (current == this) current = nullptr;
}

int RenderSystem::AtlasScaleFor(Vec2 drawable) {
    // Art is drawn for 1280 x 720; a screen that shows more than that of it needs more texels.
    float needed = std::max(drawable.x / 1280.0f, drawable.y / 720.0f);
    return std::clamp(int(std::ceil(needed - 0.05f)), 1, 3);
}

RenderSystem* RenderSystem::Current() {
    return current;
}

void RenderSystem::SetQuality(int level) {
    quality = level < 0 ? 0 : (level > 2 ? 2 : level);
}

void RenderSystem::KeepScreenAwake() {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_DisableScreenSaver();
}

bool RenderSystem::StartGraphics() {
    // Video and the GL driver stay loaded for the rest of the run once started: software GL keeps state
    // per process, and unloading it would turn that state into leaks in a module nobody can name.
    static bool videoReady = false;
    if (!videoReady) {
        // Software GL splits each frame across one raster thread per core; past four, at our resolutions, the
        // threads spend more handing tiles over than drawing them (a race costs a fifth more CPU on fifteen).
        // Hardware drivers ignore this, and a player's own setting wins.
        setenv("LP_NUM_THREADS", "4", 0);
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("no video: {}", SDL_GetError());
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            Log::Error("no OpenGL ES 2 driver: {}", SDL_GetError());
            return false;
        }
        videoReady = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Drawing is sorted, never depth-tested or stencilled: buffers for either would only take memory (software
    // GL keeps a whole screen of each).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.mode == RenderMode::Headless) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    if (!window) {
        Log::Error("no window: {} (without a display, set SDL_VIDEODRIVER=offscreen)", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, 320, 180);
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error("no OpenGL ES 2 context: {}", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (!CreatePrograms()) return false;
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    return true;
}

void RenderSystem::SetVSync(bool on) {
    options.vsync = on;
    if (context) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void RenderSystem::SceneUnloading(Scene&) {
    SpriteAtlas::ReleasePlaced();
    // The next scene brings up again what it draws: the race's world is not held in the menu, nor the hub's
    // backdrops in the race.
    if (context) SpriteAtlas::ReleaseGroupPages();
}

void RenderSystem::StopGraphics() {
    if (context) {
        // Placed art lives on the GPU alone and dies with the context.
        SpriteAtlas::ReleasePlaced();
        for (Program* p : {&fogged, &plain, &flatFogged, &flat, &coverageFogged, &coverage})
            if (p->id) glDeleteProgram(p->id);
        if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
        fogged = plain = flatFogged = flat = coverageFogged = coverage = {};
        vertexBuffer = indexBuffer = 0;
        vertexCapacity = indexCapacity = 0;
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
        context = nullptr;
        Texture::ContextLost();
    }
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

bool RenderSystem::CreatePrograms() {
    return CreateProgram(fogged, fragmentShader) && CreateProgram(plain, plainFragmentShader) &&
           CreateProgram(flatFogged, flatFoggedFragmentShader) && CreateProgram(flat, flatFragmentShader) &&
           CreateProgram(coverageFogged, coverageFoggedFragmentShader) &&
           CreateProgram(coverage, coverageFragmentShader);
}

bool RenderSystem::CreateProgram(Program& out, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexShader), fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) return false;
    GLuint program = glCreateProgram();
    out.id = program;
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, positionAttribute, "aPosition");
    glBindAttribLocation(program, uvAttribute, "aUV");
    glBindAttribLocation(program, colorAttribute, "aColor");
    glBindAttribLocation(program, fogAttribute, "aFog");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("the drawing program does not link");
        return false;
    }
    out.matrix = glGetUniformLocation(program, "uMatrix");
    out.texture = glGetUniformLocation(program, "uTexture");
    return true;
}

Vec2 RenderSystem::DrawableSize() const {
    if (!window) return {float(options.width), float(options.height)};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {float(std::max(w, 1)), float(std::max(h, 1))};
}

float RenderSystem::PixelScale() const {
    if (!window) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w > 0 ? DrawableSize().x / float(w) : 1.0f;
}

void RenderSystem::UpdateView() {
    Vec2 size = DrawableSize();
    view.width = int(size.x);
    view.height = int(size.y);
    float aspect = size.x / size.y;
    if (Camera* camera = Camera::Main()) {
        view.eye = camera->DrawPosition();
        view.worldToClip = camera->WorldToClip(aspect);
    } else {
        view.eye = {0, 0, -10};
        view.worldToClip = Camera::WorldToClip(view.eye, 0, 60, aspect, 0.3f, 1000);
    }
}

void RenderSystem::Step(float) {
    StepInterpolation::RecordStep();
}

void RenderSystem::Draw() {
    UpdateView();
    if (options.mode != RenderMode::Window || !context) return;
    Gather();
    Render();
    SDL_GL_SwapWindow(window);
}

void RenderSystem::Gather() {
    StepInterpolation::ApplyBlend();
    UpdateView();
    list.Clear();
    list.view = view;
    Lighting::BeginDraw();
    // A source may unregister while drawing (a destroyed renderer): walk a copy.
    sources.assign(DrawSource::All().begin(), DrawSource::All().end());
    // Art first drawn this frame may grow the page it is placed on, which moves the texture coordinates of all
    // that page holds: the frame is then gathered again (rarely more than once, on a scene's first frame).
    SpriteAtlas::TakeRegrown();
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (attempt > 0) {
            list.Clear();
            list.view = view;
        }
        for (DrawSource* source : sources) {
            try {
                source->SubmitDraws(list);
            } catch (const std::exception& e) {
                Log::Error("drawing failed: {}", e.what());
            }
        }
        if (!SpriteAtlas::TakeRegrown()) break;
    }
    Lighting::EndDraw();
    StepInterpolation::RestorePoses();
    list.Sort();
}

void RenderSystem::Render() {
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
    // At most one frame in flight: the last one is drawn before this one is sent. Software GL otherwise
    // queues a new scene of binned triangles for every frame its threads are behind on, each with its own
    // memory, and grows by gigabytes; a GPU driver only loses latency it did not need.
    glFinish();
    glViewport(0, 0, view.width, view.height);
    Color bg = Camera::Main() ? Camera::Main()->background : Color(0, 0, 0, 1);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    for (GLuint a : {positionAttribute, uvAttribute, colorAttribute, fogAttribute}) glEnableVertexAttribArray(a);

    glm::mat4 screenToClip = glm::ortho(0.0f, float(view.width), 0.0f, float(view.height), -1.0f, 1.0f);
    screenToClip[2] = glm::vec4(0); // screen space ignores depth

    stats = {};
    stats.commands = int(list.Commands().size());
    batchVertices.clear();
    batchIndices.clear();
    const auto& commands = list.Commands();
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();

    // The whole frame's geometry goes to the GPU in one upload into buffers that keep their storage, and each
    // batch draws its range of it. A fresh buffer per batch made software GL keep every orphaned copy alive
    // until the frame was rasterised, and grow by that much.
    batches.clear();
    // A flat world command (one depth, within the clip range) is projected here and drawn in screen space:
    // its picture is the same, since a plane facing the camera maps to the screen affinely, and software GL
    // then fills it on its fast path for unprojected triangles. Commands no fog covers skip the fog's work.
    // An untextured command under one fog throughout (all of it at one depth) takes that fog into its vertex
    // colours: the mix is then the same straight line between the vertices, and software GL fills plain vertex
    // colour on its fast path, several times quicker than the fogged program.
    prepared.clear();
    for (const DrawCommand& c : commands) {
        bool fog = false, uniform = true;
        uint32_t first = c.vertexCount ? vertices[c.firstVertex].fog : 0;
        for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
            fog = fog || vertices[i].fog != 0;
            uniform = uniform && vertices[i].fog == first;
        }
        bool fold = fog && uniform && !c.texture;
        prepared.push_back(
            {c.space == DrawSpace::World && ProjectsFlat(c) ? DrawSpace::Screen : c.space, fog && !fold, fold});
    }
    auto sameBatch = [](const DrawCommand& a, const Prepared& pa, const DrawCommand& b, const Prepared& pb) {
        return a.texture == b.texture && pa.space == pb.space && pa.fog == pb.fog &&
               (a.blend == BlendMode::Opaque) == (b.blend == BlendMode::Opaque) && a.clipped == b.clipped &&
               (!a.clipped || a.clip == b.clip);
    };
    // Each command's box on the screen; a world command drawn in perspective counts as the whole screen.
    // Projected vertices are kept for the copy below.
    screenPositions.resize(vertices.size());
    boxes.clear();
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const DrawCommand& c = commands[k];
        Box box{1e30f, 1e30f, -1e30f, -1e30f};
        if (prepared[k].space == DrawSpace::World) {
            box = {-1e30f, -1e30f, 1e30f, 1e30f};
        } else {
            for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
                Vec3 p = vertices[i].position;
                if (c.space == DrawSpace::World) {
                    glm::vec4 clip = view.worldToClip * glm::vec4(p, 1.0f);
                    p = {(clip.x / clip.w * 0.5f + 0.5f) * float(view.width),
                         (clip.y / clip.w * 0.5f + 0.5f) * float(view.height), 0};
                    screenPositions[i] = p;
                }
                box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
            }
        }
        boxes.push_back(box);
    }
    // A command joins the latest batch of its kind that nothing drawn since overlaps: pieces that do not
    // touch may draw in any order, and side by side tiles of one layer, each with its flat and its textured
    // part, then take two draws rather than two a tile.
    constexpr std::size_t lookBack = 12;
    nextInBatch.assign(commands.size(), UINT32_MAX);
    for (std::size_t k = FirstUnveiled(); k < commands.size(); ++k) {
        const DrawCommand& c = commands[k];
        const Prepared& p = prepared[k];
        if (c.vertexCount > 65535) continue; // one command never needs this many; skip rather than corrupt
        const Box& box = boxes[k];
        Batch* into = nullptr;
        for (std::size_t back = 0; back < std::min(lookBack, batches.size()); ++back) {
            Batch& b = batches[batches.size() - 1 - back];
            if (sameBatch(*b.head, b.prepared, c, p) && b.vertexCount + c.vertexCount <= 65535) {
                into = &b;
                break;
            }
            if (b.box.x0 < box.x1 && box.x0 < b.box.x1 && b.box.y0 < box.y1 && box.y0 < b.box.y1) break;
        }
        if (!into) {
            batches.push_back({&c, p, 0, 0, 0, 0, uint32_t(k), uint32_t(k), box});
            into = &batches.back();
        } else {
            nextInBatch[into->lastCommand] = uint32_t(k);
            into->lastCommand = uint32_t(k);
            into->box = {std::min(into->box.x0, box.x0), std::min(into->box.y0, box.y0), std::max(into->box.x1, box.x1),
                         std::max(into->box.y1, box.y1)};
        }
        into->vertexCount += c.vertexCount;
        into->indexCount += c.indexCount;
    }
    // The first draw (the sky) is cut to what the opaque draws after it leave uncovered along the bottom: a
    // plain rectangle strip by strip, each above what is held under it; anything else above the rows held all
    // along.
    int covered = batches.empty() ? 0 : CoveredFromBottom(batches.front().lastCommand + 1);
    stats.coveredRows = covered;
    float skyX0 = 0, skyY0 = 0, skyX1 = 0, skyY1 = 0;
    bool strips = !batches.empty() && CutIntoStrips(batches.front(), skyX0, skyY0, skyX1, skyY1);
    for (Batch& batch : batches) {
        batch.firstVertex = uint32_t(batchVertices.size());
        batch.firstIndex = uint32_t(batchIndices.size());
        if (strips && &batch == &batches.front()) {
            AddStrips(*batch.head, skyX0, skyY0, skyX1, skyY1);
            batch.vertexCount = uint32_t(batchVertices.size()) - batch.firstVertex;
            batch.indexCount = uint32_t(batchIndices.size()) - batch.firstIndex;
            continue;
        }
        for (uint32_t k = batch.firstCommand; k != UINT32_MAX; k = nextInBatch[k]) {
            const DrawCommand& c = commands[k];
            auto base = uint32_t(batchVertices.size()) - batch.firstVertex;
            batchVertices.insert(batchVertices.end(), vertices.begin() + c.firstVertex,
                                 vertices.begin() + c.firstVertex + c.vertexCount);
            if (prepared[k].space != c.space) {
                auto v = batchVertices.end() - c.vertexCount;
                for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i, ++v)
                    v->position = screenPositions[i];
            }
            if (prepared[k].foldFog)
                for (auto v = batchVertices.end() - c.vertexCount; v != batchVertices.end(); ++v) {
                    v->color = FoldFog(v->color, v->fog);
                    v->fog = 0;
                }
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
                batchIndices.push_back(uint16_t(indices[i] - c.firstVertex + base));
        }
    }
    Upload(vertexBuffer, GL_ARRAY_BUFFER, batchVertices.data(), batchVertices.size() * sizeof(Vertex), vertexCapacity);
    Upload(indexBuffer, GL_ELEMENT_ARRAY_BUFFER, batchIndices.data(), batchIndices.size() * sizeof(uint16_t),
           indexCapacity);

    auto stride = GLsizei(sizeof(Vertex));
    auto processCpu = [] {
        rusage use{};
        getrusage(RUSAGE_SELF, &use);
        return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
               double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
    };
    if (drawTimer) glFinish();
    for (const Batch& batch : batches) {
        if (batch.indexCount == 0) continue;
        const DrawCommand& first = *batch.head;
        PixelRect clip = first.clip;
        bool clipped = first.clipped;
        if (&batch == &batches.front() && covered > 0 && !strips) {
            if (!clipped) clip = {0, 0, view.width, view.height};
            int top = clip.y + clip.height;
            clip.y = std::max(clip.y, covered);
            clip.height = top - clip.y;
            clipped = true;
            if (clip.height <= 0) continue;
        }
        if (first.texture) const_cast<Texture*>(first.texture)->Bind();
        bool fog = batch.prepared.fog;
        const Program& program = !first.texture ? (fog ? flatFogged : flat)
                                 : first.texture->Format() == TextureFormat::Coverage
                                     ? (fog ? coverageFogged : coverage)
                                     : (fog ? fogged : plain);
        glUseProgram(program.id);
        if (program.texture >= 0) glUniform1i(program.texture, 0);
        glUniformMatrix4fv(program.matrix, 1, GL_FALSE,
                           glm::value_ptr(batch.prepared.space == DrawSpace::World ? view.worldToClip : screenToClip));
        if (first.blend == BlendMode::Opaque)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        if (clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(clip.x, clip.y, std::max(clip.width, 0), std::max(clip.height, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        std::size_t at = std::size_t(batch.firstVertex) * sizeof(Vertex);
        glVertexAttribPointer(positionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(at + offsetof(Vertex, position)));
        glVertexAttribPointer(uvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(at + offsetof(Vertex, uv)));
        glVertexAttribPointer(colorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(at + offsetof(Vertex, color)));
        glVertexAttribPointer(fogAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(at + offsetof(Vertex, fog)));
        double cpuBefore = drawTimer ? processCpu() : 0;
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(std::size_t(batch.firstIndex) * sizeof(uint16_t)));
        if (drawTimer) {
            glFinish();
            std::string kind = !first.texture ? "flat" : first.texture->Name();
            drawTimer(std::string(SortingLayers::names[first.key.layer]) + " " + std::to_string(first.key.order) +
                          (first.blend == BlendMode::Opaque ? " opaque " : " blend ") + kind + (fog ? " fog" : "") +
                          " x" + std::to_string(batch.indexCount / 3),
                      processCpu() - cpuBefore);
        }
        stats.batches++;
        stats.vertices += int(batch.vertexCount);
    }
    glDisable(GL_SCISSOR_TEST);
}

std::size_t RenderSystem::FirstUnveiled() const {
    const auto& commands = list.Commands();
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    // A veil lets (1 - alpha) of what lies under it through. Under a stack that lets through at most this much,
    // what lies beneath moves a pixel by 5 of 255 levels at most, and costs a whole race's fill to draw.
    constexpr float seenThrough = 0.02f;
    auto coversScreen = [&](uint32_t b) {
        float x0 = vertices[b].position.x, y0 = vertices[b].position.y;
        float x1 = vertices[b + 2].position.x, y1 = vertices[b + 2].position.y;
        // An upright rectangle over every pixel centre.
        if (vertices[b + 1].position != Vec3(x1, y0, 0) || vertices[b + 3].position != Vec3(x0, y1, 0) ||
            vertices[b].position.z != 0 || vertices[b + 2].position.z != 0)
            return false;
        return std::min(x0, x1) <= 0.5f && std::max(x0, x1) >= float(view.width) - 0.5f && std::min(y0, y1) <= 0.5f &&
               std::max(y0, y1) >= float(view.height) - 0.5f;
    };
    float through = 1;
    for (std::size_t k = commands.size(); k-- > 0;) {
        const DrawCommand& c = commands[k];
        // Only plain colour over the whole screen counts; whatever else is drawn over it only hides more.
        if (c.texture || c.space != DrawSpace::Screen || c.blend != BlendMode::Normal) continue;
        if (c.clipped && (c.clip.x > 0 || c.clip.y > 0 || c.clip.x + c.clip.width < view.width ||
                          c.clip.y + c.clip.height < view.height))
            continue;
        for (uint32_t i = c.firstIndex; i + 6 <= c.firstIndex + c.indexCount; i += 3) {
            uint32_t b = indices[i];
            if (indices[i + 1] != b + 1 || indices[i + 2] != b + 2 || indices[i + 3] != b || indices[i + 4] != b + 2 ||
                indices[i + 5] != b + 3 || b + 3 >= c.firstVertex + c.vertexCount || !coversScreen(b))
                continue;
            uint32_t alpha = 255;
            for (uint32_t v = b; v < b + 4; ++v) alpha = std::min(alpha, vertices[v].color >> 24);
            through *= 1 - float(alpha) / 255;
        }
        if (through <= seenThrough) return k;
    }
    return 0;
}

int RenderSystem::CoveredFromBottom(std::size_t from) {
    const auto& commands = list.Commands();
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    const int width = view.width, height = view.height;
    // Unblended draws on the screen replace every pixel their triangles hold. Their union is bounded by the
    // edges that no two of them share: turned counter-clockwise, neighbours run a shared edge in opposite
    // directions, so it cancels, and a ground mesh of a thousand slivers leaves only its outline. A row is then
    // held where the outline's winding is not zero, worked out from the few edges that cross it.
    coverEdges.clear();
    for (std::size_t k = from; k < commands.size(); ++k) {
        const DrawCommand& c = commands[k];
        if (c.blend != BlendMode::Opaque || prepared[k].space != DrawSpace::Screen) continue;
        if (c.clipped &&
            (c.clip.x > 0 || c.clip.y > 0 || c.clip.x + c.clip.width < width || c.clip.y + c.clip.height < height))
            continue;
        for (uint32_t i = c.firstIndex; i + 3 <= c.firstIndex + c.indexCount; i += 3) {
            Vec2 p[3];
            for (int j = 0; j < 3; ++j) {
                uint32_t v = indices[i + uint32_t(j)];
                p[j] = Vec2(c.space == DrawSpace::World ? screenPositions[v] : vertices[v].position);
            }
            Vec2 u = p[1] - p[0], w = p[2] - p[0];
            float area = u.x * w.y - u.y * w.x;
            if (!std::isfinite(area) || area == 0 || std::max({p[0].y, p[1].y, p[2].y}) < 0.5f) continue;
            if (area < 0) std::swap(p[1], p[2]);
            for (int j = 0; j < 3; ++j) {
                Vec2 a = p[j], b = p[(j + 1) % 3];
                if (a.y == b.y) continue; // crosses no row
                // Kept from its lower end, so that both triangles sharing it work it out alike.
                int winding = 1;
                if (b.y < a.y) std::swap(a, b), winding = -1;
                coverEdges.push_back({a, b, winding});
            }
        }
    }
    auto key = [](const CoverEdge& e) { return std::tuple(e.a.y, e.a.x, e.b.y, e.b.x); };
    std::sort(coverEdges.begin(), coverEdges.end(),
              [&](const CoverEdge& l, const CoverEdge& r) { return key(l) < key(r); });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < coverEdges.size();) {
        std::size_t j = i;
        int winding = 0;
        for (; j < coverEdges.size() && key(coverEdges[j]) == key(coverEdges[i]); ++j) winding += coverEdges[j].winding;
        if (winding != 0) {
            coverEdges[kept] = coverEdges[i];
            coverEdges[kept++].winding = winding;
        }
        i = j;
    }
    coverEdges.resize(kept); // still in order of their lower ends
    // Row by row from the bottom, while the outline holds every pixel centre of the row, and on while it holds
    // all of some strip's. An edge crosses the rows whose centres lie from its lower end up to, not including,
    // its upper one.
    const int strips = (width + coverStripWidth - 1) / coverStripWidth;
    coverStrips.assign(std::size_t(strips), height);
    coverActive.clear();
    std::size_t next = 0;
    // A row costs about what the sky's fill in four strips does: once fewer are still held, the rest keep the
    // height reached.
    int held = height, open = strips, row = 0;
    for (; row < height && open > 0 && (held == height || open >= 4); ++row) {
        float y = float(row) + 0.5f;
        while (next < coverEdges.size() && coverEdges[next].a.y <= y) coverActive.push_back(uint32_t(next++));
        std::erase_if(coverActive, [&](uint32_t e) { return coverEdges[e].b.y <= y; });
        coverCrossings.clear();
        for (uint32_t e : coverActive) {
            const CoverEdge& edge = coverEdges[e];
            float x = edge.a.x + (y - edge.a.y) * (edge.b.x - edge.a.x) / (edge.b.y - edge.a.y);
            coverCrossings.push_back({x, edge.winding});
        }
        std::sort(coverCrossings.begin(), coverCrossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        // The stretches of non-zero winding, edges included, as runs of the pixel columns whose centres they
        // hold; runs that touch join.
        coverRuns.clear();
        int winding = 0;
        float start = 0;
        for (const Crossing& c : coverCrossings) {
            int before = winding;
            winding += c.winding;
            if (before == 0 && winding != 0) {
                start = c.x;
            } else if (before != 0 && winding == 0) {
                int first = int(std::clamp(std::ceil(start - 0.5f), -1.0f, float(width)));
                int last = int(std::clamp(std::floor(c.x - 0.5f), -1.0f, float(width)));
                first = std::max(first, 0), last = std::min(last, width - 1);
                if (first > last) continue;
                if (!coverRuns.empty() && first <= coverRuns.back().y + 1)
                    coverRuns.back().y = std::max(coverRuns.back().y, last);
                else
                    coverRuns.push_back({first, last});
            }
        }
        if (held == height && !(coverRuns.size() == 1 && coverRuns[0] == glm::ivec2(0, width - 1))) held = row;
        std::size_t run = 0;
        for (int i = 0; i < strips; ++i) {
            if (coverStrips[std::size_t(i)] < height) continue;
            int from = i * coverStripWidth, to = std::min(width, from + coverStripWidth) - 1;
            while (run < coverRuns.size() && coverRuns[run].y < to) ++run;
            if (run == coverRuns.size() || coverRuns[run].x > from) {
                coverStrips[std::size_t(i)] = row;
                --open;
            }
        }
    }
    for (int& strip : coverStrips) strip = std::min(strip, row);
    return held;
}

bool RenderSystem::CutIntoStrips(const Batch& batch, float& x0, float& y0, float& x1, float& y1) const {
    const DrawCommand& c = *batch.head;
    if (batch.firstCommand != batch.lastCommand || c.vertexCount != 4 || c.indexCount != 6 || c.clipped ||
        batch.prepared.space != DrawSpace::Screen)
        return false;
    const auto& vertices = list.Vertices();
    auto at = [&](uint32_t i) {
        return Vec2(c.space == DrawSpace::World ? screenPositions[c.firstVertex + i]
                                                : vertices[c.firstVertex + i].position);
    };
    x0 = y0 = 1e30f, x1 = y1 = -1e30f;
    for (uint32_t i = 0; i < 4; ++i) {
        Vec2 p = at(i);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // An upright rectangle of one colour and fog whose texture runs straight across it.
    int corners = 0;
    const Vertex& v0 = vertices[c.firstVertex];
    for (uint32_t i = 0; i < 4; ++i) {
        Vec2 p = at(i);
        const Vertex& v = vertices[c.firstVertex + i];
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1) || v.color != v0.color || v.fog != v0.fog)
            return false;
        corners |= 1 << ((p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0));
    }
    if (corners != 15 || !(x0 < x1 && y0 < y1)) return false;
    // Its two triangles meet along a diagonal: each leaves out a corner, and those are opposite.
    int left[2] = {};
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (uint32_t i = c.firstIndex + uint32_t(t) * 3; i < c.firstIndex + uint32_t(t) * 3 + 3; ++i) {
            uint32_t v = list.Indices()[i] - c.firstVertex;
            if (v >= 4) return false;
            Vec2 p = at(v);
            used |= 1 << ((p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0));
        }
        if (std::popcount(unsigned(used)) != 3) return false;
        left[t] = std::countr_zero(unsigned(~used & 15));
    }
    if (left[1] != (left[0] ^ 3)) return false;
    Vec2 uv[4];
    for (uint32_t i = 0; i < 4; ++i) {
        Vec2 p = at(i);
        uv[(p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0)] = vertices[c.firstVertex + i].uv;
    }
    Vec2 skew = uv[0] + uv[3] - uv[1] - uv[2];
    return std::abs(skew.x) < 1e-6f && std::abs(skew.y) < 1e-6f;
}

void RenderSystem::AddStrips(const DrawCommand& c, float x0, float y0, float x1, float y1) {
    const auto& vertices = list.Vertices();
    Vertex corner[4]; // bottom-left, bottom-right, top-left, top-right
    for (uint32_t i = 0; i < 4; ++i) {
        const Vertex& v = vertices[c.firstVertex + i];
        Vec2 p = Vec2(c.space == DrawSpace::World ? screenPositions[c.firstVertex + i] : v.position);
        corner[(p.x == x1 ? 1 : 0) + (p.y == y1 ? 2 : 0)] = v;
    }
    auto vertex = [&](float x, float y) {
        Vertex v = corner[0];
        v.position = Vec3(x, y, 0);
        float fx = (x - x0) / (x1 - x0), fy = (y - y0) / (y1 - y0);
        v.uv = corner[0].uv + (corner[1].uv - corner[0].uv) * fx + (corner[2].uv - corner[0].uv) * fy;
        batchVertices.push_back(v);
    };
    for (std::size_t i = 0; i < coverStrips.size(); ++i) {
        float from = std::max(x0, float(int(i) * coverStripWidth));
        float to = i + 1 == coverStrips.size() ? x1 : std::min(x1, float(int(i + 1) * coverStripWidth));
        float bottom = std::max(y0, float(coverStrips[i]));
        if (from >= to || bottom >= y1) continue;
        auto base = uint16_t(batchVertices.size() - batches.front().firstVertex);
        vertex(from, bottom), vertex(to, bottom), vertex(to, y1), vertex(from, y1);
        for (uint16_t k : {0, 1, 2, 0, 2, 3}) batchIndices.push_back(uint16_t(base + k));
    }
}

bool RenderSystem::ProjectsFlat(const DrawCommand& c) const {
    const auto& vertices = list.Vertices();
    if (c.vertexCount == 0) return false;
    float z = vertices[c.firstVertex].position.z;
    for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
        const Vec3& p = vertices[i].position;
        if (p.z != z) return false; // a slanted surface needs perspective-correct texturing
        // Whatever the near or far plane cuts is left to the GPU's clipping.
        glm::vec4 clip = view.worldToClip * glm::vec4(p, 1.0f);
        if (!(clip.w > 0) || clip.z < -clip.w || clip.z > clip.w) return false;
    }
    return true;
}

void RenderSystem::Upload(unsigned buffer, unsigned target, const void* data, std::size_t bytes,
                          std::size_t& capacity) {
    if (bytes == 0) return;
    glBindBuffer(target, buffer);
    // Storage grows to the largest frame and is then rewritten in place, never reallocated per frame.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

std::vector<uint8_t> RenderSystem::CaptureFrame(int& width, int& height) {
    width = height = 0;
    if (!context) return {};
    UpdateView();
    Gather();
    Render();
    width = view.width;
    height = view.height;
    std::vector<uint8_t> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; pictures start at the top.
    std::vector<uint8_t> row(std::size_t(width) * 4);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[std::size_t(y) * width * 4];
        uint8_t* b = &pixels[std::size_t(height - 1 - y) * width * 4];
        std::copy(a, a + row.size(), row.data());
        std::copy(b, b + row.size(), a);
        std::copy(row.data(), row.data() + row.size(), b);
    }
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255; // the screen is opaque
    if (options.mode == RenderMode::Window) SDL_GL_SwapWindow(window);
    return pixels;
}

bool RenderSystem::Screenshot(const std::string& path) {
    int w = 0, h = 0;
    auto pixels = CaptureFrame(w, h);
    if (pixels.empty()) {
        Log::Error("no screenshot: nothing draws (the render system runs without graphics)");
        return false;
    }
    if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
        Log::Error("the screenshot {} cannot be written", path);
        return false;
    }
    return true;
}

} // namespace gf

#include "engine/render/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/PageRows.h"

#include <SDL.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stb_rect_pack.h>
#include <unordered_map>
#include <utility>
#include <zstd.h>

namespace gf {

namespace {

/// A shared page that art from the store is placed on as it is first drawn: as wide as a baked page, and only as
/// tall as what it holds, since software GL keeps every texel of a texture.
struct PlacedPage {
    std::shared_ptr<Texture> texture;
    std::vector<stbrp_node> nodes;
    stbrp_context packer{};
    std::vector<const SpriteData*> held;
};

constexpr int placedPageSize = 4096;
/// Clear texels around each placed picture, as around a baked one: filtering never reaches a neighbour.
constexpr int placedPadding = 2;

struct Atlases {
    std::vector<std::unique_ptr<SpriteData>> sprites;
    std::unordered_map<std::string, SpriteData*> byName;
    std::vector<std::shared_ptr<Texture>> pages;
    /// The pages of art every screen draws from, as against one world's track art.
    std::vector<std::shared_ptr<Texture>> commonPages;
    std::vector<std::string> folders;
    /// The store files of art kept compressed until drawn, by the index the sprites name.
    std::vector<std::string> stores;
    std::vector<std::unique_ptr<PlacedPage>> placed;
    unsigned round = 1;
    bool regrown = false;
};

Atlases& All() {
    static Atlases atlases;
    return atlases;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
bool Number(std::string_view text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

/// The page file stays beside the index and is read when the page is first drawn, a band of rows at a time
/// straight to the GPU: a run that never draws holds no page, and one that does holds only the GPU copy.
/// Pages are stored premultiplied already: they go to the texture as they are.
std::shared_ptr<Texture> LoadPage(const std::string& path, int width, int height) {
    return Texture::CreateFromBands(
        width, height,
        [path, width, height](const Texture::BandWriter& band) {
            bool ok = ReadPageRows(path, width, height, 64, band);
            if (!ok) Log::Error("the atlas page {} cannot be read again", path);
            return ok;
        },
        TextureFilter::Linear, path);
}

/// The picture's texels from its store, with the clear margin around them; empty when the store cannot be read.
std::vector<uint8_t> ReadStored(const SpriteData& s, int texelsWide, int texelsHigh) {
    auto& all = All();
    const std::string& path = all.stores[std::size_t(s.stored.store)];
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::vector<uint8_t> packed(s.stored.bytes);
    if (!file || std::fseek(file.get(), long(s.stored.offset), SEEK_SET) != 0 ||
        std::fread(packed.data(), 1, packed.size(), file.get()) != packed.size())
        return {};
    const std::size_t rowBytes = std::size_t(texelsWide) * 4;
    std::vector<uint8_t> texels(rowBytes * std::size_t(texelsHigh));
    std::size_t got = ZSTD_decompress(texels.data(), texels.size(), packed.data(), packed.size());
    if (ZSTD_isError(got) || got != texels.size()) return {};
    const int wide = texelsWide + 2 * placedPadding, high = texelsHigh + 2 * placedPadding;
    std::vector<uint8_t> out(std::size_t(wide) * std::size_t(high) * 4, 0);
    for (int row = 0; row < texelsHigh; ++row)
        std::memcpy(&out[(std::size_t(row + placedPadding) * std::size_t(wide) + placedPadding) * 4],
                    &texels[rowBytes * std::size_t(row)], rowBytes);
    return out;
}

/// Writes a placed picture, margin and all, onto its page: it goes up when the page is next drawn from. A page
/// still to get its storage on the GPU is written whole by its filler when it does.
void WritePlaced(const SpriteData& s) {
    if (SDL_GL_GetCurrentContext() && !s.page->Uploaded()) return;
    const int wide = s.width * s.scale, high = s.height * s.scale;
    auto texels = ReadStored(s, wide, high);
    if (texels.empty()) {
        Log::Error("the art {} cannot be read from its store", s.name);
        return;
    }
    s.page->Update(s.x - placedPadding, s.y - placedPadding, wide + 2 * placedPadding, high + 2 * placedPadding,
                   texels);
}

} // namespace

void SpriteData::Place() const {
    auto& all = All();
    if (placedIn == all.round && page) return;
    const int wide = width * scale + 2 * placedPadding, high = height * scale + 2 * placedPadding;
    if (wide > placedPageSize || high > placedPageSize) {
        Log::Error("the art {} is too large to be placed on a page", name);
        return;
    }
    PlacedPage* on = nullptr;
    stbrp_rect rect{};
    rect.w = wide;
    rect.h = high;
    for (auto& p : all.placed) {
        rect.was_packed = 0;
        stbrp_pack_rects(&p->packer, &rect, 1);
        if (rect.was_packed) {
            on = p.get();
            break;
        }
    }
    if (!on) {
        auto p = std::make_unique<PlacedPage>();
        p->nodes.resize(placedPageSize);
        stbrp_init_target(&p->packer, placedPageSize, placedPageSize, p->nodes.data(), int(p->nodes.size()));
        stbrp_setup_heuristic(&p->packer, STBRP_HEURISTIC_Skyline_BF_sortHeight);
        rect.was_packed = 0;
        stbrp_pack_rects(&p->packer, &rect, 1);
        if (!rect.was_packed) return;
        // One row until something is placed: the first picture grows it to its size.
        p->texture = Texture::CreateGpuOnly(placedPageSize, 1, TextureFilter::Linear,
                                            "placed art " + std::to_string(all.placed.size()));
        p->texture->SetFiller([held = &p->held] {
            for (const SpriteData* s : *held) WritePlaced(*s);
        });
        on = p.get();
        all.placed.push_back(std::move(p));
    }
    page = on->texture;
    x = rect.x + placedPadding;
    y = rect.y + placedPadding;
    placedIn = all.round;
    on->held.push_back(this);
    int bottom = rect.y + rect.h;
    if (bottom > on->texture->Height()) {
        // Grown to the whole band that holds it: with a context, the storage is made and all the page holds
        // written again only when it is next drawn from, so growing costs nothing until then, however often a
        // scene's first frame grows it. Without one, the CPU copy is written again at once.
        on->texture->Reallocate(std::min(placedPageSize, (bottom + 63) / 64 * 64));
        if (!SDL_GL_GetCurrentContext())
            for (const SpriteData* held : on->held) WritePlaced(*held);
        all.regrown = true;
        return;
    }
    WritePlaced(*this);
}

float SpriteData::ColumnEdge(std::size_t i) const {
    int tw = width * scale;
    if (tw <= 0 || columns.empty()) return i == 0 ? 0.0f : 1.0f;
    // Columns start on whole texels.
    std::size_t edge = std::size_t(tw) * i / columns.size();
    return float(edge) / float(tw);
}

Color SpriteData::Span::Run::ColorAt(float y) const {
    if (knots.empty()) return {1, 1, 1, 1};
    if (y <= knots.front().y) return knots.front().color;
    for (std::size_t i = 1; i < knots.size(); ++i)
        if (y <= knots[i].y)
            return Color::Lerp(knots[i - 1].color, knots[i].color,
                               (y - knots[i - 1].y) / (knots[i].y - knots[i - 1].y));
    return knots.back().color;
}

Sprite Sprite::Find(std::string_view name) {
    auto& all = All();
    auto it = all.byName.find(std::string(name));
    return it == all.byName.end() ? Sprite() : Sprite(it->second);
}

const std::string& Sprite::Name() const {
    static const std::string none;
    return data ? data->name : none;
}

Vec2 Sprite::Size() const {
    if (!data) return {0, 0};
    return Vec2(float(data->fullWidth), float(data->fullHeight)) / data->pixelsPerUnit;
}

void Sprite::Bounds(Vec2& min, Vec2& max) const {
    if (!data) {
        min = max = {0, 0};
        return;
    }
    Vec2 pivotPixels = data->pivot * Vec2(float(data->fullWidth), float(data->fullHeight));
    min = (Vec2(float(data->trimLeft), float(data->trimBottom)) - pivotPixels) / data->pixelsPerUnit;
    max = min + Vec2(float(data->width), float(data->height)) / data->pixelsPerUnit;
}

void Sprite::UVs(Vec2& min, Vec2& max) const {
    if (!data || !data->Page()) {
        min = {0, 0};
        max = {1, 1};
        return;
    }
    float pw = float(data->page->Width()), ph = float(data->page->Height());
    // Pages are stored top row first, and texture row 0 is the top row: v grows downwards.
    float w = float(data->width * data->scale), h = float(data->height * data->scale);
    min = {float(data->x) / pw, (float(data->y) + h) / ph};
    max = {(float(data->x) + w) / pw, float(data->y) / ph};
}

bool SpriteAtlas::Load(const std::string& folder) {
    auto& all = All();
    // Every render system loads the atlases it needs; a folder loaded once stays loaded.
    if (std::find(all.folders.begin(), all.folders.end(), folder) != all.folders.end()) return true;
    std::string indexPath = folder + "/atlas.index";
    std::ifstream in(indexPath);
    if (!in) {
        Log::Error("no atlas index at {}: build the target 'assets' to bake the art", indexPath);
        return false;
    }
    std::vector<std::shared_ptr<Texture>> pages, common;
    std::vector<std::unique_ptr<SpriteData>> loaded;
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        Log::Error("{}:{}: {}", indexPath, lineNumber, why);
        return false;
    };
    int store = -1;
    uintmax_t storeSize = 0;
    std::vector<std::string> storesAdded;
    // A sprite without a page must have been given its place in the store by the time the next one begins.
    auto checkStored = [&] {
        if (loaded.empty() || loaded.back()->page || loaded.back()->InStore()) return true;
        return fail("the sprite " + loaded.back()->name + " has neither a page nor a place in the store");
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        auto w = Words(line);
        if (w.empty() || w[0].starts_with('#')) continue;
        if (w[0] == "gearfang-atlas") {
            if (w.size() != 2 || w[1] != "6") return fail("unknown atlas index version: bake the art again");
        } else if (w[0] == "page") {
            int width = 0, height = 0;
            if (w.size() < 4 || w.size() > 5 || !Number(w[2], width) || !Number(w[3], height))
                return fail("a page line is broken");
            std::string file(w[1]);
            if (file.find('/') != std::string::npos) return fail("a page must sit beside the index");
            if (width <= 0 || height <= 0) return fail("a page line is broken");
            // Only the header is read here; the pixels wait until the page is first drawn.
            std::string path = folder + "/" + file;
            if (!PageFileFits(path, width, height))
                return fail("the page " + file + " cannot be read or has the wrong size");
            pages.push_back(LoadPage(path, width, height));
            // A fifth word names the group of art the page holds: a world's track art, or a few screens'.
            if (w.size() == 4) common.push_back(pages.back());
        } else if (w[0] == "store") {
            // Art kept compressed until drawn: one zstd frame of texels per picture.
            if (w.size() != 2 || std::string_view(w[1]).find('/') != std::string_view::npos)
                return fail("a store line names one file beside the index");
            std::string path = folder + "/" + std::string(w[1]);
            std::error_code ec;
            storeSize = std::filesystem::file_size(path, ec);
            if (ec) return fail("the store " + std::string(w[1]) + " cannot be read");
            store = int(all.stores.size() + storesAdded.size());
            storesAdded.push_back(path);
        } else if (w[0] == "stored") {
            SpriteData* s = loaded.empty() ? nullptr : loaded.back().get();
            if (!s || w.size() != 4 || w[1] != s->name || store < 0 || !Number(w[2], s->stored.offset) ||
                !Number(w[3], s->stored.bytes) || s->stored.bytes == 0 ||
                s->stored.offset + s->stored.bytes > storeSize)
                return fail("a stored line must follow its sprite and give its place in the store");
            s->stored.store = store;
        } else if (w[0] == "sprite") {
            if (w.size() != 19) return fail("a sprite line needs 18 values");
            auto s = std::make_unique<SpriteData>();
            s->name = std::string(w[1]);
            int page = 0;
            bool ok = Number(w[2], page) && Number(w[3], s->x) && Number(w[4], s->y) && Number(w[5], s->width) &&
                      Number(w[6], s->height) && Number(w[7], s->trimLeft) && Number(w[8], s->trimBottom) &&
                      Number(w[9], s->fullWidth) && Number(w[10], s->fullHeight) && Number(w[11], s->pivot.x) &&
                      Number(w[12], s->pivot.y) && Number(w[13], s->pixelsPerUnit) && Number(w[14], s->border.x) &&
                      Number(w[15], s->border.y) && Number(w[16], s->border.z) && Number(w[17], s->border.w) &&
                      Number(w[18], s->scale);
            // Page -1: the picture is kept in the store, and a stored line follows.
            if (!ok || page < -1 || page >= int(pages.size()) || s->pixelsPerUnit <= 0 || s->scale < 1 ||
                s->width <= 0 || s->height <= 0)
                return fail("the sprite " + s->name + " is broken");
            if (!checkStored()) return false;
            if (page >= 0) {
                s->page = pages[std::size_t(page)];
                if (s->x < 0 || s->y < 0 || s->x + s->width * s->scale > s->page->Width() ||
                    s->y + s->height * s->scale > s->page->Height())
                    return fail("the sprite " + s->name + " lies outside its page");
            }
            loaded.push_back(std::move(s));
        } else if (w[0] == "columns") {
            // Measured at bake time from the picture's pixels, for the sprite just read.
            SpriteData* s = loaded.empty() ? nullptr : loaded.back().get();
            if (!s || w.size() < 2 || w[1] != s->name || w.size() % 2 != 0)
                return fail("a columns line must follow its sprite and give a bottom and top for each column");
            std::vector<SpriteData::Span> spans((w.size() - 2) / 2);
            for (std::size_t c = 0; c < spans.size(); ++c)
                if (!Number(w[2 + 2 * c], spans[c].bottom) || !Number(w[3 + 2 * c], spans[c].top) ||
                    !(spans[c].bottom <= spans[c].top))
                    return fail("the columns of " + s->name + " are broken");
            s->columns = std::move(spans);
        } else if (w[0] == "runs") {
            SpriteData* s = loaded.empty() ? nullptr : loaded.back().get();
            if (!s || w.size() < 2 + s->columns.size() || w[1] != s->name)
                return fail("a runs line must follow its sprite's columns and give the runs of each");
            std::size_t at = 2;
            bool ok = true;
            auto number = [&](auto& out) { return ok = ok && at < w.size() && Number(w[at++], out); };
            for (auto& span : s->columns) {
                std::size_t count = 0;
                if (!number(count) || count > w.size()) {
                    ok = false;
                    break;
                }
                float floor = span.bottom;
                for (std::size_t r = 0; r < count && ok; ++r) {
                    SpriteData::Span::Run run;
                    std::string_view kind = at < w.size() ? w[at++] : std::string_view();
                    if (kind == "o" || kind == "e") {
                        number(run.bottom), number(run.top);
                        run.empty = kind == "e";
                    } else if (kind == "r") {
                        std::size_t knots = 0;
                        if (!number(knots) || knots < 2 || knots > w.size()) ok = false;
                        for (std::size_t k = 0; k < knots && ok; ++k) {
                            float y = 0;
                            uint32_t rgba = 0;
                            number(y);
                            auto hex = at < w.size() ? w[at++] : std::string_view();
                            auto parsed = std::from_chars(hex.data(), hex.data() + hex.size(), rgba, 16);
                            ok = ok && !hex.empty() && parsed.ec == std::errc() &&
                                 parsed.ptr == hex.data() + hex.size() && (run.knots.empty() || y > run.knots.back().y);
                            run.knots.push_back({y, Color(float(rgba >> 24) / 255, float(rgba >> 16 & 0xff) / 255,
                                                          float(rgba >> 8 & 0xff) / 255, float(rgba & 0xff) / 255)});
                        }
                        if (ok) run.bottom = run.knots.front().y, run.top = run.knots.back().y;
                    } else {
                        ok = false;
                    }
                    // Runs lie inside their span, bottom up, and do not overlap.
                    ok = ok && run.bottom >= floor && run.top > run.bottom && run.top <= span.top;
                    floor = run.top;
                    span.runs.push_back(std::move(run));
                }
                if (!ok) break;
            }
            if (!ok || at != w.size()) return fail("the runs of " + s->name + " are broken");
        } else if (w[0] == "outline") {
            SpriteData* s = loaded.empty() ? nullptr : loaded.back().get();
            if (!s || w.size() < 8 || w.size() % 2 != 0 || w[1] != s->name)
                return fail("an outline line must follow its sprite and give three corners or more");
            std::vector<Vec2> corners((w.size() - 2) / 2);
            for (std::size_t i = 0; i < corners.size(); ++i)
                if (!Number(w[2 + 2 * i], corners[i].x) || !Number(w[3 + 2 * i], corners[i].y) || corners[i].x < 0 ||
                    corners[i].y < 0 || corners[i].x > float(s->width) || corners[i].y > float(s->height))
                    return fail("the outline of " + s->name + " leaves its picture");
            s->outline = std::move(corners);
        } else if (w[0] == "plain") {
            SpriteData* s = loaded.empty() ? nullptr : loaded.back().get();
            uint32_t rgba = 0;
            std::string_view hex = w.size() == 3 ? w[2] : std::string_view();
            auto r = std::from_chars(hex.data(), hex.data() + hex.size(), rgba, 16);
            if (!s || w.size() != 3 || w[1] != s->name || hex.empty() || r.ec != std::errc() ||
                r.ptr != hex.data() + hex.size())
                return fail("a plain line must follow its sprite and give its colour");
            s->plain = true;
            s->plainColor = Color(float(rgba >> 24) / 255, float(rgba >> 16 & 0xff) / 255,
                                  float(rgba >> 8 & 0xff) / 255, float(rgba & 0xff) / 255);
        } else {
            return fail("unknown line '" + std::string(w[0]) + "'");
        }
    }
    if (!checkStored()) return false;
    all.stores.insert(all.stores.end(), storesAdded.begin(), storesAdded.end());
    for (auto& s : loaded) {
        all.byName[s->name] = s.get();
        all.sprites.push_back(std::move(s));
    }
    all.pages.insert(all.pages.end(), pages.begin(), pages.end());
    all.commonPages.insert(all.commonPages.end(), common.begin(), common.end());
    all.folders.push_back(folder);
    return true;
}

std::string SpriteAtlas::DefaultFolder() {
    std::string base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base + "baked/art";
}

void SpriteAtlas::Clear() {
    auto& all = All();
    all.byName.clear();
    all.sprites.clear();
    all.pages.clear();
    all.commonPages.clear();
    all.folders.clear();
    for (auto& p : all.placed) p->texture->SetFiller({});
    all.placed.clear();
    all.stores.clear();
    ++all.round;
}

std::vector<std::string> SpriteAtlas::Names() {
    std::vector<std::string> names;
    for (auto& [name, data] : All().byName) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

int SpriteAtlas::PageCount() {
    return int(All().pages.size());
}

void SpriteAtlas::UploadCommonPages() {
    for (auto& page : All().commonPages) page->Bind();
}

void SpriteAtlas::ReleasePlaced() {
    auto& all = All();
    for (auto& p : all.placed) {
        p->texture->SetFiller({});
        for (const SpriteData* s : p->held) s->page.reset();
    }
    all.placed.clear();
    ++all.round;
}

void SpriteAtlas::ReleaseGroupPages() {
    auto& all = All();
    for (auto& page : all.pages)
        if (std::find(all.commonPages.begin(), all.commonPages.end(), page) == all.commonPages.end()) page->Release();
}

bool SpriteAtlas::TakeRegrown() {
    return std::exchange(All().regrown, false);
}

std::vector<const Texture*> SpriteAtlas::PlacedPages() {
    std::vector<const Texture*> out;
    for (auto& p : All().placed) out.push_back(p->texture.get());
    return out;
}

bool FieldTraits<Sprite>::Parse(std::string_view text, Sprite& out, const FieldParse& where) {
    if (text.empty() || text == "none") {
        out = Sprite();
        return true;
    }
    out = Sprite::Find(text);
    if (!out) where.Error("no sprite named '" + std::string(text) + "' in the baked art");
    return true;
}

} // namespace gf

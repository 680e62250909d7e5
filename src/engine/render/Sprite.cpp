#include "engine/render/Sprite.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <algorithm>
#include <charconv>
#include <fstream>
#include <stb_image.h>
#include <unordered_map>

namespace gf {

namespace {

struct Atlases {
    std::vector<std::unique_ptr<SpriteData>> sprites;
    std::unordered_map<std::string, SpriteData*> byName;
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<std::string> folders;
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

/// A page's pixels from its file, empty when it cannot be read or has not the size the index gives.
std::vector<uint8_t> ReadPage(const std::string& path, int width, int height) {
    std::vector<uint8_t> out;
    int w = 0, h = 0, channels = 0;
    if (unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4)) {
        // Pages are stored premultiplied already: they go to the texture as they are.
        if (w == width && h == height) out.assign(pixels, pixels + std::size_t(w) * h * 4);
        stbi_image_free(pixels);
    }
    return out;
}

/// The page file stays beside the index and is read when the page is first drawn: a run that never draws
/// holds no page, and one that does holds only the GPU copy.
std::shared_ptr<Texture> LoadPage(const std::string& path, int width, int height) {
    return Texture::CreateFromSource(
        width, height,
        [path, width, height] {
            auto pixels = ReadPage(path, width, height);
            if (pixels.empty()) Log::Error("the atlas page {} cannot be read again", path);
            return pixels;
        },
        TextureFilter::Linear, path);
}

/// Finds the columns' spans from the page's pixels, for a picture large enough and empty enough to be worth it.
void MeasureColumns(SpriteData& s, const std::vector<uint8_t>& pixels) {
    const int pageWidth = s.page->Width(), pageHeight = s.page->Height();
    if (pixels.empty() || s.width < 256 || s.height < 64) return;
    const int tw = s.width * s.scale, th = s.height * s.scale;
    const std::size_t count = std::size_t(std::clamp(s.width / 64, 2, 32));
    std::vector<SpriteData::Span> spans(count);
    float drawn = 0;
    for (std::size_t c = 0; c < count; ++c) {
        // Filtering reads one texel beyond the column on either side.
        int x0 = std::max(0, s.x + int(std::size_t(tw) * c / count) - 1);
        int x1 = std::min(pageWidth, s.x + int(std::size_t(tw) * (c + 1) / count) + 1);
        auto empty = [&](int row) {
            for (int x = x0; x < x1; ++x)
                if (pixels[(std::size_t(row) * std::size_t(pageWidth) + std::size_t(x)) * 4 + 3]) return false;
            return true;
        };
        int first = s.y, last = std::min(pageHeight, s.y + th) - 1; // page rows run down the picture
        while (first <= last && empty(first)) ++first;
        while (last >= first && empty(last)) --last;
        if (first > last) continue;
        // One texel more above and below, which filtering blends into the edge.
        float top = float(s.y + th - first + 1) / float(s.scale), bottom = float(s.y + th - last - 2) / float(s.scale);
        spans[c] = {std::clamp(bottom, 0.0f, float(s.height)), std::clamp(top, 0.0f, float(s.height))};
        drawn += (spans[c].top - spans[c].bottom) * float(tw) / float(count);
    }
    // A few more triangles cost less than filling even a little of a large picture for nothing.
    if (drawn < 0.95f * float(tw) * float(s.height)) s.columns = std::move(spans);
}

} // namespace

float SpriteData::ColumnEdge(std::size_t i) const {
    int tw = width * scale;
    if (tw <= 0 || columns.empty()) return i == 0 ? 0.0f : 1.0f;
    return float(std::size_t(tw) * i / columns.size()) / float(tw);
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
    if (!data || !data->page) {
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
    std::vector<std::shared_ptr<Texture>> pages;
    std::vector<std::string> pageFiles;
    std::vector<int> pageLines;
    std::vector<std::vector<SpriteData*>> pageSprites;
    std::vector<std::unique_ptr<SpriteData>> loaded;
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) {
        Log::Error("{}:{}: {}", indexPath, lineNumber, why);
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        auto w = Words(line);
        if (w.empty() || w[0].starts_with('#')) continue;
        if (w[0] == "gearfang-atlas") {
            if (w.size() != 2 || w[1] != "2") return fail("unknown atlas index version: bake the art again");
        } else if (w[0] == "page") {
            int width = 0, height = 0;
            if (w.size() != 4 || !Number(w[2], width) || !Number(w[3], height)) return fail("a page line is broken");
            std::string file(w[1]);
            if (file.find('/') != std::string::npos) return fail("a page must sit beside the index");
            if (width <= 0 || height <= 0) return fail("a page line is broken");
            pages.push_back(LoadPage(folder + "/" + file, width, height));
            pageFiles.push_back(file);
            pageLines.push_back(lineNumber);
            pageSprites.emplace_back();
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
            if (!ok || page < 0 || page >= int(pages.size()) || s->pixelsPerUnit <= 0 || s->scale < 1)
                return fail("the sprite " + s->name + " is broken");
            s->page = pages[std::size_t(page)];
            if (s->x < 0 || s->y < 0 || s->x + s->width * s->scale > s->page->Width() ||
                s->y + s->height * s->scale > s->page->Height())
                return fail("the sprite " + s->name + " lies outside its page");
            pageSprites[std::size_t(page)].push_back(s.get());
            loaded.push_back(std::move(s));
        } else {
            return fail("unknown line '" + std::string(w[0]) + "'");
        }
    }
    // One page decoded at a time, to check it and measure its sprites, then let go.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        auto pixels = ReadPage(folder + "/" + pageFiles[p], pages[p]->Width(), pages[p]->Height());
        if (pixels.empty()) {
            lineNumber = pageLines[p];
            return fail("the page " + pageFiles[p] + " cannot be read or has the wrong size");
        }
        for (SpriteData* s : pageSprites[p]) MeasureColumns(*s, pixels);
    }
    for (auto& s : loaded) {
        all.byName[s->name] = s.get();
        all.sprites.push_back(std::move(s));
    }
    all.pages.insert(all.pages.end(), pages.begin(), pages.end());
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
    all.folders.clear();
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

void SpriteAtlas::UploadPages() {
    for (auto& page : All().pages) page->Bind();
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

#include "bake/AtlasPacker.h"

#include "engine/render/PageRows.h"

#include <algorithm>
#include <cairo.h>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>
#include <stb_rect_pack.h>

namespace gf::bake {

namespace fs = std::filesystem;

namespace {

// Empty pixels between packed pictures, so linear filtering never reads a neighbour.
constexpr int padding = 2;

bool ParseNumbers(const char* text, float* out, int count) {
    std::string_view rest(text);
    for (int i = 0; i < count; ++i) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',')) rest.remove_prefix(1);
        auto r = std::from_chars(rest.data(), rest.data() + rest.size(), out[i]);
        if (r.ec != std::errc()) return false;
        rest.remove_prefix(std::size_t(r.ptr - rest.data()));
    }
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return rest.empty();
}

bool ValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '/')) return false;
    return true;
}

bool ReadHints(const std::string& path, Picture& out, std::string& error) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        error = path + ": not readable XML";
        return false;
    }
    auto root = doc.document_element();
    if (auto a = root.attribute("data-pivot"); a && !ParseNumbers(a.value(), &out.pivotX, 2)) {
        error = path + ": data-pivot needs two numbers";
        return false;
    }
    if (auto a = root.attribute("data-ppu");
        a && (!ParseNumbers(a.value(), &out.pixelsPerUnit, 1) || !(out.pixelsPerUnit > 0))) {
        error = path + ": data-ppu needs a positive number";
        return false;
    }
    if (auto a = root.attribute("data-border"); a && !ParseNumbers(a.value(), out.border, 4)) {
        error = path + ": data-border needs four numbers: left bottom right top";
        return false;
    }
    return true;
}

} // namespace

bool KeptInStore(const std::string& name) {
    // Art any scene may draw is kept compressed, and the game places only what a scene draws on a shared page: a
    // car's parts come in every style, paint and wheel, and a race shows six cars' worth of them, a menu one; the
    // interface's pictures go there too, so a car and the HUD over it still draw from one page. Art only a world
    // or a few screens show keeps to baked pages of its own.
    return PageGroup(name).empty();
}

std::string PageGroup(const std::string& name) {
    // The overlay's splash and screens are drawn only while the game starts or a screen is up: a race opened
    // by itself never reads them.
    if (name.starts_with("flow/")) return "flow";
    // Art that only a few screens show keeps to pages of its own, which a race never reads; each screen's to
    // its own, since a page goes up whole: the hub's dusk would otherwise bring up the story map's chapters,
    // the other screens' rooms and the story's end with it.
    if (name.starts_with("hud/end-story/")) return "screens/end-story";
    // The skies are a strip each, drawn by the overlay's splash at every load and by the hub: placed like a car's
    // art, they bring up no screen's page with them. So are the cars' menu pictures: the splash shows one, the
    // garage and the reveal a few.
    if (name.starts_with("backdrops/sky-")) return {};
    // The hub's own: its dusk and its shed.
    if (name.starts_with("backdrops/dusk-") || name.starts_with("backdrops/garage-")) return "screens";
    // The stage details' desert. The rest are a screen's whole backdrop each (the store's, the TV's, the
    // trophy road's, the gear pass's) or a story chapter's strip, of which the map shows one at a time.
    if (name.starts_with("backdrops/desert-")) return "screens/stage";
    if (name.starts_with("backdrops/")) return "screens/" + name.substr(std::string_view("backdrops/").size());
    // The reveal's box, card and rays are drawn only while a reward is revealed.
    if (name.starts_with("menus/reveal/")) return "screens/reveal";
    // "tracks/desert/cactus" keeps to the desert's pages. What races of every world draw (the finish, the grid,
    // dash pads, clouds, common props) is placed like a car's art: a world's pages would bring the whole of that
    // world up for them.
    if (!name.starts_with("tracks/") || name.starts_with("tracks/common/")) return {};
    auto slash = name.find('/', 7);
    if (slash == std::string::npos) return {};
    // A world's skies are a whole screen's width each and a race draws one, that of its weather: each has a
    // page of its own, which goes up only with the race that draws it.
    if (std::string_view(name).substr(slash + 1).starts_with("sky")) return name;
    return name.substr(0, slash);
}

bool Rasterise(const std::string& path, const std::string& name, int scale, Picture& out, std::string& error) {
    out = Picture();
    out.name = name;
    if (!ReadHints(path, out, error)) return false;
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = path + ": " + (gerror ? gerror->message : "cannot be read");
        if (gerror) g_error_free(gerror);
        return false;
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        g_object_unref(handle);
        error = path + ": the root <svg> needs a width and height";
        return false;
    }
    out.scale = scale;
    out.width = std::max(1, int(std::ceil(w - 1e-3)));
    out.height = std::max(1, int(std::ceil(h - 1e-3)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.TexelWidth(), out.TexelHeight());
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, w * scale, h * scale};
    bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn) {
        error = path + ": " + (gerror ? gerror->message : "cannot be drawn");
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    // Cairo's pixels are premultiplied native-endian ARGB words; the atlas wants RGBA bytes.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int tw = out.TexelWidth(), th = out.TexelHeight();
    out.rgba.resize(std::size_t(tw) * th * 4);
    for (int y = 0; y < th; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < tw; ++x) {
            uint32_t p = row[x];
            uint8_t* o = &out.rgba[(std::size_t(y) * tw + x) * 4];
            o[0] = uint8_t(p >> 16);
            o[1] = uint8_t(p >> 8);
            o[2] = uint8_t(p);
            o[3] = uint8_t(p >> 24);
        }
    }
    cairo_surface_destroy(surface);
    out.fullWidth = out.width;
    out.fullHeight = out.height;
    return true;
}

void Trim(Picture& p) {
    int tw = p.TexelWidth(), th = p.TexelHeight(), k = p.scale;
    auto alpha = [&](int x, int y) { return p.rgba[(std::size_t(y) * tw + x) * 4 + 3]; };
    int left = tw, right = -1, top = th, bottom = -1;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (alpha(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) left = right = top = bottom = 0; // blank: keep one pixel
    // Cut in whole art pixels so every size in the index stays a whole number of them.
    int l = left / k, r = right / k + 1, t = top / k, b = bottom / k + 1; // art pixels, r and b exclusive
    int w = r - l, h = b - t;
    std::vector<uint8_t> cut(std::size_t(w * k) * (h * k) * 4);
    for (int y = 0; y < h * k; ++y)
        std::memcpy(&cut[std::size_t(y) * w * k * 4], &p.rgba[(std::size_t(t * k + y) * tw + l * k) * 4],
                    std::size_t(w * k) * 4);
    p.trimLeft += l;
    p.trimBottom += p.height - b; // rows are from the top; the trim is from the bottom
    p.rgba = std::move(cut);
    p.width = w;
    p.height = h;
}

void MeasureColumns(Picture& p) {
    p.columns.clear();
    p.runs.clear();
    if (p.width < 256 || p.height < 64) return;
    const int tw = p.TexelWidth(), th = p.TexelHeight();
    // Narrower columns would hug a silhouette closer, but every column edge is a long sliver of triangles that
    // software GL walks block by block.
    const int count = std::clamp(p.width / 64, 2, 32);
    // Each run costs a few triangles, and software GL pays for a triangle in every tile it touches: a run is kept
    // only where it saves enough fill. Empty and one-colour runs save the most; a ramp needs this much height for
    // each of its straight stretches, and an opaque run, which only saves the blend, needs much more.
    const int shortest = 8 * p.scale, perStretch = 16 * p.scale, tallest = 32 * p.scale;
    std::vector<float> spans(std::size_t(count) * 2, 0.0f);
    float drawn = 0, kept = 0;
    auto texel = [&](int x, int row) {
        const uint8_t* q = &p.rgba[(std::size_t(row) * std::size_t(tw) + std::size_t(x)) * 4];
        return uint32_t(q[0]) << 24 | uint32_t(q[1]) << 16 | uint32_t(q[2]) << 8 | q[3];
    };
    for (int c = 0; c < count; ++c) {
        // Filtering reads one texel beyond the column on either side; past the picture is padding.
        int x0 = std::max(0, int(std::size_t(tw) * std::size_t(c) / std::size_t(count)) - 1);
        int x1 = std::min(tw, int(std::size_t(tw) * std::size_t(c + 1) / std::size_t(count)) + 1);
        auto empty = [&](int row) {
            for (int x = x0; x < x1; ++x)
                if (p.rgba[(std::size_t(row) * std::size_t(tw) + std::size_t(x)) * 4 + 3]) return false;
            return true;
        };
        int first = 0, last = th - 1; // rows run down the picture
        while (first <= last && empty(first)) ++first;
        while (last >= first && empty(last)) --last;
        if (first > last) continue;
        float top = float(th - first + 1) / float(p.scale), bottom = float(th - last - 2) / float(p.scale);
        float b = std::clamp(bottom, 0.0f, float(p.height)), t = std::clamp(top, 0.0f, float(p.height));
        spans[std::size_t(c) * 2] = b;
        spans[std::size_t(c) * 2 + 1] = t;
        drawn += (t - b) * float(tw) / float(count);
        // At the picture's sides filtering blends in the transparent padding: the end columns have no opaque runs.
        bool inside = c > 0 && c + 1 < count;
        // Each row across the column and its filter reach: empty, one opaque colour, opaque, or none of these.
        // Between the centres of empty rows filtering reads nothing, so such a run is not drawn; between those of
        // opaque rows it reads only opaque texels, so such a run draws unblended; between those of one-colour
        // rows it only blends row into row, so such a run is a ramp of vertex colours.
        enum Kind { Clear, Empty, Opaque, Uniform };
        std::vector<Kind> kinds(std::size_t(last - first + 1), Clear);
        std::vector<uint32_t> colors(kinds.size(), 0);
        for (int row = first; row <= last; ++row) {
            uint32_t color = texel(x0, row);
            bool opaque = true, uniform = true;
            for (int x = x0; x < x1 && opaque; ++x) {
                uint32_t t = texel(x, row);
                opaque = (t & 0xff) == 0xff;
                uniform = uniform && t == color;
            }
            kinds[std::size_t(row - first)] = empty(row)           ? Empty
                                              : !opaque || !inside ? Clear
                                              : uniform            ? Uniform
                                                                   : Opaque;
            colors[std::size_t(row - first)] = color;
        }
        auto channel = [](uint32_t color, int k) { return float(color >> (24 - 8 * k) & 0xff); };
        // Straight interpolation from row a to row b stays within two steps of every row between.
        auto straight = [&](std::size_t a, std::size_t b) {
            for (std::size_t i = a + 1; i < b; ++i)
                for (int k = 0; k < 3; ++k) {
                    float t = float(i - a) / float(b - a);
                    float want = channel(colors[a], k) + (channel(colors[b], k) - channel(colors[a], k)) * t;
                    if (std::abs(want - channel(colors[i], k)) > 2.0f) return false;
                }
            return true;
        };
        // A row's centre, in art pixels from the bottom.
        auto centre = [&](std::size_t i) { return (float(th - first - int(i)) - 0.5f) / float(p.scale); };
        std::vector<Picture::Run> runs; // found top down
        for (std::size_t i = 0; i < kinds.size();) {
            if (kinds[i] == Clear) {
                ++i;
                continue;
            }
            if (kinds[i] == Empty) {
                std::size_t end = i;
                while (end + 1 < kinds.size() && kinds[end + 1] == Empty) ++end;
                if (int(end - i) >= shortest) runs.push_back({centre(end), centre(i), {}, true});
                i = end + 1;
                continue;
            }
            // The opaque stretch from here, and the one-colour runs long enough to draw as ramps inside it.
            std::size_t end = i;
            while (end + 1 < kinds.size() && kinds[end + 1] >= Opaque) ++end;
            std::size_t at = i;
            // Between two ramps the rows are a piece of their own whatever their length.
            auto opaque = [&](std::size_t a, std::size_t b, bool between) {
                if (b > a && (between || int(b - a) >= tallest)) runs.push_back({centre(b), centre(a), {}});
            };
            for (std::size_t r = i; r <= end;) {
                if (kinds[r] != Uniform) {
                    ++r;
                    continue;
                }
                std::size_t u = r;
                while (u + 1 <= end && kinds[u + 1] == Uniform) ++u;
                std::vector<std::size_t> knots{r};
                for (std::size_t a = r; a < u;) {
                    std::size_t k = a + 1;
                    while (k + 1 <= u && straight(a, k + 1)) ++k;
                    knots.push_back(k);
                    a = k;
                }
                if (int(u - r) >= shortest && int(u - r) >= perStretch * int(knots.size() - 1)) {
                    opaque(at, r, at != i);
                    Picture::Run ramp{centre(u), centre(r), {}};
                    for (auto it = knots.rbegin(); it != knots.rend(); ++it)
                        ramp.knots.push_back({centre(*it), colors[*it]});
                    runs.push_back(std::move(ramp));
                    at = u;
                }
                r = u + 1;
            }
            opaque(at, end, false);
            i = end + 1;
        }
        if (runs.empty()) continue;
        if (p.runs.empty()) p.runs.resize(std::size_t(count));
        auto& out = p.runs[std::size_t(c)];
        out.assign(runs.rbegin(), runs.rend()); // bottom up
        for (auto& run : out)
            if (!run.knots.empty()) kept += (run.top - run.bottom) * float(tw) / float(count);
    }
    // A few more triangles cost less than filling even a little of a large picture for nothing, or than
    // reading a page for much of it that is one colour.
    if (!(drawn < 0.95f * float(tw) * float(p.height) || kept >= 0.25f * float(tw) * float(p.height)))
        p.runs.clear();
    else
        p.columns = std::move(spans);
}

void MeasurePlain(Picture& p) {
    p.plain = 0;
    if (p.rgba.size() < 4 || p.rgba[3] != 0xff) return;
    for (std::size_t i = 4; i < p.rgba.size(); i += 4)
        if (std::memcmp(&p.rgba[i], p.rgba.data(), 4) != 0) return;
    p.plain = uint32_t(p.rgba[0]) << 24 | uint32_t(p.rgba[1]) << 16 | uint32_t(p.rgba[2]) << 8 | p.rgba[3];
}

void MeasureOutline(Picture& p) {
    p.outline.clear();
    if (!p.columns.empty() || p.plain || p.border[0] > 0 || p.border[1] > 0 || p.border[2] > 0 || p.border[3] > 0)
        return;
    const int tw = p.TexelWidth(), th = p.TexelHeight();
    if (tw < 16 || th < 16) return;
    // Each row's first and last texel that shows, widened by the texel filtering reaches across, as corners in
    // texels from the bottom-left; the hull of those holds everything drawn.
    struct P {
        double x, y;
    };
    std::vector<P> points;
    for (int row = 0; row < th; ++row) {
        int left = -1, right = -1;
        for (int x = 0; x < tw; ++x)
            if (p.rgba[(std::size_t(row) * std::size_t(tw) + std::size_t(x)) * 4 + 3]) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) continue;
        double bottom = std::max(0, th - row - 2), top = std::min(th, th - row + 1);
        double l = std::max(0, left - 1), r = std::min(tw, right + 2);
        points.insert(points.end(), {{l, bottom}, {l, top}, {r, bottom}, {r, top}});
    }
    if (points.size() < 3) return;
    auto cross = [](P o, P a, P b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::sort(points.begin(), points.end(), [](P a, P b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<P> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, low = k + 1; i-- > 0;) {
        while (k >= low && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    // Few sides: each triangle costs software GL in every tile it touches. An edge goes by meeting its two
    // neighbours' lines where they cross beyond it, the cheapest first; that only ever adds area.
    constexpr std::size_t most = 8;
    while (hull.size() > most) {
        std::size_t n = hull.size(), best = n;
        double bestArea = 1e300;
        P bestAt{};
        for (std::size_t i = 0; i < n; ++i) {
            P a = hull[(i + n - 1) % n], b = hull[i], c = hull[(i + 1) % n], d = hull[(i + 2) % n];
            double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
            double den = ux * vy - uy * vx;
            if (den <= 1e-9) continue; // parallel or opening: the lines meet behind
            double t = ((c.x - b.x) * vy - (c.y - b.y) * vx) / den;
            if (t < 0) continue;
            P q{b.x + ux * t, b.y + uy * t};
            double area = std::abs(cross(b, q, c)) / 2;
            if (area < bestArea) best = i, bestArea = area, bestAt = q;
        }
        if (best == n) return;
        hull[best] = bestAt;
        hull.erase(hull.begin() + std::ptrdiff_t((best + 1) % n));
    }
    // Kept on the picture: past its edge the page holds other art.
    auto clip = [&](auto inside, auto meet) {
        std::vector<P> out;
        for (std::size_t i = 0; i < hull.size(); ++i) {
            P a = hull[i], b = hull[(i + 1) % hull.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) out.push_back(meet(a, b));
        }
        hull = std::move(out);
    };
    auto along = [](P a, P b, double t) { return P{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    clip([](P q) { return q.x >= 0; }, [&](P a, P b) { return along(a, b, (0 - a.x) / (b.x - a.x)); });
    clip([&](P q) { return q.x <= tw; }, [&](P a, P b) { return along(a, b, (tw - a.x) / (b.x - a.x)); });
    clip([](P q) { return q.y >= 0; }, [&](P a, P b) { return along(a, b, (0 - a.y) / (b.y - a.y)); });
    clip([&](P q) { return q.y <= th; }, [&](P a, P b) { return along(a, b, (th - a.y) / (b.y - a.y)); });
    if (hull.size() < 3) return;
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) area += cross({0, 0}, hull[i], hull[(i + 1) % hull.size()]) / 2;
    // Worth its extra triangles only where it leaves a good share of the rectangle out.
    if (area > 0.8 * double(tw) * double(th)) return;
    for (P q : hull) {
        p.outline.push_back(std::clamp(float(q.x / p.scale), 0.0f, float(p.width)));
        p.outline.push_back(std::clamp(float(q.y / p.scale), 0.0f, float(p.height)));
    }
}

bool BakeAtlas(const Options& options, std::string& error) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(options.artFolder, ec); !ec && it != fs::end(it); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
    if (ec) {
        error = options.artFolder + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end()); // the same art always packs the same way

    std::vector<Picture> pictures;
    for (auto& file : files) {
        std::string name = fs::relative(file, options.artFolder).replace_extension().generic_string();
        if (!ValidName(name)) {
            error = file.string() + ": sprite names use a-z, 0-9, '-', '_' and '/' only";
            return false;
        }
        // A picture too big for a page at the asked scale bakes at the largest scale that fits: wide hazy
        // backdrops lose nothing that shows.
        Picture p;
        auto fits = [&] {
            return p.TexelWidth() + 2 * padding <= options.pageSize &&
                   p.TexelHeight() + 2 * padding <= options.pageSize;
        };
        for (int scale = options.scale; scale >= 1; --scale) {
            p = Picture{};
            if (!Rasterise(file.string(), name, scale, p, error)) return false;
            if (!(p.border[0] > 0 || p.border[1] > 0 || p.border[2] > 0 || p.border[3] > 0)) Trim(p);
            if (fits()) break;
        }
        MeasureColumns(p);
        MeasurePlain(p);
        MeasureOutline(p);
        if (!fits()) {
            error = file.string() + ": larger than an atlas page";
            return false;
        }
        pictures.push_back(std::move(p));
    }

    fs::create_directories(options.outFolder, ec);
    if (ec) {
        error = options.outFolder + ": " + ec.message();
        return false;
    }
    for (auto& old : fs::directory_iterator(options.outFolder, ec))
        if (old.path().filename().string().starts_with("page-")) fs::remove(old.path(), ec);

    struct Placement {
        int page = -1, x = 0, y = 0;
    };
    std::vector<Placement> placed(pictures.size());
    std::vector<std::pair<int, int>> pageSizes;
    std::vector<std::size_t> pageGroup;
    // Each world's track art packs onto pages of its own, the rest onto shared ones: pages are read only when
    // first drawn, so a race reads its own world's pages and the shared ones, and draws from fewer of them.
    std::vector<std::string> groups;
    std::vector<std::size_t> groupOf(pictures.size(), SIZE_MAX);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (KeptInStore(pictures[i].name)) continue;
        std::string group = PageGroup(pictures[i].name);
        auto it = std::find(groups.begin(), groups.end(), group);
        groupOf[i] = std::size_t(it - groups.begin());
        if (it == groups.end()) groups.push_back(group);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::vector<std::size_t> left;
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (groupOf[i] == g) left.push_back(i);
        while (!left.empty()) {
            int page = int(pageSizes.size());
            auto pack = [&](int wide) {
                std::vector<stbrp_node> nodes(static_cast<std::size_t>(wide));
                stbrp_context context;
                stbrp_init_target(&context, wide, options.pageSize, nodes.data(), int(nodes.size()));
                // Best fit leaves fewer gaps than the default bottom-left: the common page is some rows shorter.
                stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
                std::vector<stbrp_rect> rects(left.size());
                for (std::size_t k = 0; k < left.size(); ++k) {
                    rects[k].id = int(left[k]);
                    rects[k].w = pictures[left[k]].TexelWidth() + 2 * padding;
                    rects[k].h = pictures[left[k]].TexelHeight() + 2 * padding;
                }
                bool all = stbrp_pack_rects(&context, rects.data(), int(rects.size())) != 0;
                return std::pair(all, rects);
            };
            // A page goes up whole, and its height is at least its tallest picture's: of the widths that hold all
            // that is left, the one with the fewest texels (a tall trunk beside wide backdrops packs narrower).
            auto [fitsAll, rects] = pack(options.pageSize);
            if (fitsAll) {
                auto texels = [&](const std::vector<stbrp_rect>& packed) {
                    int w = 1, h = 1;
                    for (auto& r : packed) w = std::max(w, r.x + r.w), h = std::max(h, r.y + r.h);
                    return int64_t(w) * h;
                };
                int64_t best = texels(rects);
                for (int wide = options.pageSize - options.pageSize / 8; wide >= options.pageSize / 4;
                     wide -= options.pageSize / 8) {
                    auto [fits, narrower] = pack(wide);
                    if (fits && texels(narrower) < best) best = texels(narrower), rects = std::move(narrower);
                }
            }
            std::vector<std::size_t> next;
            int usedW = 1, usedH = 1;
            for (auto& r : rects) {
                if (!r.was_packed) {
                    next.push_back(std::size_t(r.id));
                    continue;
                }
                placed[std::size_t(r.id)] = {page, r.x + padding, r.y + padding};
                usedW = std::max(usedW, r.x + r.w);
                usedH = std::max(usedH, r.y + r.h);
            }
            if (next.size() == left.size()) {
                error = "the packer placed nothing on a fresh page";
                return false;
            }
            pageSizes.push_back({(usedW + 3) / 4 * 4, (usedH + 3) / 4 * 4});
            pageGroup.push_back(g);
            left = std::move(next);
        }
    }

    std::ofstream index(options.outFolder + "/atlas.index");
    index << "gearfang-atlas 6\n";
    index << "# page FILE WIDTH HEIGHT [GROUP] (premultiplied RGBA rows in one zstd frame; a world's track art, or "
             "the few screens')\n";
    index << "# sprite NAME PAGE X Y (texels) W H TRIM_LEFT TRIM_BOTTOM FULL_W FULL_H (art pixels) PIVOT_X PIVOT_Y PPU "
             "BORDER_L B R T SCALE (texels per art pixel)\n";
    index << "# store FILE: art kept compressed until drawn; sprite ... PAGE -1 ... then stored NAME OFFSET BYTES, "
             "its texels' zstd frame in that file\n";
    index << "# columns NAME BOTTOM TOP... (art pixels) for the sprite above it\n";
    index
        << "# runs NAME (RUNS (e BOTTOM TOP | o BOTTOM TOP | r KNOTS (Y RRGGBBAA)*KNOTS)*RUNS)... (art pixels, bottom "
           "up) each of those columns' empty and opaque runs, and the knots of its runs of one-colour rows\n";
    index << "# plain NAME RRGGBBAA: the sprite above it is that one colour throughout\n";
    index << "# outline NAME (X Y)... (art pixels from the trimmed picture's bottom-left, counter-clockwise): a convex "
             "polygon holding all the sprite above it shows\n";
    for (std::size_t page = 0; page < pageSizes.size(); ++page) {
        auto [pw, ph] = pageSizes[page];
        std::vector<uint8_t> pixels(std::size_t(pw) * ph * 4, 0);
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (placed[i].page != int(page)) continue;
            const Picture& p = pictures[i];
            for (int y = 0; y < p.TexelHeight(); ++y)
                std::memcpy(&pixels[(std::size_t(placed[i].y + y) * pw + placed[i].x) * 4],
                            &p.rgba[std::size_t(y) * p.TexelWidth() * 4], std::size_t(p.TexelWidth()) * 4);
        }
        std::string file = "page-" + std::to_string(page) + ".zst";
        std::vector<uint8_t> packed = PackPage(pixels);
        std::ofstream out(options.outFolder + "/" + file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
        out.close();
        if (packed.empty() || !out) {
            error = options.outFolder + "/" + file + ": cannot be written";
            return false;
        }
        index << "page " << file << ' ' << pw << ' ' << ph;
        if (const std::string& world = groups[pageGroup[page]]; !world.empty()) index << ' ' << world;
        index << '\n';
    }
    // Art kept in the store: each picture's texels as a zstd frame of its own, one after another.
    std::vector<std::pair<uint64_t, uint32_t>> stored(pictures.size());
    {
        const std::string file = "store.zst";
        std::ofstream out(options.outFolder + "/" + file, std::ios::binary);
        uint64_t at = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (!KeptInStore(pictures[i].name)) continue;
            std::vector<uint8_t> packed = PackPage(pictures[i].rgba);
            if (packed.empty()) {
                error = pictures[i].name + ": cannot be packed";
                return false;
            }
            out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
            stored[i] = {at, uint32_t(packed.size())};
            at += packed.size();
        }
        out.close();
        if (!out) {
            error = options.outFolder + "/" + file + ": cannot be written";
            return false;
        }
        index << "store " << file << '\n';
    }
    char line[512];
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        std::snprintf(line, sizeof line, "sprite %s %d %d %d %d %d %d %d %d %d %.6g %.6g %.6g %.6g %.6g %.6g %.6g %d\n",
                      p.name.c_str(), placed[i].page, placed[i].x, placed[i].y, p.width, p.height, p.trimLeft,
                      p.trimBottom, p.fullWidth, p.fullHeight, double(p.pivotX), double(p.pivotY),
                      double(p.pixelsPerUnit), double(p.border[0]), double(p.border[1]), double(p.border[2]),
                      double(p.border[3]), p.scale);
        index << line;
        if (stored[i].second) index << "stored " << p.name << ' ' << stored[i].first << ' ' << stored[i].second << '\n';
        if (!p.columns.empty()) {
            index << "columns " << p.name;
            for (float v : p.columns) {
                std::snprintf(line, sizeof line, " %.9g", double(v));
                index << line;
            }
            index << '\n';
        }
        if (p.plain) {
            std::snprintf(line, sizeof line, "plain %s %08x\n", p.name.c_str(), unsigned(p.plain));
            index << line;
        }
        if (!p.outline.empty()) {
            index << "outline " << p.name;
            for (float v : p.outline) {
                std::snprintf(line, sizeof line, " %.9g", double(v));
                index << line;
            }
            index << '\n';
        }
        if (!p.runs.empty()) {
            index << "runs " << p.name;
            for (auto& runs : p.runs) {
                index << ' ' << runs.size();
                for (auto& run : runs) {
                    if (run.knots.empty()) {
                        std::snprintf(line, sizeof line, " %s %.9g %.9g", run.empty ? "e" : "o", double(run.bottom),
                                      double(run.top));
                        index << line;
                        continue;
                    }
                    index << " r " << run.knots.size();
                    for (auto& k : run.knots) {
                        std::snprintf(line, sizeof line, " %.9g %08x", double(k.y), unsigned(k.color));
                        index << line;
                    }
                }
            }
            index << '\n';
        }
    }
    index.close();
    if (!index) {
        error = options.outFolder + "/atlas.index: cannot be written";
        return false;
    }
    return true;
}

} // namespace gf::bake

/*
 * Turns track XML into TrackFile records and serves them by name. TheIndex lists the files of the
 * content folder, Find reads a track on first request and keeps it, and Read parses roads, pieces
 * and strips before checking that pieces meant for a road have one beneath them. Errors are
 * gathered with their lines so that one pass shows as many as possible, and a track with any error
 * is not returned. A checker registered at startup reads each listed track the same way.
 */
#include "race/track/TrackFile.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/PointList.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace gf {

namespace {

const char* const tracksFolder = "tracks";

// A missing attribute is no error: `out` keeps the default the caller gave it and the result is
// true. False means the text was there but was no number, and the error is already recorded.
bool ParseFloat(const pugi::xml_node& element, const char* name, float& out, ContentContext& ctx) {
    auto attribute = element.attribute(name);
    if (!attribute) return true;
    if (!ParseFloats(attribute.value(), &out, 1)) {
        ctx.Error(element, std::string("'") + name + "' is not a number: " + attribute.value());
        return false;
    }
    return true;
}

/// A smooth curve through the points as a function of x: cubic pieces with tangents that vanish at crests
/// and on flats, so the road never bulges past its points.
std::vector<Vec2> Smooth(const std::vector<Vec2>& points, float step) {
    size_t n = points.size();
    // Two points leave nothing to bend, and a step of 0 (no 'smooth' attribute) keeps the road as
    // drawn.
    if (n < 3 || step <= 0) return points;
    std::vector<float> slope(n - 1), tangent(n, 0);
    // Divides by the gap in x, so x must rise strictly; ReadRoad makes sure of that before
    // calling.
    for (size_t i = 0; i + 1 < n; ++i) slope[i] = (points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x);
    // An inner tangent is the harmonic mean of the slopes on its two sides, which leans towards
    // the flatter one: slopes 1 and 3 give 2 / (1 + 1/3) = 1.5, not 2. Where the slopes differ in
    // sign or one is 0, the tangent stays 0 and the curve is level at that point.
    for (size_t i = 1; i + 1 < n; ++i)
        if (slope[i - 1] * slope[i] > 0) tangent[i] = 2 / (1 / slope[i - 1] + 1 / slope[i]);
    // The end points have one segment each and take its slope, unless the neighbouring point is a
    // crest, a dip or the edge of a flat; then they start level too.
    tangent[0] = slope[0];
    tangent[n - 1] = slope[n - 2];
    if (n > 2 && slope[0] * slope[1] <= 0) tangent[0] = 0;
    if (n > 2 && slope[n - 3] * slope[n - 2] <= 0) tangent[n - 1] = 0;
    std::vector<Vec2> out{points[0]};
    for (size_t i = 0; i + 1 < n; ++i) {
        Vec2 a = points[i], b = points[i + 1];
        float h = b.x - a.x;
        // Equal cuts no longer than `step`: a 5 unit piece at step 2 gives ceil(2.5) = 3 cuts of
        // about 1.67. The loop starts at 1 because the left point is already in `out`, and ends at
        // t = 1, so the authored points stay on the road.
        int cuts = std::max(1, int(std::ceil(h / step)));
        for (int k = 1; k <= cuts; ++k) {
            float t = float(k) / float(cuts), t2 = t * t, t3 = t2 * t;
            // Cubic Hermite form: a.y at t = 0 and b.y at t = 1. Tangents are slopes per unit of
            // x, so they are multiplied by h to fit t's range of 0 to 1.
            float y = (2 * t3 - 3 * t2 + 1) * a.y + (t3 - 2 * t2 + t) * h * tangent[i] + (-2 * t3 + 3 * t2) * b.y +
                      (t3 - t2) * h * tangent[i + 1];
            out.push_back({a.x + h * t, y});
        }
    }
    return out;
}

TrackRoad ReadRoad(const pugi::xml_node& element, ContentContext& ctx) {
    TrackRoad road;
    road.line = ctx.LineOf(element);
    road.terrain = element.attribute("terrain").as_int(0);
    if (road.terrain != 0 && road.terrain != 1) ctx.Error(element, "a road's terrain is 0 or 1");
    road.look = element.attribute("look").value();
    if (road.look.empty())
        ctx.Error(element, "a road needs a look template");
    else if (!Content::Get().HasTemplate(road.look))
        ctx.Error(element, "no template " + road.look);
    FieldParse where{ctx, element, nullptr};
    if (!FieldTraits<std::vector<Vec2>>::Parse(element.child_value(), road.points, where))
        ctx.Error(element, "road points are 'x y' pairs separated by ';'");
    if (road.points.size() < 2) ctx.Error(element, "a road needs at least two points");
    // Equal x values count as out of order too. The first bad pair is enough; the rest would
    // mostly repeat it.
    for (size_t i = 1; i < road.points.size(); ++i)
        if (!(road.points[i].x > road.points[i - 1].x)) {
            ctx.Error(element, "road points run left to right: x " + std::to_string(road.points[i].x) +
                                   " does not come after " + std::to_string(road.points[i - 1].x));
            break;
        }
    float smooth = 0;
    ParseFloat(element, "smooth", smooth, ctx);
    if (smooth < 0) ctx.Error(element, "'smooth' is a positive step in units");
    bool ordered = true;
    // The order is tested again because the error above does not return, and smoothing unordered
    // points could divide by zero.
    for (size_t i = 1; i < road.points.size(); ++i) ordered = ordered && road.points[i].x > road.points[i - 1].x;
    if (ordered) road.points = Smooth(road.points, smooth);
    // Unknown attributes are errors, so a misspelt 'smooth' is reported and not silently ignored.
    for (auto& attribute : element.attributes()) {
        std::string_view name = attribute.name();
        if (name != "terrain" && name != "look" && name != "smooth")
            ctx.Error(element, "a road has no attribute " + std::string(name));
    }
    return road;
}

TrackPiece ReadPiece(const pugi::xml_node& element, ContentContext& ctx) {
    TrackPiece piece;
    piece.line = ctx.LineOf(element);
    piece.templateName = element.attribute("template").value();
    if (piece.templateName.empty())
        ctx.Error(element, "a piece needs a template");
    else if (!Content::Get().HasTemplate(piece.templateName))
        ctx.Error(element, "no template " + piece.templateName);
    piece.name = element.attribute("name").value();
    // 'at' places the piece exactly and clears onRoad. With 'x' alone the flag is left as it was,
    // and Read later looks for a road at that x.
    if (auto at = element.attribute("at")) {
        Vec2 p;
        // Writes two floats starting at p.x, so it relies on x and y lying side by side in Vec2.
        if (!ParseFloats(at.value(), &p.x, 2)) ctx.Error(element, "'at' is 'x y'");
        piece.x = p.x;
        piece.y = p.y;
        piece.onRoad = false;
        if (element.attribute("x")) ctx.Error(element, "a piece takes 'at' or 'x', not both");
    } else if (element.attribute("x")) {
        ParseFloat(element, "x", piece.x, ctx);
    } else {
        ctx.Error(element, "a piece needs 'x' (on the road) or 'at' (placed exactly)");
    }
    ParseFloat(element, "dy", piece.dy, ctx);
    ParseFloat(element, "z", piece.z, ctx);
    ParseFloat(element, "rotation", piece.rotation, ctx);
    // The pair is tried first, then the single number: '2 3' stays 2 by 3, '2' becomes 2 by 2.
    if (auto scale = element.attribute("scale")) {
        float s[2];
        if (ParseFloats(scale.value(), s, 2))
            piece.scale = {s[0], s[1]};
        else if (ParseFloats(scale.value(), s, 1))
            piece.scale = {s[0], s[0]};
        else
            ctx.Error(element, "'scale' is one number or 'x y'");
    }
    piece.terrain = element.attribute("terrain").as_int(0);
    if (piece.terrain != 0 && piece.terrain != 1) ctx.Error(element, "a piece's terrain is 0 or 1");
    piece.align = element.attribute("align").as_bool(false);
    // A new attribute must be added here as well as read above, or it is refused as unknown.
    static const std::set<std::string_view> known{"template", "name",     "at",    "x",       "dy",
                                                  "z",        "rotation", "scale", "terrain", "align"};
    for (auto& attribute : element.attributes())
        if (!known.count(attribute.name()))
            ctx.Error(element, "a piece has no attribute " + std::string(attribute.name()));
    return piece;
}

/// A strip is a row of the same piece: read as one piece, then repeated.
void ReadStrip(const pugi::xml_node& element, ContentContext& ctx, std::vector<TrackPiece>& out) {
    float from = 0, to = 0, every = 0, at = 0;
    bool placed = bool(element.attribute("at"));
    for (const char* needed : {"from", "to", "every"})
        if (!element.attribute(needed)) ctx.Error(element, std::string("a strip needs '") + needed + "'");
    ParseFloat(element, "from", from, ctx);
    ParseFloat(element, "to", to, ctx);
    ParseFloat(element, "every", every, ctx);
    ParseFloat(element, "at", at, ctx);
    // Returns here, unlike the errors above, because with a step of 0 or less the loop at the end
    // would never pass 'to'.
    if (every <= 0 || to < from) {
        ctx.Error(element, "a strip runs from 'from' up to 'to' in steps of 'every' > 0");
        return;
    }
    // Caps what one element can add, so a mistyped tiny 'every' is reported and does not flood the
    // track.
    if (int((to - from) / every) > 2000) {
        ctx.Error(element, "a strip of more than 2000 pieces");
        return;
    }
    TrackPiece piece;
    // All pieces of the strip share this line, which lets Read report a missing road once and not
    // per piece.
    piece.line = ctx.LineOf(element);
    piece.templateName = element.attribute("template").value();
    if (!Content::Get().HasTemplate(piece.templateName)) ctx.Error(element, "no template " + piece.templateName);
    // In a strip 'at' is a single height: its pieces all take that y and need no road. Without it
    // they are checked against the road like a piece with 'x'.
    piece.onRoad = !placed;
    piece.y = at;
    ParseFloat(element, "dy", piece.dy, ctx);
    ParseFloat(element, "z", piece.z, ctx);
    piece.terrain = element.attribute("terrain").as_int(0);
    static const std::set<std::string_view> known{"template", "from", "to", "every", "at", "dy", "z", "terrain"};
    for (auto& attribute : element.attributes())
        if (!known.count(attribute.name()))
            ctx.Error(element, "a strip has no attribute " + std::string(attribute.name()));
    // Both ends get a piece: 0 to 10 every 2.5 lays 0, 2.5, 5, 7.5 and 10. The small margin keeps
    // the last one when repeated float addition lands just past 'to'.
    for (float x = from; x <= to + 1e-3f; x += every) {
        piece.x = x;
        out.push_back(piece);
    }
}

struct Index {
    std::map<std::string, std::string> files; // name -> file relative to the content folder
    // Filled as Find is asked. It owns the tracks, so pointers from Find end when the index is
    // replaced.
    std::map<std::string, std::unique_ptr<TrackFile>> read;
    std::filesystem::path folder;
};

Index& TheIndex() {
    static Index index;
    auto& content = Content::Get();
    // A change of content folder drops the old list together with the tracks read from it. After
    // Reset the stored folder is empty, so the next call lists the files again.
    if (index.folder != content.Folder()) {
        index = Index{};
        index.folder = content.Folder();
        // With the error code, a tracks folder that cannot be opened gives an empty list and no
        // exception.
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(content.Folder() / tracksFolder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
                index.files[entry.path().stem().string()] =
                    std::string(tracksFolder) + "/" + entry.path().filename().string();
    }
    return index;
}

// The initialiser runs with the program's statics just to register the checker; the bool only
// gives it a place to run. The checker calls Read and not Find, so errors go to its caller's list
// and nothing is cached.
const bool registered = [] {
    Content::RegisterChecker([](std::vector<std::string>& errors) {
        for (auto& name : TrackFiles::Names()) {
            auto& index = TheIndex();
            TrackFile::Read(index.files[name], errors);
        }
    });
    return true;
}();

} // namespace

// Finds the segment over x on each road of this terrain and interpolates; where roads overlap, the
// highest wins. Points (0, 0) and (10, 5) give 2 at x = 4. The result is empty when no road spans
// x.
std::optional<float> TrackFile::SurfaceY(int terrain, float x) const {
    std::optional<float> best;
    for (auto& road : roads) {
        if (road.terrain != terrain || road.points.empty()) continue;
        if (x < road.points.front().x || x > road.points.back().x) continue;
        for (size_t i = 1; i < road.points.size(); ++i) {
            Vec2 a = road.points[i - 1], b = road.points[i];
            // Points run left to right, so the first segment whose right end reaches x is the one
            // that holds it.
            if (x > b.x) continue;
            float y = Lerp(a.y, b.y, (x - a.x) / (b.x - a.x));
            if (!best || y > *best) best = y;
            break;
        }
    }
    return best;
}

// Slope in degrees over one unit centred on x: heights 2 and 3 on the two sides give 45. If either
// side has no road, as close to a road's end, the angle is 0.
float TrackFile::SurfaceAngle(int terrain, float x) const {
    auto left = SurfaceY(terrain, x - 0.5f), right = SurfaceY(terrain, x + 0.5f);
    if (!left || !right) return 0;
    return std::atan2(*right - *left, 1.0f) * 57.29578f;
}

std::optional<TrackFile> TrackFile::Read(const std::string& relativeFile, std::vector<std::string>& errors) {
    auto path = Content::Get().Folder() / relativeFile;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ContentContext ctx(relativeFile, text.str());
    pugi::xml_document doc;
    TrackFile track;
    track.name = std::filesystem::path(relativeFile).stem().string();
    if (!in) {
        errors.push_back(relativeFile + ": cannot be read");
        return std::nullopt;
    }
    auto parsed = doc.load_string(text.str().c_str());
    if (!parsed) {
        ctx.ErrorAtLine(1, std::string("broken XML: ") + parsed.description());
    } else if (auto root = doc.child("Track"); !root) {
        ctx.ErrorAtLine(1, "a track file holds one <Track>");
    } else {
        for (auto& element : root.children()) {
            // Text between the elements is passed over without an error.
            if (element.type() != pugi::node_element) continue;
            std::string_view kind = element.name();
            if (kind == "Road")
                track.roads.push_back(ReadRoad(element, ctx));
            else if (kind == "Piece")
                track.pieces.push_back(ReadPiece(element, ctx));
            else if (kind == "Strip")
                ReadStrip(element, ctx, track.pieces);
            else
                ctx.Error(element, "a track holds <Road>, <Piece> and <Strip>, not <" + std::string(kind) + ">");
        }
        if (track.roads.empty()) ctx.Error(root, "a track needs a road");
        // Runs once the whole file is read, so a piece may stand before its road in the XML.
        int lastLine = -1;
        for (auto& piece : track.pieces)
            if (piece.onRoad && !track.SurfaceY(piece.terrain, piece.x) && piece.line != lastLine) {
                ctx.ErrorAtLine(piece.line, "no road " + std::to_string(piece.terrain) + " under x " +
                                                std::to_string(piece.x) + ": place it with 'at'");
                lastLine = piece.line; // one line per strip is enough
            }
    }
    for (auto& e : ctx.Errors()) errors.push_back(e);
    // One error anywhere refuses the whole track, so callers never get a partly read one.
    if (!ctx.Errors().empty()) return std::nullopt;
    return track;
}

// The index keeps ownership of the result. A failed read is logged but not remembered, so the next
// request reads the file and logs again.
const TrackFile* TrackFiles::Find(const std::string& name) {
    auto& index = TheIndex();
    if (auto it = index.read.find(name); it != index.read.end()) return it->second.get();
    auto file = index.files.find(name);
    if (file == index.files.end()) return nullptr;
    std::vector<std::string> errors;
    auto track = TrackFile::Read(file->second, errors);
    for (auto& e : errors) Log::Error("{}", e);
    if (!track) return nullptr;
    return (index.read[name] = std::make_unique<TrackFile>(std::move(*track))).get();
}

// Names come out sorted, as the map keeps them, and include files that may yet fail to read.
std::vector<std::string> TrackFiles::Names() {
    std::vector<std::string> names;
    for (auto& [name, file] : TheIndex().files) names.push_back(name);
    return names;
}

// Frees the tracks read so far, so pointers from Find must not be used afterwards.
void TrackFiles::Reset() {
    TheIndex() = Index{};
}

} // namespace gf

#include "race/track/TrackFile.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/PointList.h"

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

bool ParseFloat(const pugi::xml_node& element, const char* name, float& out, ContentContext& ctx) {
    auto attribute = element.attribute(name);
    if (!attribute) return true;
    if (!ParseFloats(attribute.value(), &out, 1)) {
        ctx.Error(element, std::string("'") + name + "' is not a number: " + attribute.value());
        return false;
    }
    return true;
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
    for (size_t i = 1; i < road.points.size(); ++i)
        if (!(road.points[i].x > road.points[i - 1].x)) {
            ctx.Error(element, "road points run left to right: x " + std::to_string(road.points[i].x) +
                                   " does not come after " + std::to_string(road.points[i - 1].x));
            break;
        }
    for (auto& attribute : element.attributes()) {
        std::string_view name = attribute.name();
        if (name != "terrain" && name != "look") ctx.Error(element, "a road has no attribute " + std::string(name));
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
    if (auto at = element.attribute("at")) {
        Vec2 p;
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
    static const std::set<std::string_view> known{"template", "name",     "at",    "x",       "dy",
                                                  "z",        "rotation", "scale", "terrain", "align"};
    for (auto& attribute : element.attributes())
        if (!known.count(attribute.name()))
            ctx.Error(element, "a piece has no attribute " + std::string(attribute.name()));
    return piece;
}

struct Index {
    std::map<std::string, std::string> files; // name -> file relative to the content folder
    std::map<std::string, std::unique_ptr<TrackFile>> read;
    std::filesystem::path folder;
};

Index& TheIndex() {
    static Index index;
    auto& content = Content::Get();
    if (index.folder != content.Folder()) {
        index = Index{};
        index.folder = content.Folder();
        std::error_code ec;
        for (auto& entry : std::filesystem::directory_iterator(content.Folder() / tracksFolder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".xml")
                index.files[entry.path().stem().string()] =
                    std::string(tracksFolder) + "/" + entry.path().filename().string();
    }
    return index;
}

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

std::optional<float> TrackFile::SurfaceY(int terrain, float x) const {
    std::optional<float> best;
    for (auto& road : roads) {
        if (road.terrain != terrain || road.points.empty()) continue;
        if (x < road.points.front().x || x > road.points.back().x) continue;
        for (size_t i = 1; i < road.points.size(); ++i) {
            Vec2 a = road.points[i - 1], b = road.points[i];
            if (x > b.x) continue;
            float y = Lerp(a.y, b.y, (x - a.x) / (b.x - a.x));
            if (!best || y > *best) best = y;
            break;
        }
    }
    return best;
}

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
            if (element.type() != pugi::node_element) continue;
            std::string_view kind = element.name();
            if (kind == "Road")
                track.roads.push_back(ReadRoad(element, ctx));
            else if (kind == "Piece")
                track.pieces.push_back(ReadPiece(element, ctx));
            else
                ctx.Error(element, "a track holds <Road> and <Piece>, not <" + std::string(kind) + ">");
        }
        if (track.roads.empty()) ctx.Error(root, "a track needs a road");
        for (auto& piece : track.pieces)
            if (piece.onRoad && !track.SurfaceY(piece.terrain, piece.x))
                ctx.ErrorAtLine(piece.line, "no road " + std::to_string(piece.terrain) + " under x " +
                                                std::to_string(piece.x) + ": place it with 'at'");
    }
    for (auto& e : ctx.Errors()) errors.push_back(e);
    if (!ctx.Errors().empty()) return std::nullopt;
    return track;
}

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

std::vector<std::string> TrackFiles::Names() {
    std::vector<std::string> names;
    for (auto& [name, file] : TheIndex().files) names.push_back(name);
    return names;
}

void TrackFiles::Reset() {
    TheIndex() = Index{};
}

} // namespace gf

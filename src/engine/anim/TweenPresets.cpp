#include "engine/anim/TweenPresets.h"

#include <map>

namespace gf {
namespace {
std::map<std::string, TweenSettings, std::less<>>& table() {
    static std::map<std::string, TweenSettings, std::less<>> t;
    return t;
}
} // namespace

void TweenPresets::Add(std::string name, TweenSettings settings) {
    table()[std::move(name)] = std::move(settings);
}

const TweenSettings* TweenPresets::Find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

void TweenPresets::Clear() {
    table().clear();
}

void TweenPresets::Read(pugi::xml_node presets, ContentContext& context) {
    for (auto e : presets.children()) {
        if (e.type() != pugi::node_element) continue;
        std::string name = e.attribute("name").value();
        if (std::string_view(e.name()) != "preset" || name.empty()) {
            context.Error(e, "a tween preset reads <preset name=\"...\" .../>");
            continue;
        }
        TweenSettings s;
        ContentReader reader(e, context, nullptr);
        s.VisitFields(reader);
        reader.Finish({"name"});
        if (!TweenProperties::Find(s.property)) context.Error(e, "no tween property '" + s.property + "'");
        Add(name, s);
    }
}

} // namespace gf

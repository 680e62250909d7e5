/*
 * Keeps named tween settings in one shared table, which theme elements fill and a tween's preset
 * field copies from.
 */
#include "engine/anim/TweenPresets.h"

#include "engine/content/Content.h"

#include <map>

namespace gf {
namespace {
// Function-local, so the table is built on first use, whatever order static initialisers run in.
std::map<std::string, TweenSettings, std::less<>>& table() {
    static std::map<std::string, TweenSettings, std::less<>> t;
    return t;
}
} // namespace

void TweenPresets::Add(std::string name, TweenSettings settings) {
    // A repeated name overwrites the settings in place, so pointers from Find stay valid and see
    // the new values.
    table()[std::move(name)] = std::move(settings);
}

const TweenSettings* TweenPresets::Find(std::string_view name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

void TweenPresets::Clear() {
    // Pointers obtained from Find dangle after this.
    table().clear();
}

void TweenPresets::Read(pugi::xml_node e, ContentContext& context) {
    std::string name = e.attribute("name").value();
    if (name.empty()) return context.Error(e, "a tween preset needs a name");
    TweenSettings s;
    ContentReader reader(e, context, nullptr);
    s.VisitFields(reader);
    reader.Finish({"name"});
    Add(name, s);
}

static const bool readsTheme = (Content::RegisterThemeElement("TweenPreset", TweenPresets::Read), true);

} // namespace gf

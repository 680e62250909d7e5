#pragma once
// Named tween settings that content uses as <Tween id="ConnectionLost" preset="rise" delay="0.1"/>.
// The theme fills them; attributes written beside a preset override its values.

#include "engine/anim/Tweener.h"

#include <string>

namespace gf {

class TweenPresets {
public:
    static void Add(std::string name, TweenSettings settings);
    /// Null when the theme has no such preset.
    static const TweenSettings* Find(std::string_view name);
    static void Clear();
    /// Reads one theme element: <TweenPreset name="rise" property="offset" from="0 -40" ease="OutBack"/>.
    /// The theme loader calls it for every <TweenPreset>.
    static void Read(pugi::xml_node preset, ContentContext& context);
};

/// A Tween's preset field: naming one copies its settings into the tween being read.
struct TweenPresetName {
    std::string name;
    TweenSettings* into = nullptr;
};

template <>
struct FieldTraits<TweenPresetName> {
    static bool Parse(std::string_view t, TweenPresetName& out, const FieldParse& p) {
        out.name = std::string(t);
        if (t.empty()) return true;
        const TweenSettings* s = TweenPresets::Find(t);
        if (!s) {
            p.Error("the theme has no tween preset '" + out.name + "'");
            return true;
        }
        if (out.into) *out.into = *s;
        return true;
    }
};

} // namespace gf

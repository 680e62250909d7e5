#pragma once
// Lists of points written in one attribute, "x y; x y; ...", the way outlines and curves are authored:
//
//   <ChainCollider points="40 0; 12 -1.5; 0 0; -40 0"/>
//
// The long form, one <item value="x y"/> per point, works as for any list.

#include "engine/base/Math.h"
#include "engine/content/ContentReader.h"

#include <vector>

namespace gf {

template <>
struct FieldTraits<std::vector<Vec2>> {
    static bool Parse(std::string_view text, std::vector<Vec2>& out, const FieldParse&) {
        std::vector<Vec2> points;
        while (!text.empty()) {
            auto cut = text.find(';');
            std::string_view item = text.substr(0, cut);
            text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
            while (!item.empty() && (item.front() == ' ' || item.front() == '\n' || item.front() == '\t'))
                item.remove_prefix(1);
            while (!item.empty() && (item.back() == ' ' || item.back() == '\n' || item.back() == '\t'))
                item.remove_suffix(1);
            if (item.empty()) continue;
            Vec2 p;
            if (!ParseFloats(item, &p.x, 2)) return false;
            points.push_back(p);
        }
        out = std::move(points);
        return true;
    }
};

} // namespace gf

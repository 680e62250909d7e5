#pragma once
// The 32 physics layers: names from content and the live collision matrix. A change to the matrix takes
// effect on the next physics step, also for bodies that already touch.

#include <cstdint>
#include <initializer_list>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace gf {

/// A set of layers, one bit each; queries take one.
using LayerMask = uint32_t;
constexpr LayerMask allLayers = 0xffffffffu;

class Layers {
public:
    static constexpr int count = 32;

    /// The layer of a name; -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty when it has none or is outside 0..31.
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
    /// The mask of the named layers; unknown names are logged and left out.
    static LayerMask Mask(std::initializer_list<std::string_view> names);

    static bool Collides(int a, int b);
    /// Changes both (a, b) and (b, a).
    static void SetCollision(int a, int b, bool collide);

    /// Reads <layer index="8" name="Car0"/> and <ignore a="Car0" b="Car1"/> elements. False on broken content
    /// (the errors are logged).
    static bool Read(pugi::xml_node root, std::string_view file);

    /// Back to "Default" on layer 0 and everything colliding.
    static void Reset();
    /// Grows on every matrix change, so the physics knows to filter contacts again.
    static uint64_t Version();
};

} // namespace gf

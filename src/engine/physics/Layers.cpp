/*
 * Keeps one process-wide table of layer names and a symmetric collision matrix, filled by direct
 * calls or from XML. Matrix changes raise a version number, which the physics step compares with
 * the last one it saw to decide whether to refilter fixtures. Renaming a layer leaves that number
 * alone.
 */
#include "engine/physics/Layers.h"

#include "engine/base/Log.h"
#include "engine/content/Content.h"

#include <array>

namespace gf {
namespace {

struct LayerTable {
    std::array<std::string, Layers::count> names;
    std::array<LayerMask, Layers::count> matrix;
    // The constructor's Reset raises this to 2, so a physics system that starts from 0 refilters
    // on its first step.
    uint64_t version = 1;
    LayerTable() { Reset(); }
    void Reset() {
        for (auto& n : names) n.clear();
        names[0] = "Default";
        matrix.fill(allLayers);
        ++version;
    }
};

// Built on first use, so static initialisers elsewhere can reach it in whatever order they run.
LayerTable& table() {
    static LayerTable t;
    return t;
}

bool valid(int layer) {
    return layer >= 0 && layer < Layers::count;
}

// Content names layers in a node's `layer` attribute.
const bool hooked = [] {
    Content::SetLayerResolver([](std::string_view name) { return Layers::NameToLayer(name); });
    return true;
}();

} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings; without this check an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (table().names[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    return valid(layer) ? table().names[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (!valid(layer)) {
        Log::Error("there is no physics layer {}; layers run from 0 to 31", layer);
        return;
    }
    table().names[layer] = std::move(name);
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        if (layer < 0)
            Log::Error("there is no physics layer named '{}'", n);
        else
            mask |= 1u << layer;
    }
    return mask;
}

bool Layers::Collides(int a, int b) {
    if (!valid(a) || !valid(b)) return false;
    return (table().matrix[a] >> b) & 1u;
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) {
        Log::Error("there is no physics layer pair ({}, {}); layers run from 0 to 31", a, b);
        return;
    }
    // Row a, bit b holds the pair, mirrored in row b, bit a: ignoring (8, 9) clears bit 9 of row 8
    // and bit 8 of row 9.
    auto& m = table().matrix;
    if (collide) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    ++table().version;
}

// A broken element is logged and skipped while the rest still apply, so false can leave the table
// partly updated. Layers are read before ignores because ignores are resolved by name. Repeating a
// name on its own index is accepted, so the same content can be read twice.
bool Layers::Read(pugi::xml_node root, std::string_view file) {
    bool ok = true;
    auto fail = [&](pugi::xml_node at, const std::string& message) {
        Log::Error("{} (element <{}>): {}", file, at.name(), message);
        ok = false;
    };
    for (auto e : root.children("layer")) {
        int index = e.attribute("index").as_int(-1);
        std::string name = e.attribute("name").as_string();
        if (!valid(index))
            fail(e, "a layer needs an index from 0 to 31");
        else if (name.empty())
            fail(e, "a layer needs a name");
        else if (int other = NameToLayer(name); other >= 0 && other != index)
            fail(e, "the name '" + name + "' already belongs to layer " + std::to_string(other));
        else
            table().names[index] = name;
    }
    for (auto e : root.children("ignore")) {
        int a = NameToLayer(e.attribute("a").as_string());
        int b = NameToLayer(e.attribute("b").as_string());
        if (a < 0 || b < 0)
            fail(e, "an ignore names two layers listed above it, as a=\"...\" b=\"...\"");
        else
            SetCollision(a, b, false);
    }
    return ok;
}

void Layers::Reset() {
    table().Reset();
}

uint64_t Layers::Version() {
    return table().version;
}

} // namespace gf

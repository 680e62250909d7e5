/*
 * Turns property names in content into adapters that read and write a node. One table holds a
 * single adapter per name, shared by every tween using it, so adapters keep no state and look up
 * the node's component on each access. Where a property can be served by several components, a
 * tween target on the node is tried before the engine's own graphics, labels and renderers.
 * Callers ask Missing once before use, since Read and Write then take the component for granted.
 */
#include "engine/anim/TweenProperty.h"

#include "engine/anim/TweenTargets.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <map>

namespace gf {

// Parses the text without knowing which property it is for. The raw text is kept whatever else
// matches, so a text tween to "100" still gets its characters. Text that is neither a colour nor
// numbers leaves count at 0, which Complete treats as nothing given.
TweenValue TweenValue::Of(std::string text) {
    TweenValue v;
    v.set = true;
    Color c;
    if (!text.empty() && text[0] == '#' && Color::Parse(text, c)) {
        v.numbers = {c.r, c.g, c.b, c.a};
        v.count = 4;
    } else {
        // The highest count that parses wins: "0 -40" ends with count 2, and z and w stay zero.
        for (int n = 4; n >= 1; --n) {
            float f[4] = {};
            if (ParseFloats(text, f, n)) {
                v.numbers = {f[0], f[1], f[2], f[3]};
                v.count = n;
                break;
            }
        }
    }
    v.text = std::move(text);
    return v;
}

// Overwrites only the leading components that were given: "0 -40" over a current (5, 6, 7, 0)
// gives (0, -40, 7, 0). With count 0 the current value comes back unchanged.
glm::vec4 TweenProperty::Complete(const TweenValue& value, glm::vec4 current) const {
    glm::vec4 out = current;
    for (int i = 0; i < value.count; ++i) out[i] = value.numbers[i];
    return out;
}

namespace {

template <class Target>
std::string Needs(const Node& node, const char* what) {
    return node.Get<Target>() ? std::string() : std::string("the node has no ") + what;
}

// Needs no Missing check, since every node has a local position; the same holds for offset, scale
// and rotation.
struct Position : TweenProperty {
    glm::vec4 Read(Node& n) const override { return {n.localPosition, 0}; }
    void Write(Node& n, glm::vec4 v) const override { n.localPosition = Vec3(v); }
};

// Relative, so a tween's values are distances from where the node rests: from "0 -40" on a node at
// (10, 100) starts at (10, 60) and, with no end value given, finishes at (10, 100). The adapter
// itself reads and writes absolute positions; OffsetWriter does the adding.
struct Offset : TweenProperty {
    bool Relative() const override { return true; }
    glm::vec4 Read(Node& n) const override {
        if (auto* t = n.Get<OffsetTweenTarget>()) return {t->TweenOffset(), 0, 0};
        return {n.localPosition.x, n.localPosition.y, 0, 0};
    }
    void Write(Node& n, glm::vec4 v) const override {
        if (auto* t = n.Get<OffsetTweenTarget>()) return t->SetTweenOffset({v.x, v.y});
        // Only x and y are written, so the node keeps its depth.
        n.localPosition.x = v.x;
        n.localPosition.y = v.y;
    }
};

struct Scale : TweenProperty {
    glm::vec4 Read(Node& n) const override { return {n.localScale, 0}; }
    void Write(Node& n, glm::vec4 v) const override { n.localScale = Vec3(v); }
    // One number scales x and y alike, the way "pop" grows a button.
    glm::vec4 Complete(const TweenValue& value, glm::vec4 current) const override {
        // z keeps its current value: "1.2" on a scale of (1, 1, 1) gives (1.2, 1.2, 1). Two or
        // more numbers fill the components in order instead.
        if (value.count == 1) return {value.numbers.x, value.numbers.x, current.z, 0};
        return TweenProperty::Complete(value, current);
    }
};

struct Rotation : TweenProperty {
    glm::vec4 Read(Node& n) const override { return {n.localRotation, 0, 0, 0}; }
    void Write(Node& n, glm::vec4 v) const override { n.localRotation = v.x; }
};

// The colour of whatever shows on the node: a component that offers one, an interface graphic, a label or a
// world renderer.
struct ColorAccess {
    // At most one of the two pointers is set. With neither, Get and Set would dereference null, so
    // test the object first.
    ColorTweenTarget* target = nullptr;
    Color* field = nullptr;
    explicit operator bool() const { return target || field; }
    Color Get() const { return target ? target->TweenColor() : *field; }
    // The cast to void gives both branches of the conditional the same type.
    void Set(Color c) const { target ? target->SetTweenColor(c) : void(*field = c); }
};

// The order decides which colour moves when a node has several such components: the first match is
// taken and the rest stay as they are.
ColorAccess ColorOf(const Node& n) {
    if (auto* t = n.Get<ColorTweenTarget>()) return {t, nullptr};
    if (auto* g = n.Get<Graphic>()) return {nullptr, &g->color};
    if (auto* l = n.Get<Label>()) return {nullptr, &l->color};
    if (auto* r = n.Get<Renderer>()) return {nullptr, &r->color};
    return {};
}

// A group's alpha: a component that offers one, else an interface group.
struct AlphaAccess {
    AlphaTweenTarget* target = nullptr;
    float* field = nullptr;
    explicit operator bool() const { return target || field; }
    float Get() const { return target ? target->TweenAlpha() : *field; }
    void Set(float a) const { target ? target->SetTweenAlpha(a) : void(*field = a); }
};

// An empty result is normal here: the alpha property then falls back to the node's colour.
AlphaAccess AlphaOf(const Node& n) {
    if (auto* t = n.Get<AlphaTweenTarget>()) return {t, nullptr};
    if (auto* g = n.Get<CanvasGroup>()) return {nullptr, &g->alpha};
    return {};
}

struct Tint : TweenProperty {
    std::string Missing(const Node& n) const override { return ColorOf(n) ? "" : "the node has no colour to tween"; }
    glm::vec4 Read(Node& n) const override {
        Color c = ColorOf(n).Get();
        return {c.r, c.g, c.b, c.a};
    }
    void Write(Node& n, glm::vec4 v) const override { ColorOf(n).Set({v.x, v.y, v.z, v.w}); }
};

// Fades a whole group when the node has one, otherwise only the alpha of its colour. Read and
// Write choose in the same order, so a tween starts from the value it goes on to change.
struct Alpha : TweenProperty {
    std::string Missing(const Node& n) const override {
        if (AlphaOf(n) || ColorOf(n)) return {};
        return "the node has no group or colour whose alpha to tween";
    }
    glm::vec4 Read(Node& n) const override {
        if (auto g = AlphaOf(n)) return {g.Get(), 0, 0, 0};
        return {ColorOf(n).Get().a, 0, 0, 0};
    }
    void Write(Node& n, glm::vec4 v) const override {
        if (auto g = AlphaOf(n)) return g.Set(v.x);
        auto c = ColorOf(n);
        // Reads the colour back first so that red, green and blue survive, including changes a
        // colour tween made in the meantime.
        c.Set(c.Get().WithAlpha(v.x));
    }
};

struct Fill : TweenProperty {
    // Null when the node has no image. Read and Write dereference the result unchecked once no
    // fill target is found, relying on Missing having passed.
    static float* Field(const Node& n) {
        auto* image = n.Get<Image>();
        return image ? &image->fillAmount : nullptr;
    }
    std::string Missing(const Node& n) const override {
        return n.Get<FillTweenTarget>() || Field(n) ? "" : "the node has no filled image";
    }
    glm::vec4 Read(Node& n) const override {
        if (auto* t = n.Get<FillTweenTarget>()) return {t->TweenFill(), 0, 0, 0};
        return {*Field(n), 0, 0, 0};
    }
    void Write(Node& n, glm::vec4 v) const override {
        if (auto* t = n.Get<FillTweenTarget>()) return t->SetTweenFill(v.x);
        *Field(n) = v.x;
    }
};

// Works through ReadText and WriteText. The numeric pair is pure virtual in the base, so it is
// stubbed out here; Tweener asks IsText and never reaches the stubs.
struct Text : TweenProperty {
    std::string Missing(const Node& n) const override {
        return n.Get<TextTweenTarget>() || n.Get<Label>() ? "" : "the node has no text to type";
    }
    bool IsText() const override { return true; }
    glm::vec4 Read(Node&) const override { return {}; }
    void Write(Node&, glm::vec4) const override {}
    std::string ReadText(Node& n) const override {
        if (auto* t = n.Get<TextTweenTarget>()) return t->TweenText();
        return n.Get<Label>()->text;
    }
    void WriteText(Node& n, const std::string& t) const override {
        if (auto* target = n.Get<TextTweenTarget>()) return target->SetTweenText(t);
        // Goes through the label's setter, whereas colours are assigned straight to their field.
        n.Get<Label>()->SetText(t);
    }
};

// The built-in adapters are put in on first use, so a module that adds its own during static
// initialisation still finds a complete table.
std::map<std::string, std::unique_ptr<TweenProperty>, std::less<>>& table() {
    static auto t = [] {
        std::map<std::string, std::unique_ptr<TweenProperty>, std::less<>> m;
        m["position"] = std::make_unique<Position>();
        m["offset"] = std::make_unique<Offset>();
        m["scale"] = std::make_unique<Scale>();
        m["rotation"] = std::make_unique<Rotation>();
        m["color"] = std::make_unique<Tint>();
        m["alpha"] = std::make_unique<Alpha>();
        m["fill"] = std::make_unique<Fill>();
        m["text"] = std::make_unique<Text>();
        return m;
    }();
    return t;
}

} // namespace

// Adding under a name already in the table destroys the adapter there. Tweens hold plain pointers
// to their adapter, so replace one only before any tween uses it.
void TweenProperties::Add(std::string name, std::unique_ptr<TweenProperty> property) {
    table()[std::move(name)] = std::move(property);
}

std::string TweenProperties::Names() {
    std::string out;
    for (auto& [name, property] : table()) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// The pointer belongs to the table and stays valid while the entry is not replaced, because map
// entries do not move when others are added.
const TweenProperty* TweenProperties::Find(std::string_view name) {
    auto& t = table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second.get();
}

} // namespace gf

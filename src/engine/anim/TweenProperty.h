#pragma once
// A property that tweens and clips animate: a small adapter that reads and writes up to four numbers (or a
// text) on a node. Built in: position, offset, scale, rotation, color, alpha, fill, text. Other modules add
// their own with TweenProperties::Add.

#include "engine/content/ContentReader.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace gf {

/// A value as content writes it: up to four numbers ("0 -40"), a colour ("#ffcc00"), or a text.
struct TweenValue {
    glm::vec4 numbers{0, 0, 0, 0};
    int count = 0; // how many numbers were given
    std::string text;
    bool set = false;

    static TweenValue Of(std::string text);
    static TweenValue Of(float x) { return {{x, 0, 0, 0}, 1, {}, true}; }
    static TweenValue Of(Vec2 v) { return {{v.x, v.y, 0, 0}, 2, {}, true}; }
};

template <>
struct FieldTraits<TweenValue> {
    static bool Parse(std::string_view t, TweenValue& out, const FieldParse&) {
        out = TweenValue::Of(std::string(t));
        return true;
    }
};

class TweenProperty {
public:
    virtual ~TweenProperty() = default;
    /// Why the node cannot take this property, or empty when it can.
    virtual std::string Missing(const Node& node) const { return {}; }
    virtual bool IsText() const { return false; }
    /// Values are added to the value the node had when the tween started up.
    virtual bool Relative() const { return false; }
    virtual glm::vec4 Read(Node& node) const = 0;
    virtual void Write(Node& node, glm::vec4 value) const = 0;
    virtual std::string ReadText(Node&) const { return {}; }
    virtual void WriteText(Node&, const std::string&) const {}
    /// The full value from what content gave; components it left out keep the current ones.
    virtual glm::vec4 Complete(const TweenValue& value, glm::vec4 current) const;
};

/// Writes a relative property as offsets from its rest value. When something else moves it (a layout pass
/// placing an interface node), where it was put becomes the new rest.
struct OffsetWriter {
    glm::vec4 rest{0}, written{0};
    bool wrote = false;
    void Write(const TweenProperty& property, Node& node, glm::vec4 offset) {
        glm::vec4 current = property.Read(node);
        if (!wrote || current != written) rest = current;
        written = rest + offset;
        wrote = true;
        property.Write(node, written);
    }
};

class TweenProperties {
public:
    static void Add(std::string name, std::unique_ptr<TweenProperty> property);
    /// Null when no property has the name.
    static const TweenProperty* Find(std::string_view name);
    /// The names, sorted, for messages.
    static std::string Names();
};

/// A property's name in content; an unknown one is an error at its line.
struct TweenPropertyName : std::string {
    using std::string::string;
    TweenPropertyName(std::string s) : std::string(std::move(s)) {}
};

template <>
struct FieldTraits<TweenPropertyName> {
    static bool Parse(std::string_view t, TweenPropertyName& out, const FieldParse& where) {
        out = TweenPropertyName(std::string(t));
        if (!TweenProperties::Find(t))
            where.Error("no tween property '" + out + "' (the properties are " + TweenProperties::Names() + ")");
        return true;
    }
};

} // namespace gf

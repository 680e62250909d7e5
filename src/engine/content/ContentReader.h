#pragma once
// Reads FIELDS from an XML element: scalars from attributes, records and lists from child elements.
//
//   <SoundtrackManager loopAudioSource="Loop" bpm="120">
//     <musics><item introClip="music/desert-intro" loopClip="music/desert-loop" bpm="96"/></musics>
//   </SoundtrackManager>
//
// Lists of scalars may also be one attribute, items separated by ';'. A value "@name" is taken from the theme.
// References are paths from the node the behaviour sits on: "Child/Grand", "../Sibling", "/Root/Child", ".".
// Every attribute or child element that no field reads is an error with file and line.

#include "engine/base/Math.h"
#include "engine/content/Fields.h"
#include "engine/scene/Node.h"

#include <charconv>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace gf {

/// One content file being loaded.
class ContentContext {
public:
    explicit ContentContext(std::string file, std::string text = {});

    const std::string& File() const { return file; }
    /// The 1-based line of a node of this file's document.
    int LineOf(const pugi::xml_node& at) const;
    /// Reports an error at a place of the file; the loader raises the first one, the content check lists all.
    void Error(const pugi::xml_node& at, const std::string& message);
    void ErrorAtLine(int line, const std::string& message);
    const std::vector<std::string>& Errors() const { return errors; }

    /// Runs once the whole tree is built, before it activates (references may point forwards).
    void Defer(std::function<void()> step);
    void RunDeferred();
    /// The deferred steps of several files, in the order they were deferred whichever file holds them: a
    /// template built on another sets its references after its base's, and so wins, as it does for values.
    static void RunDeferred(const std::vector<ContentContext*>& files);

    /// Theme lookup for "@name" values; empty when unknown.
    std::function<std::string(std::string_view)> themeValue;

private:
    std::string file;
    std::vector<int> lineStarts;
    std::vector<std::string> errors;
    struct Deferred {
        uint64_t order;
        std::function<void()> step;
    };
    std::vector<Deferred> deferred;
};

/// Where a value is being parsed, for errors and references.
struct FieldParse {
    ContentContext& context;
    pugi::xml_node at;
    Node* node = nullptr; // the node whose behaviour is read
    void Error(const std::string& message) const { context.Error(at, message); }
};

/// How a type reads from text. Specialise it beside an asset type (sprites, clips, fonts).
template <class T, class Enable = void>
struct FieldTraits {
    static constexpr bool known = false;
};

template <>
struct FieldTraits<bool> {
    static bool Parse(std::string_view t, bool& out, const FieldParse&) {
        if (t == "true" || t == "1")
            out = true;
        else if (t == "false" || t == "0")
            out = false;
        else
            return false;
        return true;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Parse(std::string_view t, T& out, const FieldParse&) {
        auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        return r.ec == std::errc() && r.ptr == t.data() + t.size();
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Parse(std::string_view t, T& out, const FieldParse&) {
        auto r = std::from_chars(t.data(), t.data() + t.size(), out); // locale-free
        return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(out);
    }
};

template <>
struct FieldTraits<std::string> {
    static bool Parse(std::string_view t, std::string& out, const FieldParse&) {
        out = std::string(t);
        return true;
    }
};

bool ParseFloats(std::string_view text, float* out, int count);

template <>
struct FieldTraits<Vec2> {
    static bool Parse(std::string_view t, Vec2& out, const FieldParse&) { return ParseFloats(t, &out.x, 2); }
};
template <>
struct FieldTraits<Vec3> {
    static bool Parse(std::string_view t, Vec3& out, const FieldParse&) {
        Vec3 v{0, 0, 0};
        if (ParseFloats(t, &v.x, 3) || ParseFloats(t, &v.x, 2)) {
            out = v;
            return true;
        }
        return false;
    }
};
template <>
struct FieldTraits<Color> {
    static bool Parse(std::string_view t, Color& out, const FieldParse&) { return Color::Parse(t, out); }
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Parse(std::string_view t, E& out, const FieldParse& p) {
        if constexpr (NamedEnum<E>) {
            int i = 0;
            for (const char* n : EnumNames<E>::names) {
                if (t == n) {
                    out = E(i);
                    return true;
                }
                ++i;
            }
        }
        std::underlying_type_t<E> v{};
        if (!FieldTraits<std::underlying_type_t<E>>::Parse(t, v, p)) return false;
        out = E(v);
        return true;
    }
};

/// The node a reference path names, from the node `from`; null when absent.
Node* ResolvePath(Node* from, std::string_view path);

template <class T>
struct FieldTraits<Ref<T>> {
    static bool Parse(std::string_view t, Ref<T>& out, const FieldParse& p) {
        if (t.empty() || t == "none") {
            out = nullptr;
            return true;
        }
        std::string path(t);
        Ref<T>* field = &out;
        FieldParse where = p;
        p.context.Defer([field, path, where] {
            Node* target = ResolvePath(where.node, path);
            if (!target) return where.Error("no node at '" + path + "' from " + where.node->name);
            if constexpr (std::is_same_v<T, Node>) {
                *field = Ref<Node>(target);
            } else {
                T* component = target->Get<T>();
                if (!component) return where.Error("the node at '" + path + "' has no " + ReadableTypeName(typeid(T)));
                *field = Ref<T>(component);
            }
        });
        return true;
    }
};

template <class T>
concept SharedRecord = requires {
    typename T::element_type;
} && std::is_same_v<T, std::shared_ptr<typename T::element_type>> && Described<typename T::element_type>;

class ContentReader {
public:
    ContentReader(pugi::xml_node element, ContentContext& context, Node* node)
        : element(element), context(context), node(node) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if (auto attr = element.attribute(name)) {
            used.insert(name);
            ReadText(Resolve(attr.value()), field, element, name);
        } else if (auto child = element.child(name)) {
            usedChildren.insert(name);
            ReadElement(child, field);
        }
    }

    /// Reports what no field took. Names in `alsoKnown` are read elsewhere.
    void Finish(const std::set<std::string, std::less<>>& alsoKnown = {});

private:
    std::string Resolve(std::string_view text) const;

    template <class T>
    void ReadText(const std::string& text, T& field, pugi::xml_node at, const char* name) {
        FieldParse p{context, at, node};
        if constexpr (requires { FieldTraits<T>::known; }) {
            if constexpr (requires {
                              typename T::value_type;
                              field.emplace_back();
                          } && !std::is_same_v<T, std::string>) {
                ReadList(text, field, p, name);
            } else {
                context.Error(at, std::string("the field '") + name + "' cannot be written as text");
            }
        } else {
            if (!FieldTraits<T>::Parse(text, field, p))
                context.Error(at, std::string("'") + text + "' is no valid value for '" + name + "'");
        }
    }

    template <class L>
    void ReadList(const std::string& text, L& list, const FieldParse& p, const char* name) {
        using Item = typename L::value_type;
        list.clear();
        // References point into the list until the tree is built: it must not move while it fills.
        if constexpr (requires { list.reserve(std::size_t(0)); })
            list.reserve(std::size_t(std::count(text.begin(), text.end(), ';')) + 1);
        std::string_view rest = text;
        while (!rest.empty()) {
            auto cut = rest.find(';');
            std::string item = Resolve(Trim(rest.substr(0, cut)));
            rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
            if (item.empty()) continue;
            list.emplace_back();
            if constexpr (requires { FieldTraits<Item>::known; })
                p.Error(std::string("the list '") + name + "' needs <item> elements");
            else if (!FieldTraits<Item>::Parse(item, list.back(), p))
                p.Error("'" + item + "' is no valid item of '" + name + "'");
        }
    }

    template <class T>
    void ReadElement(pugi::xml_node child, T& field) {
        if constexpr (SharedRecord<T>) {
            // An aliased record: authored content gives it its own copy.
            if (!field) field = std::make_shared<typename T::element_type>();
            ReadElement(child, *field);
        } else if constexpr (Described<T>) {
            ContentReader inner(child, context, node);
            field.VisitFields(inner);
            inner.Finish();
        } else if constexpr (requires {
                                 typename T::value_type;
                                 field.emplace_back();
                             } && !std::is_same_v<T, std::string>) {
            field.clear();
            // References resolve later through pointers to the items: the list must not move them.
            if constexpr (requires { field.reserve(std::size_t(0)); }) {
                std::size_t count = 0;
                for (auto item : child.children())
                    if (item.type() == pugi::node_element) ++count;
                field.reserve(count);
            }
            for (auto item : child.children()) {
                if (item.type() != pugi::node_element) continue;
                if (std::string_view(item.name()) != "item") {
                    context.Error(item, std::string("a list holds <item> elements, not <") + item.name() + ">");
                    continue;
                }
                field.emplace_back();
                ReadItem(item, field.back());
            }
        } else {
            ReadText(Resolve(child.text().get()), field, child, child.name());
        }
    }

    template <class T>
    void ReadItem(pugi::xml_node item, T& value) {
        if constexpr (SharedRecord<T>) {
            if (!value) value = std::make_shared<typename T::element_type>();
            ReadItem(item, *value);
        } else if constexpr (Described<T>) {
            ContentReader inner(item, context, node);
            value.VisitFields(inner);
            inner.Finish();
        } else if (auto v = item.attribute("value")) {
            ReadText(Resolve(v.value()), value, item, "value");
        } else {
            ReadText(Resolve(item.text().get()), value, item, "item");
        }
    }

    static std::string_view Trim(std::string_view s);

    pugi::xml_node element;
    ContentContext& context;
    Node* node;
    std::set<std::string, std::less<>> used, usedChildren;
};

} // namespace gf

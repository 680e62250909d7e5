/*
 * Builds node trees from XML files. Open indexes the templates and scenes and reads the theme;
 * after that, scenes and templates are built by one recursion in which BuildNode, ApplyNodeElement
 * and InstantiateInto call each other. Each file is parsed once and cached with a context that
 * gathers its errors. A build notes the contexts it touches, runs their deferred work when the
 * tree is complete, and only then throws the first error found. CheckAll switches the throwing off
 * to gather the errors of all scenes and templates in one pass.
 */
#include "engine/content/Content.h"

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/content/Registry.h"

#include <fstream>
#include <set>
#include <sstream>

namespace gf {
namespace {

constexpr int maxDepth = 32; // templates that include themselves stop here

// What other modules plug in. It lives outside Content, so Open, which clears the loaded content,
// leaves the registrations in place. Registering a name again replaces the earlier hook, while
// checkers add up.
struct Hooks {
    std::map<std::string, Content::NodeAttribute, std::less<>> attributes;
    std::map<std::string, Content::ThemeElement, std::less<>> themeElements;
    std::function<int(std::string_view)> layers;
    std::vector<Content::Checker> checkers;
};
Hooks& hooks() {
    // Made on first use, so a registration that runs during static initialisation already finds
    // it.
    static Hooks h;
    return h;
}

const std::set<std::string, std::less<>> nodeAttributes = {"name",     "tag",   "layer", "active",  "at",
                                                           "rotation", "scale", "style", "template"};

// A file that cannot be opened gives the same empty string as an empty one; Load reports both as
// one error. Binary mode keeps the bytes as they are on disk.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

Content& Content::Get() {
    static Content c;
    return c;
}

void Content::RegisterNodeAttribute(std::string name, NodeAttribute apply) {
    hooks().attributes[std::move(name)] = std::move(apply);
}
void Content::RegisterThemeElement(std::string tag, ThemeElement read) {
    hooks().themeElements[std::move(tag)] = std::move(read);
}
void Content::SetLayerResolver(std::function<int(std::string_view)> resolve) {
    hooks().layers = std::move(resolve);
}
void Content::RegisterChecker(Checker check) {
    hooks().checkers.push_back(std::move(check));
}

// Returns the cached document or parses the file now. A failed read is cached as well, with its
// error in the context, so a later build from it meets the same error until Open clears the cache.
// Callers hold the returned reference while further files load, so the container must not move its
// entries.
Content::Document& Content::Load(const std::string& relative) {
    if (auto it = documents.find(relative); it != documents.end()) return it->second;
    Document d;
    d.file = relative;
    d.text = readFile(folder / relative);
    d.xml = std::make_shared<pugi::xml_document>();
    d.context = std::make_shared<ContentContext>(relative, d.text);
    d.context->themeValue = [this](std::string_view name) { return ThemeValue(name); };
    if (d.text.empty()) {
        d.context->ErrorAtLine(1, "the file is missing or empty");
    } else if (auto r = d.xml->load_buffer(d.text.data(), d.text.size()); !r) {
        int line = 1;
        for (long i = 0; i < long(r.offset) && i < long(d.text.size()); ++i)
            if (d.text[std::size_t(i)] == '\n') ++line;
        d.context->ErrorAtLine(line, r.description());
    }
    return documents.emplace(relative, std::move(d)).first->second;
}

// Throws only the first error of the context. While CheckAll collects, it does nothing and the
// errors stay in their contexts.
void Content::Raise(ContentContext& ctx) {
    if (collecting || ctx.Errors().empty()) return;
    throw ContentError(ctx.Errors().front());
}

// Starts afresh on a folder. The styles are handles into the parsed theme documents, so they have
// to be dropped together with the document cache.
void Content::Open(std::filesystem::path contentFolder) {
    folder = std::move(contentFolder);
    documents.clear();
    sceneNames.clear();
    sceneFiles.clear();
    templates.clear();
    themeValues.clear();
    styles.clear();

    // Templates are found through this index: a name never becomes a path by itself.
    std::filesystem::path templateRoot = folder / "templates";
    if (std::filesystem::is_directory(templateRoot))
        for (auto& entry : std::filesystem::recursive_directory_iterator(templateRoot)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
            // The key is the path below templates, without extension and with forward slashes:
            // templates/ui/Button.xml is found as "ui/Button".
            auto rel = std::filesystem::relative(entry.path(), templateRoot).replace_extension("");
            templates[rel.generic_string()] = "templates/" + rel.generic_string() + ".xml";
        }

    Document& list = Load("scenes/scenes.xml");
    for (auto s : list.xml->child("Scenes").children("Scene")) {
        std::string name = s.attribute("name").value();
        std::string file = s.attribute("file").value();
        if (name.empty() || file.empty() || file.find("..") != std::string::npos || file.front() == '/') {
            list.context->Error(s, "a scene needs a name and a file inside content/scenes");
            continue;
        }
        sceneNames.push_back(name);
        sceneFiles[name] = "scenes/" + file;
    }
    Raise(*list.context);
    ReadTheme("theme.xml");
    open = true;
}

// Reads entries in document order, and a later entry replaces an earlier one of the same name. An
// Include is read at the spot where it stands, so entries after it override what it brought in.
// Its path starts at the content folder, not at the including file.
void Content::ReadTheme(const std::string& relative) {
    Document& d = Load(relative);
    ContentContext& ctx = *d.context;
    for (auto e : d.xml->child("Theme").children()) {
        if (e.type() != pugi::node_element) continue;
        std::string_view tag = e.name();
        std::string name = e.attribute("name").value();
        if (tag == "Color" || tag == "Value") {
            // The colour is parsed only to check it; the theme keeps the text, and whoever asks
            // for the value parses it again.
            Color probe;
            if (tag == "Color" && !Color::Parse(e.attribute("value").value(), probe))
                ctx.Error(e, "'" + std::string(e.attribute("value").value()) + "' is no colour");
            themeValues[name] = e.attribute("value").value();
        } else if (tag == "Style") {
            styles[name] = e;
        } else if (tag == "Include") {
            std::string file = e.attribute("file").value();
            if (file.find("..") != std::string::npos)
                ctx.Error(e, "an include stays inside the content folder");
            else
                ReadTheme(file);
        } else if (auto it = hooks().themeElements.find(tag); it != hooks().themeElements.end()) {
            it->second(e, ctx);
        } else {
            ctx.Error(e, "the theme has no element <" + std::string(tag) + ">");
        }
    }
    Raise(ctx);
}

std::string Content::ThemeValue(std::string_view name) const {
    auto it = themeValues.find(name);
    return it == themeValues.end() ? std::string() : it->second;
}

// Accepts a scene's name or its position in the list as plain decimal text. The first scene that
// matches either way wins, so a scene at position 0 named "2" hides position 2. On failure name
// and index are left as they were.
bool Content::ResolveScene(const std::string& nameOrIndex, std::string& name, int& index) const {
    for (std::size_t i = 0; i < sceneNames.size(); ++i)
        if (sceneNames[i] == nameOrIndex || std::to_string(i) == nameOrIndex) {
            name = sceneNames[i];
            index = int(i);
            return true;
        }
    return false;
}

// --- Building ---

void Content::ApplyBehaviour(Node& node, const pugi::xml_node& element, ContentContext& ctx) {
    const BehaviourType* type = Registry::FindBehaviour(element.name());
    if (!type) {
        ctx.Error(element, "unknown behaviour <" + std::string(element.name()) + ">");
        return;
    }
    Behaviour* behaviour = nullptr;
    for (auto& b : node.Behaviours()) {
        Behaviour& existing = *b;
        if (std::type_index(typeid(existing)) == type->type && !type->several) behaviour = b.get();
    }
    if (!behaviour) {
        auto made = type->create();
        // The plain pointer has to be taken before the move below empties made.
        behaviour = made.get();
        node.AddBehaviour(std::move(made));
    }
    ContentReader reader(element, ctx, &node);
    type->read(*behaviour, reader);
    reader.Finish();
}

// Applies a theme style: first its base, then its own attributes, then its behaviours, so the more
// specific setting comes last and wins.
void Content::ApplyStyle(Node& node, std::string_view style, const pugi::xml_node& at, ContentContext& ctx, int depth) {
    auto it = styles.find(style);
    if (it == styles.end()) {
        ctx.Error(at, "the theme has no style '" + std::string(style) + "'");
        return;
    }
    Document& theme = Load("theme.xml");
    // A style may build on another one.
    if (auto base = it->second.attribute("base")) ApplyStyle(node, base.value(), it->second, *theme.context, depth + 1);
    for (auto attr : it->second.attributes()) {
        std::string_view n = attr.name();
        if (n == "name" || n == "base") continue;
        // Only registered attributes work in a style. Those that ApplyNodeElement handles itself,
        // such as at or layer, are refused here unless a hook carries the same name.
        auto hook = hooks().attributes.find(n);
        std::string error;
        if (hook == hooks().attributes.end())
            theme.context->Error(it->second, "a style cannot set '" + std::string(n) + "'");
        else if (!hook->second(node, attr.value(), error))
            theme.context->Error(it->second, error);
    }
    for (auto e : it->second.children())
        if (e.type() == pugi::node_element) ApplyBehaviour(node, e, *theme.context);
}

// Builds a fresh node tree from a template. Every failure records an error and returns an empty
// node named after the template, never null, so callers can go on and further errors still come to
// light.
std::shared_ptr<Node> Content::InstantiateInto(const std::string& templateName, ContentContext& ctx,
                                               const pugi::xml_node& at, int depth) {
    auto it = templates.find(templateName);
    if (it == templates.end()) {
        ctx.Error(at, "unknown template '" + templateName + "'");
        return std::make_shared<Node>(templateName);
    }
    // Depth grows by one per template, not per nested <Node>, so a deep tree within one file does
    // not count. Depths 0 to 32 pass and 33 is refused.
    if (depth > maxDepth) {
        ctx.Error(at, "templates nest deeper than " + std::to_string(maxDepth) + " (does one include itself?)");
        return std::make_shared<Node>(templateName);
    }
    Document& d = Load(it->second);
    auto root = d.xml->child("Template").child("Node");
    if (!root) {
        d.context->Error(d.xml->first_child(), "a template holds one <Node> inside <Template>");
        return std::make_shared<Node>(templateName);
    }
    // From here on errors belong to the template's own file; noting its context makes the outer
    // build run its deferred work and raise its errors.
    touched.insert(d.context.get());
    auto node = BuildNode(root, *d.context, depth + 1);
    // Set after the build: if the root is itself made from another template, the outer name
    // replaces the inner one.
    node->templateName = templateName;
    return node;
}

// A template instance is complete before the element is applied to it, so the element's own
// attributes and children override the template's.
std::shared_ptr<Node> Content::BuildNode(const pugi::xml_node& element, ContentContext& ctx, int depth) {
    std::shared_ptr<Node> node;
    if (auto t = element.attribute("template"))
        node = InstantiateInto(t.value(), ctx, element, depth);
    else
        node = std::make_shared<Node>(element.attribute("name").value());
    ApplyNodeElement(*node, element, ctx, depth);
    return node;
}

// Applies an element's style, attributes and children to an existing node. New nodes, included
// templates and overrides all pass through here, so each accepts the same settings. The style goes
// first wherever it stands among the attributes, which lets the attributes override it.
void Content::ApplyNodeElement(Node& node, const pugi::xml_node& element, ContentContext& ctx, int depth) {
    if (auto s = element.attribute("style")) ApplyStyle(node, s.value(), element, ctx, depth);
    for (auto attr : element.attributes()) {
        std::string_view n = attr.name();
        std::string_view v = attr.value();
        FieldParse p{ctx, element, &node};
        if (n == "name")
            node.name = std::string(v);
        else if (n == "tag")
            node.tag = std::string(v);
        else if (n == "layer") {
            // A number is taken as it is and anything else goes to the layer resolver. Starting at
            // -1 makes a name fail the range check when there is no resolver.
            int layer = -1;
            if (!FieldTraits<int>::Parse(v, layer, p) && hooks().layers) layer = hooks().layers(v);
            if (layer < 0 || layer > 31)
                ctx.Error(element, "unknown layer '" + std::string(v) + "'");
            else
                node.layer = layer;
        } else if (n == "active") {
            bool active = true;
            if (!FieldTraits<bool>::Parse(v, active, p)) ctx.Error(element, "active is true or false");
            node.SetActive(active);
        } else if (n == "at") {
            // Both attempts parse into copies, so a failed one leaves the node alone. Two numbers
            // keep the present z: "1 2" on a node at z 5 gives (1, 2, 5).
            Vec3 at = node.localPosition;
            Vec2 xy;
            if (ParseFloats(v, &at.x, 3))
                node.localPosition = at;
            else if (ParseFloats(v, &xy.x, 2))
                node.localPosition = {xy.x, xy.y, node.localPosition.z};
            else
                ctx.Error(element, "at is 'x y' or 'x y z', not '" + std::string(v) + "'");
        } else if (n == "rotation") {
            if (!FieldTraits<float>::Parse(v, node.localRotation, p)) ctx.Error(element, "rotation is in degrees");
        } else if (n == "scale") {
            // Two numbers set z to 1, while one number scales all three axes: "2 3" gives (2, 3,
            // 1) and "2" gives (2, 2, 2).
            Vec2 xy;
            float s = 1;
            if (ParseFloats(v, &xy.x, 2))
                node.localScale = {xy.x, xy.y, 1};
            else if (FieldTraits<float>::Parse(v, s, p))
                node.localScale = {s, s, s};
            else
                ctx.Error(element, "scale is 's' or 'x y'");
        } else if (n == "style" || n == "template" || n == "path") {
            // handled above, or by the caller
        } else if (auto hook = hooks().attributes.find(n); hook != hooks().attributes.end()) {
            std::string error;
            if (!hook->second(node, v, error)) ctx.Error(element, error);
        } else {
            ctx.Error(element, "a node has no attribute '" + std::string(n) + "'");
        }
    }
    // Children are handled in document order, so an Override finds only nodes that were there
    // before it and has to follow the Include whose nodes it changes.
    for (auto child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view tag = child.name();
        if (tag == "Node") {
            BuildNode(child, ctx, depth)->SetParent(&node);
        } else if (tag == "Include") {
            auto t = child.attribute("template");
            if (!t) {
                ctx.Error(child, "an include names a template");
                continue;
            }
            auto included = InstantiateInto(t.value(), ctx, child, depth);
            ApplyNodeElement(*included, child, ctx, depth);
            included->SetParent(&node);
        } else if (tag == "Override") {
            std::string path = child.attribute("path").value();
            Node* target = node.Find(path);
            if (!target)
                ctx.Error(child, "no node '" + path + "' to override under " + node.name);
            else
                ApplyNodeElement(*target, child, ctx, depth);
        } else {
            ApplyBehaviour(node, child, ctx);
        }
    }
}

void Content::BuildScene(Scene& scene) {
    auto it = sceneFiles.find(scene.Name());
    // Takes the exact listed name; a position has to go through ResolveScene first.
    if (it == sceneFiles.end()) throw ContentError("scenes/scenes.xml", 0, "no scene '" + scene.Name() + "'");
    scene.AddRoots(BuildSceneRoots(it->second));
}

// Builds the roots of a scene file and returns them without a parent. Errors are recorded on the
// way and thrown only after the whole file was read.
std::vector<std::shared_ptr<Node>> Content::BuildSceneRoots(const std::string& file) {
    touched.clear();
    Document& d = Load(file);
    touched.insert(d.context.get());
    // The roots are built under a nameless holder, so "/Root/Child" paths can cross between them.
    auto holder = std::make_shared<Node>("");
    for (auto e : d.xml->child("Scene").children()) {
        if (e.type() != pugi::node_element) continue;
        std::string_view tag = e.name();
        if (tag == "Node") {
            BuildNode(e, *d.context, 0)->SetParent(holder.get());
        } else if (tag == "Include") {
            auto root = InstantiateInto(e.attribute("template").value(), *d.context, e, 0);
            ApplyNodeElement(*root, e, *d.context, 0);
            root->SetParent(holder.get());
        } else if (tag == "Override") {
            std::string path = e.attribute("path").value();
            Node* target = holder->Find(path);
            if (!target)
                d.context->Error(e, "no node '" + path + "' to override");
            else
                ApplyNodeElement(*target, e, *d.context, 0);
        } else {
            d.context->Error(e, "a scene holds <Node>, <Include> and <Override>, not <" + std::string(tag) + ">");
        }
    }
    // Deferred work waits until every root hangs under the holder. Raising comes after it, so an
    // error recorded during this run is still thrown.
    ContentContext::RunDeferred({touched.begin(), touched.end()});
    for (auto* ctx : touched) Raise(*ctx);
    // Copied first, because detaching a root changes the child list being walked. The copies also
    // keep the roots alive once the holder is gone.
    std::vector<std::shared_ptr<Node>> roots(holder->Children().begin(), holder->Children().end());
    for (auto& r : roots) r->SetParent(nullptr);
    return roots;
}

std::shared_ptr<Node> Content::Instantiate(const std::string& templateName) {
    touched.clear();
    pugi::xml_node none;
    ContentContext caller("(code)");
    auto root = InstantiateInto(templateName, caller, none, 0);
    ContentContext::RunDeferred({touched.begin(), touched.end()});
    Raise(caller);
    for (auto* ctx : touched) Raise(*ctx);
    return root;
}

Node& Content::Instantiate(const std::string& templateName, Node& parent) {
    // The parent is set only after the build succeeded, so a throw leaves it unchanged. It then
    // keeps the node alive for the returned reference.
    auto root = Instantiate(templateName);
    root->SetParent(&parent);
    return *root;
}

// Builds every scene and template, throws the nodes away and returns the errors of all loaded
// documents, including those recorded since Open.
std::vector<std::string> Content::CheckAll() {
    collecting = true;
    std::vector<std::string> errors;
    for (auto& [name, file] : sceneFiles) BuildSceneRoots(file);
    for (auto& [name, file] : templates) Instantiate(name);
    collecting = false;
    for (auto& [file, doc] : documents)
        for (auto& e : doc.context->Errors()) errors.push_back(e);
    // A template used in several places records the same error at each build. Sorting brings equal
    // texts together, since unique drops only neighbours.
    std::sort(errors.begin(), errors.end());
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    // Checkers get the finished list, so whatever they append stays in their order after the
    // sorted part.
    for (auto& check : hooks().checkers) check(errors);
    return errors;
}

} // namespace gf

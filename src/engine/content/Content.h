#pragma once
// Content: XML scenes and templates with includes and overrides, and one theme.
//
// A scene, content/scenes/NAME.xml, listed in content/scenes/scenes.xml:
//   <Scene>
//     <Node name="HUD" template="hud/root"/>                 a template's root, renamed and placed
//     <Node name="Retry" style="button-primary" anchor="bottom" at="0 96" size="320 88">
//       <Button click="PresentationConnectionLost.Retry"/>   a behaviour, by class name, with its fields
//       <Node name="Label">...</Node>                        a child
//     </Node>
//     <Override path="HUD/Timer" at="0 -40"><Label text="Race/time"/></Override>
//   </Scene>
// A template, content/templates/PATH.xml, holds one <Node>. Inside a node, <Include template="..."/> adds a
// template's root as a child. A behaviour element on a node that already has that behaviour (from its
// template or style) sets fields on it instead of adding a second one.
// Node attributes: name, tag, layer, active, at ("x y" or "x y z"), rotation, scale, style, template, and
// those that modules register (the interface's anchor, pivot, size).

#include "engine/content/ContentReader.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace gf {

class Content {
public:
    /// The content of the running game; set up once at start.
    static Content& Get();

    /// Loads the scene list, the template index and the theme. Throws ContentError for a broken theme or list.
    void Open(std::filesystem::path contentFolder);
    const std::filesystem::path& Folder() const { return folder; }
    bool IsOpen() const { return open; }

    /// Scene lookup by name or list index, for World::SetSceneResolver.
    bool ResolveScene(const std::string& nameOrIndex, std::string& name, int& index) const;
    const std::vector<std::string>& SceneNames() const { return sceneNames; }
    /// Builds the named scene's content into an empty scene; throws ContentError.
    void BuildScene(Scene& scene);

    /// A new inactive tree from a template; throws ContentError. Add it to a scene or parent to activate it.
    std::shared_ptr<Node> Instantiate(const std::string& templateName);
    /// Instantiates a template under a parent (active at once when the parent is).
    Node& Instantiate(const std::string& templateName, Node& parent);
    bool HasTemplate(std::string_view name) const { return templates.count(std::string(name)) > 0; }

    /// Theme values: colours and plain values by name ("ink", "hot-2"); empty when unknown.
    std::string ThemeValue(std::string_view name) const;

    // --- Extension points for engine modules ---
    /// A node attribute that a module understands (anchor, size). Returns false with an error text when the
    /// value is wrong.
    using NodeAttribute = std::function<bool(Node&, std::string_view value, std::string& error)>;
    static void RegisterNodeAttribute(std::string name, NodeAttribute apply);
    /// A theme element kind that a module reads (<Font>, <TweenPreset>).
    using ThemeElement = std::function<void(const pugi::xml_node&, ContentContext&)>;
    static void RegisterThemeElement(std::string tag, ThemeElement read);
    /// Layer names for the `layer` attribute; -1 when unknown.
    static void SetLayerResolver(std::function<int(std::string_view)> resolve);

    /// Loads every scene and template and returns every problem found, with file and line.
    std::vector<std::string> CheckAll();

    /// Further checks that modules run over all content (string keys, operations); each adds errors.
    using Checker = std::function<void(std::vector<std::string>& errors)>;
    static void RegisterChecker(Checker check);

private:
    struct Document {
        std::string file; // relative to the content folder
        std::string text;
        std::shared_ptr<pugi::xml_document> xml;
        std::shared_ptr<ContentContext> context;
    };
    Document& Load(const std::string& relative);
    std::shared_ptr<Node> BuildNode(const pugi::xml_node& element, ContentContext& ctx, int depth);
    void ApplyNodeElement(Node& node, const pugi::xml_node& element, ContentContext& ctx, int depth);
    void ApplyBehaviour(Node& node, const pugi::xml_node& element, ContentContext& ctx);
    void ApplyStyle(Node& node, std::string_view style, const pugi::xml_node& at, ContentContext& ctx, int depth);
    void ReadTheme(const std::string& relative);
    void Raise(ContentContext& ctx);
    std::vector<std::shared_ptr<Node>> BuildSceneRoots(const std::string& file);
    std::shared_ptr<Node> InstantiateInto(const std::string& templateName, ContentContext& ctx,
                                          const pugi::xml_node& at, int depth);

    std::filesystem::path folder;
    bool open = false;
    bool collecting = false; // the content check gathers errors instead of stopping at the first
    std::vector<std::string> sceneNames;
    std::map<std::string, std::string> sceneFiles;
    std::map<std::string, std::string> templates; // name -> file
    std::map<std::string, std::string, std::less<>> themeValues;
    std::map<std::string, pugi::xml_node, std::less<>> styles;
    std::map<std::string, Document> documents;
    std::set<ContentContext*> touched; // files whose deferred references the current build resolves
};

} // namespace gf

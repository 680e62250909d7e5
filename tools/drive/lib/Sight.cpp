/*
 * Answers what a player could see and touch at this moment by reading the live scenes and the UI
 * system. Texts come from the labels in the scene trees, filtered by IsShown and by their masks,
 * while taps and touches go by the UI system's own list and hit test. Nothing is cached, and the
 * Node pointers handed out are not owned: they hold only while the node lives.
 */
#include "drive/lib/Sight.h"

#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace gf::drive {
namespace {

// The active scene comes first, so NodeAt prefers its node when both scenes hold the same path;
// without an active scene only the persistent one is searched.
std::vector<Scene*> Scenes() {
    std::vector<Scene*> out;
    World& world = World::Current();
    if (world.ActiveScene()) out.push_back(world.ActiveScene());
    out.push_back(&world.Persistent());
    return out;
}

std::string ShownText(Label& label) {
    const auto& layout = label.CurrentLayout();
    std::u32string shown = layout.text;
    // A text being typed out counts only as far as it is shown. The limit is in code points, so it
    // is applied before encoding: 2 of "déjà" gives "dé", not a cut letter. A negative limit keeps
    // the whole text.
    if (label.visibleCharacters >= 0 && std::size_t(label.visibleCharacters) < shown.size())
        shown.resize(std::size_t(label.visibleCharacters));
    return Utf8::Encode(shown);
}

/// Whether a point lies inside every mask above a node: a label scrolled out of its list is not seen.
bool InsideMasks(const Node& node, Vec2 point) {
    // Starts at the parent, so a mask on the node itself doesn't count.
    for (const Node* n = node.Parent(); n; n = n->Parent()) {
        auto* mask = n->Get<Mask>();
        auto* rect = n->Get<RectTransform>();
        if (mask && mask->Enabled() && rect && !rect->ScreenRect().Contains(point)) return false;
    }
    return true;
}

} // namespace

std::string PathOf(const Node& node) {
    std::string path = node.name;
    for (Node* p = node.Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

Node* NodeAt(const std::string& path) {
    for (Scene* s : Scenes())
        if (Node* n = s->Find(path)) return n;
    return nullptr;
}

bool IsShown(const Node& node) {
    if (!node.ActiveInHierarchy() || node.IsDestroying()) return false;
    if (auto* canvas = node.GetInParent<Canvas>(); canvas && !canvas->ShownInHierarchy()) return false;
    // A group faded out completely hides what it holds, though it stays active.
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* group = n->Get<CanvasGroup>(); group && group->alpha <= 0) return false;
    return true;
}

std::vector<SeenText> VisibleTexts() {
    std::vector<SeenText> out;
    for (Scene* s : Scenes())
        for (auto& root : s->Roots())
            for (Label* label : root->GetAllInChildren<Label>()) {
                if (!label->IsActiveAndEnabled() || !IsShown(label->node())) continue;
                std::string text = ShownText(*label);
                if (text.empty()) continue;
                ScreenArea area = label->Area();
                Vec2 center = (area.min + area.max) * 0.5f;
                // Judged by the middle alone, so a label partly scrolled out is still seen while
                // its center is inside.
                if (!InsideMasks(label->node(), center)) continue;
                out.push_back({text, PathOf(label->node()), center});
            }
    return out;
}

std::vector<Tappable> Tappables() {
    std::vector<Tappable> out;
    UiSystem* ui = UiSystem::Current();
    if (!ui) return out;
    for (auto& t : ui->Tappables()) {
        if (!t.reachable || !t.control) continue;
        Tappable seen{PathOf(*t.control), {}, t.screenRect.Center(), t.control};
        for (Label* label : t.control->GetAllInChildren<Label>()) {
            std::string text = ShownText(*label);
            if (text.empty()) continue;
            // Several labels in one control are joined with spaces: "Play" and "x2" read as "Play
            // x2".
            seen.label += (seen.label.empty() ? "" : " ") + text;
        }
        out.push_back(std::move(seen));
    }
    return out;
}

Node* HitAt(Vec2 point) {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->HitTest(point).control : nullptr;
}

Node* TouchedAt(Vec2 point) {
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->HitTest(point).target : nullptr;
}

bool ScreenCenter(Node& node, Vec2& center) {
    auto* rect = node.Get<RectTransform>();
    // Fails only for a node without a RectTransform, leaving center untouched; whether the node is
    // hidden or covered is not looked at here.
    if (!rect) return false;
    center = rect->ScreenRect().Center();
    return true;
}

} // namespace gf::drive

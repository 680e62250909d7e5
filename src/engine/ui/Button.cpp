/*
 * Runs the operations that content names for a button's events. Parsing resolves a name through
 * the registry; InvokeOperation then looks for a behaviour of the operation's class, first from
 * the node upward and then down through the scenes, and calls it under World::Guard. For each
 * event the code signal is emitted before the named operation runs.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace gf {
namespace {

// Matches the exact dynamic type, so a behaviour of a derived class is not found under its base's
// name. Behaviours being destroyed are passed over.
Behaviour* OfType(const Node& n, std::type_index type) {
    for (auto& b : n.Behaviours()) {
        Behaviour& behaviour = *b;
        if (std::type_index(typeid(behaviour)) == type && !b->IsDestroying()) return b.get();
    }
    return nullptr;
}

// Depth first, a node before its children. An inactive node hides its whole subtree here, whereas
// the upward search in InvokeOperation does not look at activity.
Behaviour* SearchTree(const Node& n, std::type_index type) {
    if (!n.ActiveInHierarchy()) return nullptr;
    if (auto* b = OfType(n, type)) return b;
    for (auto& c : n.Children())
        if (auto* b = SearchTree(*c, type)) return b;
    return nullptr;
}

} // namespace

bool FieldTraits<OperationName>::Parse(std::string_view text, OperationName& out, const FieldParse& where) {
    if (text.empty() || text == "none") {
        out = {};
        return true;
    }
    const Operation* op = Registry::FindOperation(text);
    if (!op) {
        where.Error("no operation '" + std::string(text) +
                    "': a behaviour offers one with GF_OPERATION(Class, Method)");
        return true; // reported with its own message
    }
    out = {std::string(text), op};
    return true;
}

bool InvokeOperation(const OperationName& operation, Node& from) {
    const Operation* op = operation.operation;
    // An OperationName filled in with only a name is resolved here, on every call, since the const
    // argument cannot keep the result.
    if (!op && !operation.name.empty()) op = Registry::FindOperation(operation.name);
    if (!op) {
        Log::Error("{}: no operation '{}'", from.DebugPath(), operation.name);
        return false;
    }
    Behaviour* target = nullptr;
    for (const Node* n = &from; n && !target; n = n->Parent()) target = OfType(*n, op->type);
    if (!target) {
        World& world = World::Current();
        for (Scene* s : {world.ActiveScene(), &world.Persistent()}) {
            if (!s) continue;
            for (auto& root : s->Roots())
                if ((target = SearchTree(*root, op->type))) break;
            if (target) break;
        }
    }
    if (!target) {
        // The class is the part before the dot: for "Pause.Resume" the message names Pause.
        Log::Error("{}: '{}' found no {} among its parents or in the scenes", from.DebugPath(), op->name,
                   op->name.substr(0, op->name.find('.')));
        return false;
    }
    return World::Guard(target, op->name.c_str(), [&] { op->call(*target); });
}

void Button::Click() {
    onClick.Emit();
    if (!click.name.empty()) InvokeOperation(click, node());
}

void Button::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    onPress.Emit();
    if (!press.name.empty()) InvokeOperation(press, node());
}

void Button::OnPointerUp(const PointerEvent& e) {
    Selectable::OnPointerUp(e);
    onRelease.Emit();
    if (!release.name.empty()) InvokeOperation(release, node());
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

GF_BEHAVIOUR(Button);

} // namespace gf

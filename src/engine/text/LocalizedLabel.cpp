/*
 * Keeps a node's Label in step with one table entry. The setters only mark the text dirty;
 * LateUpdate then calls Refresh if that mark or a changed revision asks for it, so several changes
 * before it cost one redraw.
 */
#include "engine/text/LocalizedLabel.h"

#include "engine/content/Registry.h"
#include "engine/text/Label.h"

namespace gf {

GF_BEHAVIOUR(LocalizedLabel);

void LocalizedLabel::SetEntry(StringRef value) {
    entry = std::move(value);
    dirty = true;
}

void LocalizedLabel::SetKey(std::string key) {
    entry.key = std::move(key);
    dirty = true;
}

void LocalizedLabel::SetVariable(const std::string& name, TextVariable value) {
    variables.insert_or_assign(name, std::move(value));
    dirty = true;
}

void LocalizedLabel::RemoveVariable(std::string_view name) {
    if (auto it = variables.find(name); it != variables.end()) {
        variables.erase(it);
        dirty = true;
    }
}

// Goes through all tables without an early exit, so the missing ones are requested together. An
// unknown table does not hold the label back, since it would never arrive.
bool LocalizedLabel::TablesReady(Localization& l) {
    bool ready = true;
    auto need = [&](const std::string& table) {
        if (l.IsLoaded(table) || !l.HasTable(table)) return;
        l.RequestTable(table);
        ready = false;
    };
    need(entry.table);
    for (auto& [_, v] : variables)
        if (auto* nested = std::get_if<StringRef>(&v)) need(nested->table);
    return ready;
}

void LocalizedLabel::Refresh() {
    auto* l = Localization::Current();
    if (!l || entry.Empty()) return;
    // Stays set when the tables are not ready, so LateUpdate tries again.
    dirty = true;
    // Until the tables arrive the label keeps what it shows; their arrival changes the revision.
    if (!TablesReady(*l)) return;
    auto text = l->Find(entry.table, entry.key);
    shown = l->Format(text ? *text : Localization::MissingText(entry.table, entry.key), variables);
    revision = l->Revision();
    dirty = false;
    if (auto* label = node().Get<Label>()) label->SetText(shown);
}

void LocalizedLabel::OnEnable() {
    Refresh();
}

void LocalizedLabel::LateUpdate() {
    auto* l = Localization::Current();
    if (l && (dirty || l->Revision() != revision)) Refresh();
}

} // namespace gf

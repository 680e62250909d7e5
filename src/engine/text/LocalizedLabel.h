#pragma once
// Shows one entry of a string table on the node's Label, with named variables, and redraws when the language,
// the entry or a variable changes, or when its table arrives.
//
//   <Label font="heading" fontSize="48"/>
//   <LocalizedLabel entry="Race/challenger"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Localization.h"

namespace gf {

class LocalizedLabel final : public Behaviour {
public:
    StringRef entry;
    FIELDS(entry)

    void SetEntry(StringRef value);
    /// Another key of the same table.
    void SetKey(std::string key);
    const StringRef& Entry() const { return entry; }

    /// Replaces any variable of that name, whatever its kind.
    void SetVariable(const std::string& name, TextVariable value);
    void RemoveVariable(std::string_view name);
    const TextVariables& Variables() const { return variables; }

    /// Resolves now when the tables are loaded, otherwise as soon as they arrive.
    void Refresh();
    /// What the label was last given.
    const std::string& ShownText() const { return shown; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool TablesReady(Localization& l);

    TextVariables variables;
    std::string shown;
    uint64_t revision = 0;
    bool dirty = true;
};

} // namespace gf

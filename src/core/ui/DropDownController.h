#pragma once
// Greys out some options of the drop-down on its node, such as the chapters not unlocked yet, and lets the
// screen fill each option's row as the list opens.

#include "engine/content/Fields.h"
#include "engine/ui/Dropdown.h"

#include <functional>
#include <vector>

namespace gf {

class DropDownController final : public Behaviour {
public:
    std::vector<int> indexesToDisable;
    FIELDS(indexesToDisable)

    using UpdateTextCallback = std::function<void(int option, DropdownItem& item)>;

    void AddCallbackText(UpdateTextCallback updateText) { UpdateText = std::move(updateText); }
    /// An open list follows at once.
    void EnableOption(int index, bool enable);

protected:
    void Awake() override;

private:
    void ItemShown(int option, Node& row);

    UpdateTextCallback UpdateText;
};

} // namespace gf

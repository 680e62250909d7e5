#pragma once
// A choice among options that opens a list over everything else. A tap outside the open list closes it
// without a change, and that tap reaches nothing below.
//
// The list node comes from content (its look, anchors and width); the dropdown fills it with one row per
// option, each an image with a label, `itemHeight` high from its top.

#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace gf {

class Dropdown final : public Selectable {
public:
    std::vector<std::string> options;
    int value = 0;
    /// Shows the chosen option.
    Ref<Label> caption;
    /// Hidden until opened.
    Ref<Node> list;
    float itemHeight = 60;
    Color itemColor{0.12f, 0.12f, 0.14f, 1};
    Color chosenColor{0.25f, 0.25f, 0.3f, 1};
    float fontSize = 28;
    OperationName change;
    FIELDS_EXTEND(Selectable, options, value, caption, list, itemHeight, itemColor, chosenColor, fontSize, change)

    Signal<int> onValueChanged;
    /// Each option's row as the list opens, with its index: the row's child "Label" holds the option's text.
    Signal<int, Node&> onItemShown;

    int Value() const { return value; }
    /// Chooses an option by index (ignored outside the list); listeners hear of a change only when `notify` is set.
    void SetValue(int index, bool notify = true);
    void SetOptions(std::vector<std::string> names);
    bool IsOpen() const;
    /// Lets an option be chosen or not; an open list follows at once.
    void SetOptionInteractable(int index, bool interactable);
    bool OptionInteractable(int index) const;
    /// The row of an option while the list is open; null otherwise.
    Node* Item(int index) const;
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void ShowCaption();

    Ref<Node> blocker;
    bool open = false;
    std::vector<int> disabledOptions;
    std::vector<Ref<Node>> items;
};

/// A row of an open dropdown, or the shade behind it: a click chooses the row or closes the list.
class DropdownItem final : public Selectable {
public:
    Ref<Dropdown> owner;
    /// -1: the shade outside the list.
    int index = -1;
    void OnPointerClick(const PointerEvent& e) override;
};

} // namespace gf

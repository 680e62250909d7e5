/*
 * Opens a list of options above the rest of a canvas and turns a click on a row into a new value.
 * Open builds a transparent shade over the root canvas and one row per option, each with a
 * DropdownItem that points back at the dropdown. A click on either ends in
 * DropdownItem::OnPointerClick, which sets the value for a row and then closes. Close destroys the
 * shade and rows but only hides the list node, so whatever must outlast them, such as
 * disabledOptions, is held by the dropdown.
 */
#include "engine/ui/Dropdown.h"

#include "engine/content/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"

namespace gf {
namespace {

Canvas* RootCanvasOf(Node& n) {
    // Climbs on past the first canvas found, so the outermost of nested canvases wins.
    Canvas* top = nullptr;
    for (Node* p = &n; p; p = p->Parent())
        if (auto* c = p->Get<Canvas>()) top = c;
    return top;
}

void Stretch(RectTransform& rt) {
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.size = {0, 0};
    rt.at = {0, 0};
}

} // namespace

void Dropdown::SetValue(int index, bool notify) {
    // The value is stored before listeners run, so one that sets the same index again stops here.
    if (index < 0 || index >= int(options.size()) || index == value) return;
    value = index;
    ShowCaption();
    if (!notify) return;
    onValueChanged.Emit(value);
    if (!change.name.empty()) InvokeOperation(change, node());
}

void Dropdown::SetOptions(std::vector<std::string> names) {
    options = std::move(names);
    // An index that still fits is kept: 5 with three new names becomes 2, with none 0. Listeners
    // are not told.
    value = std::clamp(value, 0, std::max(0, int(options.size()) - 1));
    if (IsOpen()) Close();
    ShowCaption();
}

void Dropdown::SetOptionInteractable(int index, bool on) {
    // Erased first, so an index is never listed twice.
    std::erase(disabledOptions, index);
    if (!on) disabledOptions.push_back(index);
    if (Node* row = Item(index))
        if (auto* item = row->Get<DropdownItem>()) item->SetInteractable(on);
}

bool Dropdown::OptionInteractable(int index) const {
    return std::find(disabledOptions.begin(), disabledOptions.end(), index) == disabledOptions.end();
}

Node* Dropdown::Item(int index) const {
    if (!open || index < 0 || index >= int(items.size())) return nullptr;
    return items[size_t(index)].Get();
}

bool Dropdown::IsOpen() const {
    return open;
}

void Dropdown::Start() {
    Selectable::Start();
    if (Node* l = list.Get()) l->SetActive(false);
    ShowCaption();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Close();
}

void Dropdown::ShowCaption() {
    if (Label* c = caption.Get()) c->SetText(value >= 0 && value < int(options.size()) ? options[size_t(value)] : "");
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (IsOpen())
        Close();
    else
        Open();
}

void Dropdown::Open() {
    Node* l = list.Get();
    Canvas* root = RootCanvasOf(node());
    if (!l || !root || IsOpen()) return;

    // The shade and the list sort above the rest of their canvas, so the list is never covered.
    Node& shade = root->node().CreateChild("DropdownShade");
    auto& shadeCanvas = shade.Add<Canvas>();
    shadeCanvas.sortingLayer = root->sortingLayer;
    shadeCanvas.sortingOrder = root->sortingOrder + 100;
    Stretch(*shade.Get<RectTransform>());
    // Invisible, yet raycastTarget stays true by default, so the shade still catches pointers.
    shade.Add<Graphic>().color = {0, 0, 0, 0};
    auto& outside = shade.Add<DropdownItem>();
    outside.owner = this;
    blocker = shade;

    auto* listCanvas = l->Get<Canvas>();
    if (!listCanvas) listCanvas = &l->Add<Canvas>();
    listCanvas->sortingLayer = root->sortingLayer;
    listCanvas->sortingOrder = root->sortingOrder + 101;
    // Only a list with fixed vertical anchors takes its height from the rows: four of 60 make 240.
    if (auto* rt = l->Get<RectTransform>(); rt && rt->anchorMin.y == rt->anchorMax.y)
        rt->size.y = itemHeight * float(options.size());

    for (size_t i = 0; i < options.size(); ++i) {
        Node& row = l->CreateChild("Option" + std::to_string(i));
        auto& rt = row.Add<RectTransform>();
        // Rows hang from the list's top edge: with a height of 60, row 2 lies at -120.
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        rt.size = {0, itemHeight};
        rt.at = {0, -itemHeight * float(i)};
        row.Add<Image>().color = int(i) == value ? chosenColor : itemColor;
        auto& item = row.Add<DropdownItem>();
        item.owner = this;
        item.index = int(i);
        item.interactable = OptionInteractable(int(i));
        Node& text = row.CreateChild("Label");
        Stretch(text.Add<RectTransform>());
        auto& label = text.Add<Label>();
        label.fontSize = fontSize;
        label.SetText(options[i]);
        items.push_back(Ref<Node>(row));
    }
    open = true;
    l->SetActive(true);
    // Listeners run once the list is active but before the rebuild, so changes they make to a row
    // are laid out too.
    for (size_t i = 0; i < items.size(); ++i)
        if (Node* row = items[i].Get()) onItemShown.Emit(int(i), *row);
    UiLayout::ForceRebuild(node());
}

void Dropdown::Close() {
    open = false;
    for (auto& item : items) Destroy(item.Get());
    items.clear();
    Destroy(blocker.Get());
    blocker = nullptr;
    if (Node* l = list.Get()) l->SetActive(false);
}

void DropdownItem::OnPointerClick(const PointerEvent&) {
    Dropdown* d = owner.Get();
    if (!d) return;
    // Chosen before closing, so value listeners still find the list open.
    if (index >= 0) d->SetValue(index);
    d->Close();
}

GF_BEHAVIOUR(Dropdown);

} // namespace gf

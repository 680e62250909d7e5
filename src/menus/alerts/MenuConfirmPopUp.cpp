/*
 * Asks the player to confirm an action, with or without a price, and runs the stored callback
 * once. Open stores the callback, fills in the texts and picks the buttons; Confirm runs the
 * callback and closes, while Close alone drops it. Both ways end in Reset, which brings back the
 * default text tables and hides the buttons for the next opening.
 */
#include "menus/alerts/MenuConfirmPopUp.h"

#include "core/ui/AnimatorUtilities.h"
#include "engine/content/Registry.h"
#include "menus/common/MenuHelpers.h"

#include <algorithm>
#include <cctype>

namespace gf {

GF_BEHAVIOUR(MenuConfirmPopUp);
GF_OPERATION(MenuConfirmPopUp, Confirm);
GF_OPERATION(MenuConfirmPopUp, Close);

namespace {

Label* FirstLabel(const Ref<Node>& obj) {
    auto* n = obj.Get();
    return n ? n->GetInChildren<Label>(true) : nullptr;
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

void MenuConfirmPopUp::Awake() {
    data = this;
}

void MenuConfirmPopUp::Start() {
    silverCostTextMeshProUGUI = FirstLabel(silverCostObj);
    goldCostTextMeshProUGUI = FirstLabel(goldCostObj);
    Reset();
}

void MenuConfirmPopUp::OnDestroy() {
    if (data.Get() == this) data = nullptr;
}

void MenuConfirmPopUp::Open(std::function<void()> action, const char* textTag, const char* buttonTag,
                            LocalizationUtilities::TableName textTable,
                            LocalizationUtilities::TableName confirmBtnTextTable, int confirmationCost,
                            const std::string& costType) {
    // The tables are set before the shorter overload runs, since it looks the texts up in them.
    // Called directly, that overload uses the defaults left by Reset: Menu for the text, General
    // for the button.
    textLocalizationTable = textTable;
    confirmBtnTextLocalizationTable = confirmBtnTextTable;
    Open(std::move(action), confirmationCost, costType, textTag, buttonTag);
}

void MenuConfirmPopUp::Open(std::function<void()> action, int confirmationCost, const std::string& costType,
                            const char* textTag, const char* buttonTag) {
    confirmationAction = std::move(action);
    UpdatePopUpText(textTag, buttonTag);
    AnimatorUtilities::AnimateElement(ALERT_CONFIRM_TAG, true);
    ShowButtons(confirmationCost, costType);
}

// Tags are lowercased to form the keys; a null tag leaves its label as it was.
void MenuConfirmPopUp::UpdatePopUpText(const char* textTag, const char* buttonTag) {
    if (auto* text = textLocalizeStringEvent.Get(); text && textTag)
        LocalizationUtilities::UpdateReference(*text, textLocalizationTable, Lower(textTag));
    if (auto* text = confirmationLocalizeStringEvent.Get(); text && buttonTag)
        LocalizationUtilities::UpdateReference(*text, confirmBtnTextLocalizationTable, Lower(buttonTag));
}

void MenuConfirmPopUp::ShowButtons(int confirmationCost, const std::string& costType) {
    // A cost of 0 means no price: the plain button shows and the cost type is ignored. A cost of
    // 250 in "gold" shows the cost button and the gold object, with "250" on its label.
    bool priced = confirmationCost != 0;
    SetShown(confirmBtn, !priced);
    SetShown(confirmCostBtn, priced);
    bool silver = priced && costType == "silver", gold = priced && costType == "gold";
    SetShown(silverCostObj, silver);
    SetShown(goldCostObj, gold);
    auto* label = silver ? silverCostTextMeshProUGUI.Get() : gold ? goldCostTextMeshProUGUI.Get() : nullptr;
    if (label) label->SetText(std::to_string(confirmationCost));
}

void MenuConfirmPopUp::Confirm() {
    // Taken before it runs, so a second tap while the pop-up closes runs nothing.
    auto action = std::move(confirmationAction);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    confirmationAction = nullptr;
    if (action) action();
    // Closing comes after the action and resets everything, so a pop-up the action opened here
    // would be shut again and lose its callback.
    Close();
}

void MenuConfirmPopUp::Close() {
    AnimatorUtilities::AnimateElement(ALERT_CONFIRM_TAG, false);
    Reset();
}

void MenuConfirmPopUp::Reset() {
    confirmationAction = nullptr;
    textLocalizationTable = LocalizationUtilities::TableName::Menu;
    confirmBtnTextLocalizationTable = LocalizationUtilities::TableName::General;
    for (auto* obj : {&confirmBtn, &confirmCostBtn, &silverCostObj, &goldCostObj}) SetShown(*obj, false);
}

} // namespace gf

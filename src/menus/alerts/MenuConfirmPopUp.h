/*
 * Declares a confirmation dialog that other code reaches through one static reference. A caller
 * passes Open a callback and, if it likes, a cost and text tags; the callback has its own field,
 * apart from the authored nodes, and Confirm is the step that runs it.
 */
#pragma once
// Asks the player to confirm an action, with its price on the button when it has one.

#include "core/ui/LocalizationUtilities.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"
#include "engine/text/LocalizedLabel.h"

#include <functional>
#include <string>

namespace gf {

class MenuConfirmPopUp final : public Behaviour {
public:
    static constexpr const char* ALERT_CONFIRM_TAG = "AlertConfirm";
    static inline Ref<MenuConfirmPopUp> data;

    // These labels and nodes are listed in FIELDS, so they come from the authored scene. The two
    // cost labels further down are not in that list.
    Ref<LocalizedLabel> textLocalizeStringEvent;
    Ref<LocalizedLabel> confirmationLocalizeStringEvent;
    Ref<Node> confirmBtn, confirmCostBtn;
    Ref<Node> silverCostObj, goldCostObj;
    FIELDS(textLocalizeStringEvent, confirmationLocalizeStringEvent, confirmBtn, confirmCostBtn, silverCostObj,
           goldCostObj)

    std::function<void()> confirmationAction;
    Ref<Label> silverCostTextMeshProUGUI, goldCostTextMeshProUGUI;
    LocalizationUtilities::TableName textLocalizationTable = LocalizationUtilities::TableName::Menu;
    LocalizationUtilities::TableName confirmBtnTextLocalizationTable = LocalizationUtilities::TableName::General;

    // Takes both text tags and their tables, so it needs at least five arguments; a shorter call
    // picks the other overload.
    void Open(std::function<void()> action, const char* textLocalizationTag, const char* confirmBtnTextLocalizationTag,
              LocalizationUtilities::TableName textTable, LocalizationUtilities::TableName confirmBtnTextTable,
              int confirmationCost = 0, const std::string& costType = "");
    // With just an action, the cost is 0, the cost type is empty and both tags are null.
    void Open(std::function<void()> action, int confirmationCost = 0, const std::string& costType = "",
              const char* textLocalizationTag = nullptr, const char* confirmBtnTextLocalizationTag = nullptr);
    /// A null tag leaves that text as it is.
    void UpdatePopUpText(const char* textLocalizationTag, const char* confirmBtnTextLocalizationTag);
    void ShowButtons(int confirmationCost, const std::string& costType);
    /// Runs the action once, then closes.
    void Confirm();
    void Close();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Reset();
};

} // namespace gf

#pragma once
// Redeeming a code: a pop-up with a text field; the server grants the code's rewards once per account and the
// reveal shows them. A code too short, refused or failed shows the error mark and grants nothing.
//
//   <MenuRedeemCode codeInput="Panel/Field"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/TextInput.h"
#include "menus/reveal/MenuLootBoxController.h"

#include <string>

namespace gf {

class MenuRedeemCode final : public Behaviour {
public:
    static constexpr const char* MENU_REDEEM_CODE_TAG = "RedeemCode";
    static constexpr const char* MENU_REDEEM_CODE_ERROR_TAG = "MenuRedeemCodeError";
    static constexpr int MIN_CODE_CHARACTERS = 2;

    static inline Ref<MenuRedeemCode> data;

    Ref<TextInput> codeInput;
    FIELDS(codeInput)

    MenuLootBoxController lootBoxControllerScript;

    void Open();
    void Close();
    void CloseWithAnimation();
    /// The redeem button.
    void RedeemCode();
    void PlayErrorAnimation(bool show);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> RedeemCodeRequest(std::string code);
    bool opened = false;
    bool sending = false;
};

} // namespace gf

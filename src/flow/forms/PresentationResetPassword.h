#pragma once
// The code, new-password and confirmation panels of a password recovery. The player types the code from
// the e-mail (exactly 6 characters), then a new password twice; the server sets it and the confirmation
// leads back to the log-in form.
//
//   <PresentationResetPassword codeInput="Code/Panel/Field" passwordInput="NewPassword/Panel/Password/Field"
//                              confirmPasswordInput="NewPassword/Panel/Confirm/Field"
//                              errorLocalizeStringEvent="NewPassword/Panel/Error/Text"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/TextInput.h"

#include <string>
#include <string_view>

namespace gf {

class PresentationResetPassword final : public Behaviour {
public:
    static constexpr const char* RESET_PASSWORD_ERROR_TAG = "ResetPasswordError";
    static constexpr const char* RESET_PASSWORD_LOADING_TAG = "ResetPasswordLoading";
    static constexpr const char* CODE_PASSWORD_FORM_TAG = "CodePasswordForm";
    static constexpr const char* NEW_PASSWORD_FORM_TAG = "NewPasswordForm";
    static constexpr const char* PASSWORD_FINISHED_MESSAGE_TAG = "PasswordFInishedMessage";

    static constexpr const char* ERROR_PASSWORD_DIFFERENT = "resetpassword-error-password-different-message";
    static constexpr const char* ERROR_PASSWORD_SHORT = "resetpassword-error-password-message";
    static constexpr const char* ERROR_CODE = "resetpassword-error-code-message";

    /// The server's codes are this long.
    static constexpr int kCodeCharacters = 6;
    static constexpr int kMinPasswordCharacters = 8;

    static inline Ref<PresentationResetPassword> data;

    Ref<TextInput> codeInput;
    Ref<TextInput> passwordInput;
    Ref<TextInput> confirmPasswordInput;
    /// The error line's text; its key is set per error.
    Ref<LocalizedLabel> errorLocalizeStringEvent;
    FIELDS(codeInput, passwordInput, confirmPasswordInput, errorLocalizeStringEvent)

    /// True while the reset request runs.
    bool loading = false;

    /// Empties the code and slides the code panel in.
    void ShowCodeForm();
    /// With a code of exactly 6 characters, on to the new password; otherwise nothing at all.
    void NextStepClick();
    /// Back to the e-mail panel, which is emptied: a new code must be asked for.
    void BackCodeClick();
    void ShowPasswordForm();
    /// The new-password panel's send button.
    void ClickRestPassword();
    void BackPasswordClick();
    /// The confirmation's button: back to the log-in form.
    void BackFinishedClick();

    /// The error key of the first rule the pair breaks (differing before too short), or "".
    static std::string IsValidPassword(std::string_view password, std::string_view passwordConfirm);
    void ShowError(bool active, const std::string& key = "");

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> NextStep();
    Task<> BackCode();
    Task<> ResetPassword();
    Task<> BackPassword();
    Task<> BackFinished();
    /// Plays a panel's tween backwards and waits for it.
    static Task<> HidePanel(std::string tag);
    void Run(Task<> task);
};

} // namespace gf

#pragma once
// The first recovery panel: the player types the account's e-mail address and the server sends a code
// there. The address stays in the field while the code and new-password panels are up, since the reset
// request sends it again.
//
//   <PresentationForgotPassword emailInput="Panel/Email/Field"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextInput.h"

#include <string>

namespace gf {

class PresentationForgotPassword final : public Behaviour {
public:
    static constexpr const char* FORGOT_PASSWORD_FORM_TAG = "ForgotPasswordForm";
    static constexpr const char* FORGOT_PASSWORD_ERROR_TAG = "ForgotPasswordError";
    static constexpr const char* FORGOT_PASSWORD_LOADING_TAG = "ForgotPasswordLoading";

    static inline Ref<PresentationForgotPassword> data;

    Ref<TextInput> emailInput;
    FIELDS(emailInput)

    /// True while the recovery request runs.
    bool loading = false;

    /// Empties the address and slides the panel in.
    void ShowForm();
    /// The send button.
    void ClickRest();
    /// Back to the log-in form.
    void BackClick();
    std::string GetEmail() const;

    void ShowError(bool active);
    Task<> HideForm();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> ResetPassword();
    Task<> Back();
    void Run(Task<> task);
};

} // namespace gf

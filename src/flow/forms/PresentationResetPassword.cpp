/*
 * Runs the last three panels of a password recovery: code, new password and confirmation. The code
 * is checked here only for its length and stays in its field while the new password is typed; one
 * request then carries the address, the code and the password together. The address comes from the
 * forgot-password panel, which must therefore still hold it. Each move between panels waits for
 * the old one to slide out before the next one comes in.
 */
#include "flow/forms/PresentationResetPassword.h"

#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "core/ui/LocalizationUtilities.h"
#include "flow/forms/PresentationForgotPassword.h"
#include "flow/forms/PresentationLogin.h"
#include "flow/presentation/Presentation.h"

#include "engine/content/Registry.h"
#include "engine/text/Utf8.h"

namespace gf {

GF_BEHAVIOUR(PresentationResetPassword);
GF_OPERATION(PresentationResetPassword, NextStepClick);
GF_OPERATION(PresentationResetPassword, BackCodeClick);
GF_OPERATION(PresentationResetPassword, ClickRestPassword);
GF_OPERATION(PresentationResetPassword, BackPasswordClick);
GF_OPERATION(PresentationResetPassword, BackFinishedClick);

void PresentationResetPassword::Awake() {
    data = this;
}

void PresentationResetPassword::OnDestroy() {
    // A newer instance may have registered itself already; its reference must survive this one's
    // end.
    if (data == this) data = nullptr;
}

void PresentationResetPassword::Start() {
    // The line hides as the player types again; its key stays until the next error sets another.
    for (auto* input : {passwordInput.Get(), confirmPasswordInput.Get()})
        if (input) input->onChanged.Listen(*this, [this](const std::string&) { ShowError(false); });
}

void PresentationResetPassword::Run(Task<> task) {
    // As the log-in form does: the overlay's object outlasts its canvas going off.
    if (Presentation::data)
        Presentation::data->StartTask(std::move(task));
    else
        StartTask(std::move(task));
}

// Two empty fields match, so they are reported as too short. Length is counted in code points, not
// bytes: "pässword" has 8 and passes, though it takes 9 bytes in UTF-8.
std::string PresentationResetPassword::IsValidPassword(std::string_view password, std::string_view passwordConfirm) {
    if (password != passwordConfirm) return ERROR_PASSWORD_DIFFERENT;
    if (Utf8::CountCodePoints(password) < kMinPasswordCharacters) return ERROR_PASSWORD_SHORT;
    return "";
}

// An empty key leaves the line's text as it is, which lets callers hide the line without naming an
// error.
void PresentationResetPassword::ShowError(bool active, const std::string& key) {
    if (!key.empty() && errorLocalizeStringEvent)
        LocalizationUtilities::UpdateReference(*errorLocalizeStringEvent, key);
    AnimatorUtilities::AnimateElement(RESET_PASSWORD_ERROR_TAG, active);
}

// The tag is taken by value, so the coroutine owns its copy across the wait.
Task<> PresentationResetPassword::HidePanel(std::string tag) {
    AnimatorUtilities::AnimateElement(tag, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(tag);
}

void PresentationResetPassword::ShowCodeForm() {
    if (codeInput) codeInput->SetText("", false);
    AnimatorUtilities::AnimateElement(CODE_PASSWORD_FORM_TAG, true);
}

void PresentationResetPassword::ShowPasswordForm() {
    if (passwordInput) passwordInput->SetText("", false);
    if (confirmPasswordInput) confirmPasswordInput->SetText("", false);
    AnimatorUtilities::AnimateElement(NEW_PASSWORD_FORM_TAG, true);
}

void PresentationResetPassword::NextStepClick() {
    // Only the length is tested, so a wrong code of 6 characters goes through here and is refused
    // by the server at the final request.
    if (!codeInput || Utf8::CountCodePoints(codeInput->Text()) != kCodeCharacters) return;
    Run(NextStep());
}

// Nothing is sent at this step; the code waits in its input until ResetPassword reads it.
Task<> PresentationResetPassword::NextStep() {
    co_await HidePanel(CODE_PASSWORD_FORM_TAG);
    ShowPasswordForm();
}

void PresentationResetPassword::BackCodeClick() {
    Run(BackCode());
}

Task<> PresentationResetPassword::BackCode() {
    co_await HidePanel(CODE_PASSWORD_FORM_TAG);
    if (PresentationForgotPassword::data) PresentationForgotPassword::data->ShowForm();
}

void PresentationResetPassword::ClickRestPassword() {
    if (loading) return;
    Run(ResetPassword());
}

// Checks the pair locally, then sends it with the address and code from the two earlier panels.
// All the texts are copied before the wait, so typing during the request does not change what was
// sent.
Task<> PresentationResetPassword::ResetPassword() {
    std::string password = passwordInput ? passwordInput->Text() : "";
    std::string confirm = confirmPasswordInput ? confirmPasswordInput->Text() : "";
    if (std::string key = IsValidPassword(password, confirm); !key.empty()) {
        ShowError(true, key);
        co_return;
    }
    std::string email = PresentationForgotPassword::data ? PresentationForgotPassword::data->GetEmail() : "";
    std::string code = codeInput ? codeInput->Text() : "";
    loading = true;
    AnimatorUtilities::AnimateElement(RESET_PASSWORD_LOADING_TAG, true);
    // Starts as a failure, since an empty status would count as success and show the confirmation
    // with no server asked.
    ServerStatus error = ServerError{1, "ConnectionError: no game server"};
    if (WebRequests::service) error = co_await WebRequests::service->ResetPassword(email, code, password);
    AnimatorUtilities::AnimateElement(RESET_PASSWORD_LOADING_TAG, false);
    if (!error) {
        ShowError(false);
        co_await HidePanel(NEW_PASSWORD_FORM_TAG);
        AnimatorUtilities::AnimateElement(PASSWORD_FINISHED_MESSAGE_TAG, true);
    } else {
        // A wrong code, a spent one and a lost connection read alike: the player tries the code again.
        ShowError(true, ERROR_CODE);
    }
    // Held until the panel has slid out, so a late press cannot send the same code twice.
    loading = false;
}

void PresentationResetPassword::BackPasswordClick() {
    Run(BackPassword());
}

// ShowCodeForm empties the code field, so the player has to type the code again after coming back.
Task<> PresentationResetPassword::BackPassword() {
    ShowError(false);
    co_await HidePanel(NEW_PASSWORD_FORM_TAG);
    ShowCodeForm();
}

void PresentationResetPassword::BackFinishedClick() {
    Run(BackFinished());
}

Task<> PresentationResetPassword::BackFinished() {
    co_await HidePanel(PASSWORD_FINISHED_MESSAGE_TAG);
    if (PresentationLogin::data) PresentationLogin::data->ShowLoginForm();
}

} // namespace gf

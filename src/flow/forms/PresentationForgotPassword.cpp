/*
 * Drives the e-mail step of a password recovery. A press on send checks the typed address, asks
 * the server for a code and, once that succeeds, slides this panel out and hands over to the code
 * panel; the back button hands over to the log-in form instead. The steps are coroutines started
 * through Run, and each hand-over waits for the slide-out, so two panels do not overlap.
 */
#include "flow/forms/PresentationForgotPassword.h"

#include "core/data/utilities/ValidationUtilities.h"
#include "core/net/WebRequests.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/forms/PresentationLogin.h"
#include "flow/forms/PresentationResetPassword.h"
#include "flow/presentation/Presentation.h"

#include "engine/content/Registry.h"

namespace gf {

GF_BEHAVIOUR(PresentationForgotPassword);
GF_OPERATION(PresentationForgotPassword, ClickRest);
GF_OPERATION(PresentationForgotPassword, BackClick);

void PresentationForgotPassword::Awake() {
    data = this;
}

void PresentationForgotPassword::OnDestroy() {
    // Clears the shared reference only if it still points here, so a newer panel that has
    // registered itself keeps its place.
    if (data == this) data = nullptr;
}

void PresentationForgotPassword::Start() {
    if (emailInput) emailInput->onChanged.Listen(*this, [this](const std::string&) { ShowError(false); });
}

void PresentationForgotPassword::Run(Task<> task) {
    // As the log-in form does: the overlay's object outlasts its canvas going off.
    if (Presentation::data)
        Presentation::data->StartTask(std::move(task));
    else
        StartTask(std::move(task));
}

void PresentationForgotPassword::ShowForm() {
    if (emailInput) emailInput->SetText("", false);
    AnimatorUtilities::AnimateElement(FORGOT_PASSWORD_FORM_TAG, true);
}

std::string PresentationForgotPassword::GetEmail() const {
    return emailInput ? emailInput->Text() : "";
}

void PresentationForgotPassword::ShowError(bool active) {
    AnimatorUtilities::AnimateElement(FORGOT_PASSWORD_ERROR_TAG, active);
}

Task<> PresentationForgotPassword::HideForm() {
    ShowError(false);
    AnimatorUtilities::AnimateElement(FORGOT_PASSWORD_FORM_TAG, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(FORGOT_PASSWORD_FORM_TAG);
}

void PresentationForgotPassword::ClickRest() {
    if (loading) return;
    Run(ResetPassword());
}

// The success path ends with the address still in the field, because the reset request later reads
// it through GetEmail.
Task<> PresentationForgotPassword::ResetPassword() {
    std::string email = GetEmail();
    if (!ValidationUtilities::IsValidEmail(email)) {
        ShowError(true);
        co_return;
    }
    loading = true;
    AnimatorUtilities::AnimateElement(FORGOT_PASSWORD_LOADING_TAG, true);
    // An empty status means success, so the status starts as a failure: without a service the
    // player gets the error line and not the code panel.
    ServerStatus error = ServerError{1, "ConnectionError: no game server"};
    if (WebRequests::service) error = co_await WebRequests::service->ForgotPassword(email);
    AnimatorUtilities::AnimateElement(FORGOT_PASSWORD_LOADING_TAG, false);
    if (!error) {
        co_await HideForm();
        if (PresentationResetPassword::data) PresentationResetPassword::data->ShowCodeForm();
    } else {
        ShowError(true);
    }
    // Cleared only after the slide-out, so a second press on the leaving panel sends no second
    // request.
    loading = false;
}

void PresentationForgotPassword::BackClick() {
    Run(Back());
}

Task<> PresentationForgotPassword::Back() {
    co_await HideForm();
    if (PresentationLogin::data) PresentationLogin::data->ShowLoginForm();
}

} // namespace gf

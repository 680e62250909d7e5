#include "flow/forms/PresentationLogin.h"

#include "core/data/utilities/ValidationUtilities.h"
#include "core/ui/AnimatorUtilities.h"
#include "flow/auth/AuthenticationProvider.h"
#include "flow/forms/PresentationForgotPassword.h"
#include "flow/forms/PresentationResetPassword.h"
#include "flow/presentation/Presentation.h"
#include "flow/presentation/PresentationUtilities.h"
#include "flow/scenes/SceneLoader.h"
#include "flow/startup/Gearfang.h"
#include "menus/hub/MenuMenus.h"

#include "engine/content/Registry.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Canvas.h"

namespace gf {

GF_BEHAVIOUR(PresentationLogin);
GF_OPERATION(PresentationLogin, OpenLoginForm);
GF_OPERATION(PresentationLogin, HideLoginForm);
GF_OPERATION(PresentationLogin, ClickLogin);
GF_OPERATION(PresentationLogin, ForgotPasswordClick);

void PresentationLogin::Awake() {
    data = this;
    // The recovery panels have Back buttons of their own: the menu's Back key waits while one is on screen.
    // Asked at each press, so panels hidden with the overlay's canvas (a scene load ending under them) do not
    // leave the key dead for good.
    MenuBackAction::heldElsewhere = [] { return RecoveryOnScreen(); };
}

void PresentationLogin::OnDestroy() {
    if (data != this) return;
    data = nullptr;
    MenuBackAction::heldElsewhere = nullptr;
}

bool PresentationLogin::RecoveryOnScreen() {
    for (const char* tag :
         {PresentationForgotPassword::FORGOT_PASSWORD_FORM_TAG, PresentationResetPassword::CODE_PASSWORD_FORM_TAG,
          PresentationResetPassword::NEW_PASSWORD_FORM_TAG, PresentationResetPassword::PASSWORD_FINISHED_MESSAGE_TAG}) {
        // Coming or going: between the log-in form and a panel, neither is up for a moment.
        if (!AnimatorUtilities::DOTweenAnimationIsOff(tag)) return true;
    }
    auto shown = [](Node* panel) {
        auto* group = panel ? panel->Get<CanvasGroup>() : nullptr;
        return panel && panel->ActiveInHierarchy() && group && group->alpha > 0;
    };
    if (auto* forgot = PresentationForgotPassword::data.Get(); forgot && shown(&forgot->node())) return true;
    if (auto* reset = PresentationResetPassword::data.Get())
        for (const char* panel : {"Code", "NewPassword", "Finished"})
            if (shown(reset->node().Find(panel))) return true;
    return false;
}

void PresentationLogin::Start() {
    // Typing again is the player's answer to the error line.
    for (auto* input : {emailInput.Get(), passwordInput.Get()})
        if (input) input->onChanged.Listen(*this, [this](const std::string&) { ShowError(false); });
}

void PresentationLogin::Run(Task<> task) {
    // The overlay switches its canvas off when it hides, which would end a task of the form halfway through
    // the hide; the overlay's own object stays on.
    if (Presentation::data)
        Presentation::data->StartTask(std::move(task));
    else
        StartTask(std::move(task));
}

bool PresentationLogin::IsValidLogin(std::string_view email, std::string_view password) {
    return Utf8::CountCodePoints(password) >= kMinPasswordCharacters && ValidationUtilities::IsValidEmail(email);
}

void PresentationLogin::OpenLoginForm() {
    Run(GoToLogInForm(nullptr));
    // In the menu the Back key closes the form first.
    if (auto* back = MenuBackAction::Instance.Get())
        back->AddModalAction([] {
            if (auto* form = data.Get()) form->HideLoginForm();
        });
}

void PresentationLogin::ShowLoginForm() {
    Run(GoToLogInForm(backCallback));
}

Task<> PresentationLogin::GoToLogInForm(BackCallback callback) {
    backCallback = std::move(callback);
    if (passwordInput) passwordInput->SetText("", false);
    if (accountWarningObj) accountWarningObj->SetActive(!SceneLoader::loader || SceneLoader::IsMenuScene());
    if (Presentation::data) co_await Presentation::data->SetPresentation(true);
    AnimatorUtilities::AnimateElement(LOG_IN_FORM_TAG, true);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(LOG_IN_FORM_TAG);
}

void PresentationLogin::ShowError(bool active) {
    AnimatorUtilities::AnimateElement(LOG_IN_ERROR_TAG, active);
}

Task<> PresentationLogin::HideForm() {
    ShowError(false);
    AnimatorUtilities::AnimateElement(LOG_IN_FORM_TAG, false);
    co_await AnimatorUtilities::WaitForDOTweenAnimation(LOG_IN_FORM_TAG);
}

void PresentationLogin::CallCallbackFunction(bool exitScene) {
    if (!backCallback) return;
    // Cleared first: the opener may open the form again from its callback.
    auto callback = std::move(backCallback);
    backCallback = nullptr;
    callback(exitScene);
}

void PresentationLogin::ClickLogin() {
    if (loading) return;
    Run(Login());
}

Task<> PresentationLogin::Login() {
    std::string email = emailInput ? emailInput->Text() : "";
    std::string password = passwordInput ? passwordInput->Text() : "";
    if (!IsValidLogin(email, password)) {
        ShowError(true);
        co_return;
    }
    loading = true;
    AnimatorUtilities::AnimateElement(LOG_IN_LOADING_IN_TAG, true);
    ServerStatus error = co_await AuthenticationProvider::AuthenticatePassword(email, password);
    AnimatorUtilities::AnimateElement(LOG_IN_LOADING_IN_TAG, false);
    if (!error) {
        co_await HideForm();
        // The overlay stays up: the start-up runs again under it, now signed in to the other account.
        if (Gearfang::Instance) Gearfang::Instance->StartTask(Gearfang::Instance->ReloadGame(true));
        loading = false;
        CallCallbackFunction(true);
    } else if (error->code == kHackCode) {
        co_await HideForm();
        PresentationUtilities::Raise(PresentationUtilities::HackAlert());
        loading = false;
        CallCallbackFunction(true);
    } else {
        // A connection failure is a refusal like any other; the opener hears nothing until the form closes.
        ShowError(true);
        loading = false;
    }
}

void PresentationLogin::HideLoginForm() {
    Run(Hide());
}

Task<> PresentationLogin::Hide() {
    // A close pressed while the form still slides in takes it back from where it stands: the form never
    // stays up once the opener has been told it closed.
    co_await HideForm();
    if (Presentation::data) co_await Presentation::data->SetPresentation(false);
    CallCallbackFunction(false);
    if (auto* back = MenuBackAction::Instance.Get()) back->RemoveModalAction();
}

void PresentationLogin::ForgotPasswordClick() {
    Run(ForgotPassword());
}

Task<> PresentationLogin::ForgotPassword() {
    co_await HideForm();
    if (PresentationForgotPassword::data) PresentationForgotPassword::data->ShowForm();
}

} // namespace gf

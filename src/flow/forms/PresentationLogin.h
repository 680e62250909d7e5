#pragma once
// The e-mail log-in form on the overlay. A log-in that the server accepts stores the account's tokens and
// starts the game over in that account; the forgot link leads to the recovery forms, which come back here.
//
//   <PresentationLogin emailInput="Panel/Email/Field" passwordInput="Panel/Password/Field"
//                      accountWarningObj="Panel/Warning"/>
//
// An opener that pauses for the form (the tutorial) passes a callback and hears how it ended: true when the
// player left for another account or was stopped by the hack screen, false when the form was closed.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextInput.h"

#include <functional>
#include <string_view>

namespace gf {

class PresentationLogin final : public Behaviour {
public:
    static constexpr const char* LOG_IN_FORM_TAG = "LogInForm";
    static constexpr const char* LOG_IN_LOADING_IN_TAG = "LogInLoadingIn";
    static constexpr const char* LOG_IN_ERROR_TAG = "LogInError";
    /// The server takes no shorter password, so a shorter one is refused before asking.
    static constexpr int kMinPasswordCharacters = 8;
    /// The code the server answers a log-in with when it takes the device for a cheat's.
    static constexpr int kHackCode = 211;

    static inline Ref<PresentationLogin> data;

    Ref<TextInput> emailInput;
    Ref<TextInput> passwordInput;
    /// Tells the player that the account on this device is left behind; shown only when opened in the menu.
    Ref<Node> accountWarningObj;
    FIELDS(emailInput, passwordInput, accountWarningObj)

    using BackCallback = std::function<void(bool exitScene)>;

    /// True while a log-in request runs.
    bool loading = false;
    BackCallback backCallback;

    /// The settings' switch-account button: the form without a callback.
    void OpenLoginForm();
    Task<> GoToLogInForm(BackCallback callback);
    /// The way back from the recovery forms. The opener's callback is kept: an opener that paused for the
    /// form still hears when it closes.
    void ShowLoginForm();
    /// The close button.
    void HideLoginForm();
    void ClickLogin();
    void ForgotPasswordClick();

    void ShowError(bool active);
    Task<> HideForm();
    void CallCallbackFunction(bool exitScene);

    /// Whether the pair may be sent: an e-mail address exactly as typed and a long enough password.
    static bool IsValidLogin(std::string_view email, std::string_view password);
    /// A recovery panel is shown or coming or going.
    static bool RecoveryOnScreen();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Task<> Login();
    Task<> Hide();
    Task<> ForgotPassword();
    /// Starts a task of the form where it survives the overlay hiding its canvas.
    void Run(Task<> task);
};

} // namespace gf

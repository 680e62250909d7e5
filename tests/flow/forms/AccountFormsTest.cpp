/*
 * Drives the shipped log-in, recovery and password-reset forms through their text fields and click
 * handlers, then checks what shows on screen and what reaches a loopback server. The AccountForms
 * fixture sets up the save, the web client and the forms anew for each test. A test usually starts
 * a form step, lets its tweens settle, sets the fields, presses a button, pumps until loading
 * drops, settles again and reads the panel alphas and recorded requests. Tweens move with frames
 * while replies arrive in real time, so each needs its own kind of wait.
 */
#include "core/net/WebRequests.h"
#include "core/storage/Storage.h"
#include "flow/forms/PresentationForgotPassword.h"
#include "flow/forms/PresentationLogin.h"
#include "flow/forms/PresentationResetPassword.h"
#include "menus/hub/MenuMenus.h"
#include "support/HttpListener.h"
#include "support/SourceDir.h"

#include "../../engine/platform/TempFolder.h"
#include "../../engine/ui/UiFixture.h"
#include "engine/anim/TweenSystem.h"
#include "engine/content/Content.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextSystem.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace gf {
namespace {

const std::filesystem::path shipped = gf::test::SourceDir() / "content";

// The shipped account forms on a canvas of their own, with the local save and the game-server client talking
// to a listener on loopback. No overlay: the forms then run their steps on themselves.
struct AccountForms : test::UiTest {
    // Content, the save and the web client are in place before the forms are instantiated, and
    // only after two frames are the three data pointers read, since the forms have to start first.
    // The atlas check is an EXPECT because GoogleTest's ASSERT macros return from the function,
    // which a constructor does not allow.
    AccountForms() : platform({.dataFolder = folder.path, .appVersion = "0.1.0"}) {
        world->AddSubsystem(platform);
        world->AddSubsystem(net);
        world->AddSubsystem(text);
        world->AddSubsystem(tweens);
        EXPECT_TRUE(SpriteAtlas::Load(SpriteAtlas::DefaultFolder()));
        Content::Get().Open(shipped);
        Scene& scene = *world->ActiveScene();
        storage = &scene.CreateRoot("Storage").Add<Storage>();
        storage->LoadGameData();
        web = &scene.CreateRoot("WebRequests").Add<WebRequests>();
        web->baseUrl = server.Url("/");
        forms = &Content::Get().Instantiate("flow/forms/account-forms", MakeCanvas("Overlay").node());
        Frames(2);
        login = PresentationLogin::data.Get();
        forgot = PresentationForgotPassword::data.Get();
        reset = PresentationResetPassword::data.Get();
    }
    // The world is closed while platform, net and the other members are still alive, because they
    // are destroyed after this body but before the UiTest base. The sprite atlas is cleared last,
    // once the nodes that could draw from it are gone.
    ~AccountForms() override {
        world->RemoveSubsystem(tweens);
        world->RemoveSubsystem(text);
        CloseWorld();
        SpriteAtlas::Clear();
    }

    /// How far a part of the forms has faded in: 0 hidden, 1 shown.
    float Alpha(const std::string& path) {
        // A missing node or group gives -1, which matches neither the hidden nor the shown value,
        // so a wrong path cannot pass as a hidden panel.
        Node* n = forms->Find(path);
        EXPECT_TRUE(n) << path;
        auto* group = n ? n->Get<CanvasGroup>() : nullptr;
        return group ? group->alpha : -1;
    }
    /// Frames, with the wall clock passing for replies, until the condition holds or the time is up.
    bool Pump(const std::function<bool()>& done, double seconds = 5) {
        // Checks the condition before the clock, so one that already holds costs no frame: a press
        // that leaves loading down is not waited for. Running out of time only returns false; the
        // caller has to test the result.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        return true;
    }
    /// Lets every tween of a step end.
    void Settle() { RunFor(1); }
    int Sent(const std::string& target) {
        int n = 0;
        for (auto& r : server.Requests()) n += r.target == target;
        return n;
    }

    test::TempFolder folder;
    Platform platform;
    NetSystem net;
    TextSystem text{shipped.string()};
    TweenSystem tweens;
    test::HttpListener server;
    Storage* storage = nullptr;
    WebRequests* web = nullptr;
    Node* forms = nullptr;
    PresentationLogin* login = nullptr;
    PresentationForgotPassword* forgot = nullptr;
    PresentationResetPassword* reset = nullptr;
};

constexpr const char* kLogInError = "LogIn/Panel/Error";
constexpr const char* kNewPasswordError = "ResetPassword/NewPassword/Panel/Error";

TEST_F(AccountForms, LogInChecksTheAddressAndPasswordBeforeAsking) {
    ASSERT_TRUE(login && login->emailInput && login->passwordInput);
    struct Case {
        const char* email;
        const char* password;
        bool sent;
    };
    // The limit is eight characters, not bytes: seven digits fail, and so does the accented
    // password, whose nine bytes would pass a byte count. A display name around the address or a
    // trailing space is refused as well. Only the last row is sent.
    const Case cases[] = {
        {"rider@example.com", "1234567", false},   {"Rider <rider@example.com>", "12345678", false},
        {"rider@example.com ", "12345678", false}, {"rider@example.com", "ñandú12", false}, // 7 characters in 9 bytes
        {"rider@example.com", "12345678", true},
    };
    // The server turns down the one valid pair too, so the error line and the open form look the
    // same in each row and only the request count tells a local refusal from the server's.
    server.Reply(401, {}, R"({"success":false,"error":{"code":105,"message":"Wrong e-mail or password"}})");
    login->StartTask(login->GoToLogInForm(nullptr));
    Settle();
    int sent = 0;
    for (const auto& c : cases) {
        login->emailInput->SetText(c.email);
        login->passwordInput->SetText(c.password);
        Settle();
        ASSERT_EQ(Alpha(kLogInError), 0) << "typing hides the line: " << c.email << " / " << c.password;
        login->ClickLogin();
        if (c.sent) ++sent;
        EXPECT_TRUE(Pump([&] { return !login->loading; }));
        Settle();
        EXPECT_EQ(Sent("/users/authenticate"), sent) << c.email << " / " << c.password;
        EXPECT_EQ(Alpha(kLogInError), 1) << "both a local and a server refusal show the line";
        EXPECT_EQ(Alpha("LogIn"), 1) << "the form stays open";
    }
}

TEST_F(AccountForms, TheOpenerHearsHowTheFormEnded) {
    struct Case {
        int status;
        const char* reply;
        const char* heard; // what the opener hears once the reply is in, and after a close
    };
    // The comma splits what was heard when the reply came from what was heard at the close. An
    // accepted log-in tells the opener true and the later close adds nothing, and error 211 ends
    // the same way despite its 401. Error 105 keeps the form open, so the opener hears false only
    // when it closes.
    const Case cases[] = {
        {200, R"({"success":true,"data":{"accessToken":"a-2","refreshToken":"r-2"}})", "true,"},
        {401, R"({"success":false,"error":{"code":211,"message":"tampered"}})", "true,"},
        {401, R"({"success":false,"error":{"code":105,"message":"wrong"}})", ",false"},
    };
    for (const auto& c : cases) {
        server.ReplyOnce(c.status, {}, c.reply);
        std::string heard;
        login->StartTask(login->GoToLogInForm([&](bool exitScene) { heard += exitScene ? "true" : "false"; }));
        Settle();
        login->emailInput->SetText("rider@example.com");
        login->passwordInput->SetText("gravel-road-9");
        login->ClickLogin();
        EXPECT_TRUE(Pump([&] { return !login->loading; })) << c.reply;
        Settle();
        heard += ",";
        login->HideLoginForm();
        Settle();
        EXPECT_EQ(heard, c.heard) << c.reply;
        EXPECT_EQ(Alpha("LogIn"), 0) << c.reply;
    }
    ASSERT_TRUE(storage->Data->auth);
    // Two refusals came after the accepted log-in, so finding a-2 also shows that they left the
    // stored tokens alone.
    EXPECT_EQ(storage->Data->auth->accessToken, "a-2") << "the accepted log-in kept its tokens";

    // Out to the recovery panels and back: the opener is still told when the form closes.
    std::string heard;
    login->StartTask(login->GoToLogInForm([&](bool exitScene) { heard += exitScene ? "true" : "false"; }));
    Settle();
    login->ForgotPasswordClick();
    Settle();
    EXPECT_EQ(Alpha("LogIn"), 0);
    EXPECT_EQ(Alpha("ForgotPassword"), 1);
    forgot->BackClick();
    Settle();
    EXPECT_EQ(Alpha("LogIn"), 1);
    EXPECT_EQ(heard, "") << "nobody is told while the player is still on the forms";
    login->HideLoginForm();
    Settle();
    EXPECT_EQ(heard, "false");
}

TEST_F(AccountForms, AClosePressedWhileTheFormSlidesInTakesItBackBeforeTellingTheOpener) {
    bool hidden = false;
    int calls = 0;
    login->StartTask(login->GoToLogInForm([&](bool exitScene) {
        ++calls;
        EXPECT_FALSE(exitScene);
        // Read inside the callback: checking after Settle would find the form hidden whichever
        // came first, the call or the slide out.
        hidden = Alpha("LogIn") == 0;
    }));
    Frames(3);
    ASSERT_GT(Alpha("LogIn"), 0);
    ASSERT_LT(Alpha("LogIn"), 1) << "still sliding in";
    login->HideLoginForm();
    Settle();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hidden) << "the opener hears of the close once the form is gone";
    EXPECT_EQ(Alpha("LogIn"), 0);
}

TEST_F(AccountForms, InTheMenuBackClosesTheFormAndWaitsWhileTheRecoveryPanelsAreUp) {
    // MenuBackAction has to be in the scene and started before the form opens, because opening is
    // when the form puts its close on the modal stack.
    auto& back = world->ActiveScene()->CreateRoot("Back").Add<MenuBackAction>();
    Frames(1);
    login->OpenLoginForm();
    Settle();
    ASSERT_EQ(back.modalAcitons.size(), 1u) << "the form's close is the top modal";

    login->ForgotPasswordClick();
    Settle();
    EXPECT_EQ(Alpha("ForgotPassword"), 1);
    EXPECT_TRUE(PresentationLogin::RecoveryOnScreen()) << "the recovery panels have their own Back";
    // This press must not run the log-in form's close while that form is hidden behind the
    // recovery panels; the second press, after the form returns, is the one that does.
    back.Back();
    Settle();
    EXPECT_EQ(Alpha("ForgotPassword"), 1) << "the Back key waits";

    forgot->BackClick();
    Settle();
    EXPECT_EQ(Alpha("LogIn"), 1);
    EXPECT_FALSE(PresentationLogin::RecoveryOnScreen()) << "the log-in form gives the Back key back";
    back.Back();
    Settle();
    EXPECT_EQ(Alpha("LogIn"), 0) << "Back closed the form";
    EXPECT_TRUE(back.modalAcitons.empty()) << "and took its close off the stack";
}

TEST_F(AccountForms, RecoveryPanelsHiddenWithTheirCanvasLeaveTheMenusBackWorking) {
    auto& back = world->ActiveScene()->CreateRoot("Back").Add<MenuBackAction>();
    Frames(1);
    login->OpenLoginForm();
    Settle();
    login->ForgotPasswordClick();
    Settle();
    ASSERT_EQ(Alpha("ForgotPassword"), 1);
    // A scene load that ends under the panel takes the overlay's canvas, and the panel with it.
    forms->Parent()->SetActive(false);
    Settle();
    int pressed = 0;
    // The action removes itself, so the count shows whether Back ran it. Were the hidden panel
    // still taken to be on screen, Back would wait and pressed would stay 0.
    back.AddModalAction([&] {
        ++pressed;
        back.RemoveModalAction();
    });
    back.Back();
    EXPECT_EQ(pressed, 1) << "Back answers again once no recovery panel is on screen";
}

TEST_F(AccountForms, NewPasswordsFollowTheirRulesInOrder) {
    using R = PresentationResetPassword;
    struct Case {
        const char* password;
        const char* confirm;
        const char* key;
    };
    // An empty key means the pair is accepted. short1 and short2 break both rules and report the
    // difference; the accented pair matches but has seven characters, so it is short.
    const Case cases[] = {
        {"short1", "short2", R::ERROR_PASSWORD_DIFFERENT}, // differing is told before short
        {"1234567", "1234567", R::ERROR_PASSWORD_SHORT},       {"ñandú12", "ñandú12", R::ERROR_PASSWORD_SHORT},
        {"12345678", "12345679", R::ERROR_PASSWORD_DIFFERENT}, {"12345678", "12345678", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(R::IsValidPassword(c.password, c.confirm), c.key) << c.password;

    // Through the panel: a broken rule shows its line and asks nothing; the good pair is sent with the address
    // and the code, and the confirmation follows.
    server.Reply(200, {}, R"({"success":true})");
    // The address and the code are read from the other panels' fields when the reset is sent, so
    // they are filled in first. The form encoding turns @ into %40.
    forgot->emailInput->SetText("rider@example.com");
    reset->codeInput->SetText("120934");
    reset->ShowPasswordForm();
    Settle();
    for (const auto& c : cases) {
        reset->passwordInput->SetText(c.password);
        reset->confirmPasswordInput->SetText(c.confirm);
        Settle();
        ASSERT_EQ(Alpha(kNewPasswordError), 0) << "typing hides the line";
        reset->ClickRestPassword();
        Pump([&] { return !reset->loading; });
        Settle();
        if (*c.key) {
            EXPECT_EQ(Alpha(kNewPasswordError), 1) << c.password;
            EXPECT_EQ(reset->errorLocalizeStringEvent->Entry().key, c.key) << c.password;
        }
    }
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/users/password/reset");
    EXPECT_EQ(requests[0].body, "email=rider%40example.com&hash=120934&password=12345678");
    EXPECT_EQ(Alpha("ResetPassword/NewPassword"), 0);
    EXPECT_EQ(Alpha("ResetPassword/Finished"), 1);
}

TEST_F(AccountForms, TheCodeMovesOnAtExactlySixCharactersAndSilentlyStaysOtherwise) {
    reset->ShowCodeForm();
    Settle();
    for (const char* code : {"", "12345", "1234 "}) {
        reset->codeInput->SetText(code);
        reset->NextStepClick();
        Settle();
        EXPECT_EQ(Alpha("ResetPassword/Code"), 1) << "'" << code << "'";
        EXPECT_EQ(Alpha("ResetPassword/NewPassword"), 0) << "'" << code << "'";
        EXPECT_EQ(Alpha(kNewPasswordError), 0) << "no error for a short code";
    }
    reset->passwordInput->SetText("left over");
    reset->codeInput->SetText("1234567"); // the field takes six
    EXPECT_EQ(reset->codeInput->Text(), "123456");
    reset->NextStepClick();
    Settle();
    EXPECT_EQ(Alpha("ResetPassword/Code"), 0);
    EXPECT_EQ(Alpha("ResetPassword/NewPassword"), 1);
    EXPECT_EQ(reset->passwordInput->Text(), "") << "the new-password panel opens empty";

    // Back from the code goes to an emptied address: a new code must be asked for.
    forgot->emailInput->SetText("rider@example.com");
    // Leaving the password panel clears the code, and leaving the code panel clears the address,
    // so each step back has to be filled in anew.
    reset->BackPasswordClick();
    Settle();
    EXPECT_EQ(reset->codeInput->Text(), "");
    reset->BackCodeClick();
    Settle();
    EXPECT_EQ(Alpha("ForgotPassword"), 1);
    EXPECT_EQ(forgot->GetEmail(), "");
}

TEST_F(AccountForms, ASendButtonPressedAgainWhileItsRequestRunsSendsNothingMore) {
    // A listener of its own for each form, each holding its request open.
    test::HttpListener holds[3];
    for (auto& h : holds) h.Hang();
    // Long enough that no held request times out during the test, which would end its loading
    // state and lower the in-flight count.
    web->timeoutSeconds = 60;
    login->emailInput->SetText("rider@example.com");
    login->passwordInput->SetText("gravel-road-9");
    forgot->emailInput->SetText("rider@example.com");
    reset->codeInput->SetText("120934");
    reset->passwordInput->SetText("new-road-42");
    reset->confirmPasswordInput->SetText("new-road-42");
    struct Form {
        std::function<void()> press;
        const bool* loading;
        const char* target;
        const char* busy;
    };
    const Form sends[] = {
        {[&] { login->ClickLogin(); }, &login->loading, "/users/authenticate", "LogIn/Panel/Busy"},
        {[&] { forgot->ClickRest(); }, &forgot->loading, "/users/password/recovery", "ForgotPassword/Panel/Busy"},
        {[&] { reset->ClickRestPassword(); }, &reset->loading, "/users/password/reset",
         "ResetPassword/NewPassword/Panel/Busy"},
    };
    for (int k = 0; k < 3; ++k) {
        const Form& f = sends[k];
        test::HttpListener& hold = holds[k];
        web->baseUrl = hold.Url("/");
        f.press();
        // The first request has to be with the listener before the button is pressed again; the
        // further presses then meet a request that is truly running.
        EXPECT_TRUE(Pump([&] { return hold.Requests().size() == 1; })) << f.target;
        for (int i = 0; i < 3; ++i) {
            f.press();
            Frames(20);
        }
        // The listener takes one exchange at a time, so the client's own count shows a second request.
        EXPECT_EQ(world->Scheduler().requestsInFlight, k + 1) << f.target;
        EXPECT_TRUE(*f.loading) << f.target;
        EXPECT_EQ(Alpha(f.busy), 1) << "the busy cover is up: " << f.target;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Frames(2);
    for (int k = 0; k < 3; ++k) {
        auto requests = holds[k].Requests();
        ASSERT_EQ(requests.size(), 1u) << sends[k].target;
        EXPECT_EQ(requests[0].target, sends[k].target);
    }
}

} // namespace
} // namespace gf

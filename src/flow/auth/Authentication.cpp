/*
 * Chooses one sign-in provider for the running platform and drives it for the start-up. Awake
 * registers the singleton and Start picks the provider; StartAuthenticateProvider then runs its
 * set-up and waits on Completed, and SyncUserAndProvider builds on that to compare the signed-in
 * account with the save. Provider is the state they share, and it may be null.
 */
#include "flow/auth/Authentication.h"

#include "core/storage/Storage.h"
#include "engine/app/Application.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Singleton.h"
#include "flow/auth/AuthenticationProviders.h"

namespace gf {

GF_BEHAVIOUR(Authentication);

void Authentication::Awake() {
    RegisterSingleton(Instance, *this);
}

void Authentication::Start() {
    // A duplicate stops here, so it is neither kept across loads nor given a provider.
    if (Instance.Get() != this) return;
    KeepAcrossSceneLoads(*this);
    // At start, when every provider component of the object exists.
    ChooseProvider();
}

void Authentication::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void Authentication::ChooseProvider() {
    Provider = nullptr;
    auto* platform = Platform::Current();
    PlatformKind kind = platform ? platform->Kind() : PlatformKind::Desktop;
    if (kind == PlatformKind::IOS) {
        auto* apple = node().Get<AuthenticationProviderApple>();
        Provider = apple ? apple : &node().Add<AuthenticationProviderApple>();
    } else if (kind == PlatformKind::Android) {
        auto* google = node().Get<AuthenticationProviderGoogle>();
        Provider = google ? google : &node().Add<AuthenticationProviderGoogle>();
    } else if (auto* app = Application::Current(); app && app->Config().dev) {
        // The desktop has no platform sign-in; a development build may use the test provider.
        auto* editor = node().Get<AuthenticationProviderEditor>();
        if (editor && editor->useFakeProvider) Provider = editor;
    }
    if (Provider) Provider->StartName();
}

Task<> Authentication::StartAuthenticateProvider() {
    if (!Provider) co_return;
    // Setup may finish at once or start a task. The loop tests Provider again each frame, so a
    // reference that has become null ends the wait.
    Provider->Setup();
    while (Provider && !Provider->Completed) co_await NextFrame{};
}

bool Authentication::IsProviderActived() const {
    return Provider && Provider->IsProviderAuthenticated();
}

Task<> Authentication::SyncUserAndProvider() {
    co_await StartAuthenticateProvider();
    if (!IsProviderActived()) co_return;
    std::string provider, providerId;
    if (Storage::db && Storage::db->Data) {
        provider = Storage::db->Data->provider.value_or("");
        providerId = Storage::db->Data->providerId.value_or("");
    }
    // Both parts count: a saved "google" with id "7" against a signed-in "google" with id "9"
    // syncs, while equal pairs send nothing.
    if (!Provider->IsCurrentUserProvider(provider, providerId)) co_await Provider->SyncProvider();
}

} // namespace gf

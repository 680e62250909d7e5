#include "flow/startup/Gearfang.h"

#include "core/data/DataController.h"
#include "core/services/AdManager.h"
#include "core/services/NotificationManager.h"
#include "core/storage/Storage.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Singleton.h"
#include "flow/auth/Authentication.h"
#include "flow/auth/AuthenticationFirebase.h"
#include "flow/auth/StarfolkGameServices.h"
#include "flow/presentation/Presentation.h"
#include "flow/presentation/PresentationError.h"
#include "flow/presentation/PresentationUtilities.h"
#include "flow/presentation/PrivacyTerms.h"
#include "flow/scenes/SceneLoader.h"
#include "menus/hub/MenuMainSearch.h"
#include "menus/hub/MenuMenus.h"

namespace gf {

GF_BEHAVIOUR(Gearfang);

namespace {

Task<std::pair<std::optional<ServerError>, PublisherUser>> PublisherUserId(std::string token) {
    auto [error, record] = co_await StarfolkGameServices::UserId(std::move(token));
    if (error) co_return std::pair{std::optional<ServerError>(ServerError{1, error->message}), PublisherUser{}};
    co_return std::pair{std::optional<ServerError>(), PublisherUser{record.id, record.segments}};
}

Task<> Reload(bool skipTutorial) {
    if (Gearfang::Instance) co_await Gearfang::Instance->ReloadGame(skipTutorial);
}

bool SceneExists(const std::string& name) {
    std::string resolved;
    int index = 0;
    return Content::Get().ResolveScene(name, resolved, index);
}

bool HasStoredUserId() {
    return Storage::db && Storage::db->Data && Storage::db->Data->userId && !Storage::db->Data->userId->empty();
}

/// The server's own verdict against signing in to the stored temporary account.
bool RefusesStoredAccount(const ServerStatus& error) {
    return error && (error->code == AuthenticationProvider::kNoTemporaryUser ||
                     error->code == AuthenticationProvider::kOtherDevice);
}

/// The menus' Back as locked by the ad on screen; null when the ad found it locked already.
Ref<MenuBackAction> backHeldByAd;

/// An ad on screen holds the menus still, as a phone's ad covers the app: Back is locked and a race search
/// called off. Only a lock the ad took is let go, since the loading veil and a reveal hold Back of their own.
void ConnectAds() {
    AdScript::lockBack = [] {
        auto* back = MenuBackAction::Instance.Get();
        if (!back || back->locked || backHeldByAd) return;
        back->Lock();
        backHeldByAd = back;
    };
    AdScript::unlockBack = [] {
        if (auto* back = backHeldByAd.Get()) back->Unlock();
        backHeldByAd = nullptr;
    };
    AdScript::cancelSearch = [] {
        if (auto* search = MenuMainSearch::data.Get()) search->CancelSearchingAd();
    };
}

} // namespace

bool HasOwnScreen(const ServerStatus& error) {
    return error && (error->code == 108 || error->code == 523);
}

void Gearfang::Awake() {
    if (!RegisterSingleton(Instance, *this)) return;
    ConnectIdentity();
    ConnectAds();
    PresentationError::reloadGame = Reload;
}

void Gearfang::Start() {
    if (Instance.Get() != this) return;
    KeepAcrossSceneLoads(*this);
    StartTask(Game(false));
}

void Gearfang::OnDestroy() {
    if (Instance.Get() != this) return;
    Instance = nullptr;
    PresentationError::reloadGame = nullptr;
    IdentityHooks::signInAnonymously = nullptr;
    IdentityHooks::userId = nullptr;
    IdentityHooks::remoteConfigSegments = nullptr;
    IdentityHooks::attributionStart = nullptr;
    IdentityHooks::attributionUserId = nullptr;
    AdScript::lockBack = AdScript::unlockBack = AdScript::cancelSearch = nullptr;
    backHeldByAd = nullptr;
}

void Gearfang::ConnectIdentity() {
    StarfolkGameServices::developmentUrl = publisherDevelopmentUrl;
    StarfolkGameServices::productionUrl = publisherProductionUrl;
    StarfolkGameServices::bundleId = bundleId;
    IdentityHooks::signInAnonymously = [] { return AuthenticationFirebase::SignInAnonymously(); };
    IdentityHooks::userId = PublisherUserId;
    IdentityHooks::remoteConfigSegments = [] { return AuthenticationFirebase::StartRemoteConfig(); };
    IdentityHooks::attributionStart = [](const std::string& installId) {
        if (auto* platform = Platform::Current())
            platform->attribution().Initialise(StarfolkGameServices::bundleId, installId);
    };
    IdentityHooks::attributionUserId = [](const std::string& id) {
        if (auto* platform = Platform::Current()) platform->attribution().SetCustomUserId(id);
    };
}

// The public steps run on this object whoever awaits them: a scene that starts one may go away meanwhile.
Task<> Gearfang::StartGame(bool skipTutorial) {
    co_await StartTask(Game(skipTutorial));
}

Task<> Gearfang::ReloadGame(bool skipTutorial) {
    co_await StartTask(Game(skipTutorial));
}

Task<> Gearfang::StartApiSettings(bool skipTutorial) {
    co_await StartTask(ApiSettings(skipTutorial));
}

Task<> Gearfang::StartUserAuthenticate() {
    co_await StartTask(UserAuthenticate());
}

Task<> Gearfang::StartUserRegistrate(std::string sceneTag) {
    co_await StartTask(UserRegistrate(std::move(sceneTag)));
}

void Gearfang::StartTutorial() {
    if (SceneExists(SceneLoader::SCENE_TUTORIAL)) {
        if (SceneLoader::loader) StartTask(SceneLoader::loader->LoadScene(SceneLoader::SCENE_TUTORIAL, ""));
        return;
    }
    // Until the game ships its tutorial race, a newcomer is registered at once.
    StartTask(UserRegistrate(""));
}

void Gearfang::ConnectionError() {
    PresentationUtilities::Raise(PresentationUtilities::ConnectionError());
}

Task<> Gearfang::Game(bool skipTutorial) {
    if (Presentation::data) co_await Presentation::data->SetPresentation(true);
    if (DataController::data) DataController::data->LoadUserSettings();
    if (PrivacyTerms::Instance) co_await PrivacyTerms::Instance->StartTerms();
    co_await EndOfFrame{};
    if (Presentation::data) {
        Presentation::data->PlayAudio();
        co_await Presentation::data->ActiveLoading("data");
    }
    StartTask(ApiSettings(skipTutorial));
}

Task<> Gearfang::ApiSettings(bool skipTutorial) {
    Ref<DataController> store = DataController::data;
    if (!store) {
        Log::Error("the start-up has no data store");
        co_return;
    }
    // The analytics identity never holds the start-up up: its failures end it quietly.
    co_await store->LoadAnalyticsData();
    if (store) co_await store->LoadApiSettings();
    if (!store || !store->settings) {
        ConnectionError();
        co_return;
    }
    if (!store->HasStorageData()) store->CreateNewStorage();
    if (!store->ValidAppVersion()) {
        if (Presentation::data) {
            co_await Presentation::data->DisableLoading();
            Presentation::data->UpdateAvailable();
        }
        co_return;
    }
    if (AdManager::data) AdManager::data->Setup();
    if (NotificationManager::data) NotificationManager::data->Setup(store->settings->notifications);

    if (store->HasAuthData())
        StartTask(UserAuthenticate());
    else if (skipTutorial)
        StartTask(UserRegistrate(""));
    else
        StartTutorial();
}

Task<> Gearfang::UserAuthenticate() {
    Ref<DataController> store = DataController::data;
    if (!store) co_return;
    // The server client has already tried to refresh a run-out token: 106 here means that failed too.
    ServerStatus error = co_await store->GetUserData();
    if (error && error->code == 106 && !AuthenticationProvider::HasStorageProvider()) {
        ServerStatus temporary = co_await AuthenticationProvider::AuthenticateTemporary();
        if (temporary && temporary->code == AuthenticationProvider::kNoTemporaryUser) {
            StartTutorial();
            co_return;
        }
        if (temporary) {
            if (!HasOwnScreen(temporary)) ConnectionError();
            co_return;
        }
        if (!store) co_return;
        error = co_await store->GetUserData();
    }
    if (!error) {
        if (Authentication::Instance)
            Authentication::Instance->StartTask(Authentication::Instance->SyncUserAndProvider());
        if (SceneLoader::loader) StartTask(SceneLoader::loader->LoadScene(SceneLoader::SCENE_MENU, "START"));
        co_return;
    }
    // Only refused credentials lead on to the provider or a new account: a failure of the network or the
    // server must not replace the stored account.
    if (error->code != 106) {
        if (!HasOwnScreen(error)) ConnectionError();
        co_return;
    }

    Ref<Authentication> authentication = Authentication::Instance;
    if (authentication) co_await authentication->StartAuthenticateProvider();
    if (!authentication || !authentication->IsProviderActived()) {
        StartTutorial();
        co_return;
    }
    ServerStatus provider = co_await authentication->Provider->AuthenticateProvider();
    if (provider) {
        if (PresentationUtilities::LoginErrorHandler(provider)) ConnectionError();
        co_return;
    }
    co_await EnterMenu("START");
}

Task<> Gearfang::UserRegistrate(std::string sceneTag) {
    if (Presentation::data) {
        co_await Presentation::data->SetPresentation(true);
        co_await Presentation::data->ActiveLoading("data");
    }
    Ref<Authentication> authentication = Authentication::Instance;
    if (authentication) co_await authentication->StartAuthenticateProvider();
    ServerStatus error;
    if (authentication && authentication->IsProviderActived()) {
        error = co_await authentication->Provider->RegistrateProvider();
    } else {
        // An account registered by an earlier run that never signed in (the network went at that moment)
        // is signed in to, not replaced by yet another one. Only the server's refusal of that account (none
        // such, or another device's, as in a save copied from another machine) registers a new one.
        if (HasStoredUserId()) error = co_await AuthenticationProvider::AuthenticateTemporary();
        if (!HasStoredUserId() || RefusesStoredAccount(error))
            error = co_await AuthenticationProvider::RegistrateTemporary();
    }
    if (error) {
        if (!HasOwnScreen(error)) ConnectionError();
        co_return;
    }
    co_await EnterMenu(std::move(sceneTag));
}

Task<> Gearfang::EnterMenu(std::string message) {
    ServerStatus error = ServerError{1, "no data store"};
    if (DataController::data) error = co_await DataController::data->GetUserData();
    if (error) {
        // Without a profile the menu cannot open.
        if (!HasOwnScreen(error)) ConnectionError();
        co_return;
    }
    if (SceneLoader::loader) StartTask(SceneLoader::loader->LoadScene(SceneLoader::SCENE_MENU, std::move(message)));
}

} // namespace gf

/*
 * Loads the save's settings, the analytics identity, the settings document and the profile, and
 * passes the results on to the mixers, analytics and hooks. The steps build on each other: the
 * profile's parts are filled from the catalogue that LoadApiSettings makes, and the player update
 * needs both documents. Optional services are tested before use, so a step without its service is
 * skipped or reports an error. The async steps keep their results in members, which callers check
 * afterwards.
 */
#include "core/data/DataController.h"

#include "core/audio/GameSoundMixers.h"
#include "core/data/utilities/VersionUtilities.h"
#include "core/services/FirebaseManager.h"
#include "core/services/VibrationManager.h"
#include "core/storage/Storage.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Singleton.h"

namespace gf {

GF_BEHAVIOUR(DataController);

void DataController::Awake() {
    // Races are played without touching the screen: it must never dim or sleep while the game runs.
    RenderSystem::KeepScreenAwake();
    RegisterSingleton(data, *this);
}

void DataController::Start() {
    if (data.Get() == this) KeepAcrossSceneLoads(*this);
}

void DataController::OnDestroy() {
    // Only the registered instance clears the reference; a duplicate being destroyed must not
    // unhook the live one.
    if (data.Get() == this) data = nullptr;
}

void DataController::LoadUserSettings() {
    if (!Storage::db) return;
    Storage::db->LoadGameData();
    // A first run keeps the defaults: the save has no device settings yet.
    if (!HasAuthData()) return;
    if (GameSoundMixers::data) GameSoundMixers::data->StartMixer();
    RenderSystem::SetQuality(Storage::db->Data->videoQuality);
    if (VibrationManager::Instance) VibrationManager::Instance->Active(!Storage::db->Data->vibrateOff);
}

void DataController::CreateSessionId() {
    // Each call replaces the session id, and analytics and attribution are given the same new
    // value.
    sessionId = Storage::NewInstallId();
    if (FirebaseManager::Instance) FirebaseManager::Instance->SetAnalyticsSession(sessionId);
    if (IdentityHooks::attributionSession) IdentityHooks::attributionSession(sessionId);
}

static std::string Join(const std::vector<std::string>& names) {
    std::string out;
    // The comma goes in front of every name but the first: "a" and "b" give "a,b", and an empty
    // list gives an empty string.
    for (auto& n : names) out += (out.empty() ? "" : ",") + n;
    return out;
}

Task<> DataController::LoadAnalyticsData() {
    std::string installId =
        Storage::db && Storage::db->Data ? Storage::db->Data->installUserId.value_or("") : std::string();
    // The install and session ids are set before the first wait, so they stand even when sign-in
    // is absent or returns no token.
    if (FirebaseManager::Instance) FirebaseManager::Instance->SetAnalyticsInstallId(installId);
    if (IdentityHooks::attributionStart) IdentityHooks::attributionStart(installId);
    CreateSessionId();

    std::vector<std::string> segments;
    if (!IdentityHooks::signInAnonymously) co_return;
    auto [token, userId] = co_await IdentityHooks::signInAnonymously();
    if (token.empty()) co_return;
    firebaseToken = token;
    firebaseUserId = userId;

    std::optional<ServerError> error;
    PublisherUser publisher;
    if (IdentityHooks::userId)
        std::tie(error, publisher) = co_await IdentityHooks::userId(token);
    else
        error = ServerError{1, "no publisher service"};
    // Without the publisher's id there is no identity to label anything with: the step ends here.
    if (error || publisher.id.empty()) co_return;
    starFolkUserId = publisher.id;
    if (publisher.segments) segments = *publisher.segments;

    // An empty list from the publisher counts the same as no list: the segments then come from
    // remote config, without its empty names.
    if (segments.empty()) {
        if (IdentityHooks::remoteConfigSegments) {
            for (auto& s : co_await IdentityHooks::remoteConfigSegments())
                if (!s.empty()) segments.push_back(s);
        }
        if (FirebaseManager::Instance) FirebaseManager::Instance->AnalyticsSessionStart(sessionId, Join(segments));
    }

    if (IdentityHooks::attributionUserId) IdentityHooks::attributionUserId(starFolkUserId);
    if (FirebaseManager::Instance) {
        FirebaseManager::Instance->SetAnalyticsUser(starFolkUserId);
        FirebaseManager::Instance->SetAnalyticsSegments(segments);
    }
    if (WebRequests::service) {
        WebRequests::service->SetSegments(segments);
        WebRequests::service->SetExternalId(starFolkUserId);
    }
}

Task<> DataController::LoadApiSettings() {
    if (!WebRequests::service) co_return;
    auto [error, reply] = co_await WebRequests::service->GetSettings();
    // A reply without car items is refused whole, so the settings and the catalogue built from
    // them are replaced together.
    if (error || !reply || !reply->carsItems) co_return;
    settings = reply;
    carItems = CarsUtilities::PopulateItems(settings->cars, *settings->carsItems, settings->carsItemsTypes);
}

bool DataController::ValidAppVersion() const {
    auto* platform = Platform::Current();
    // False as long as the settings have not arrived, so this only means something after
    // LoadApiSettings.
    return settings && platform && VersionUtilities::IsValid(platform->AppVersion(), settings->version.min);
}

Task<ServerStatus> DataController::GetUserData() {
    if (!WebRequests::service) co_return ServerError{1, "no server client"};
    auto [error, reply] = co_await WebRequests::service->GetUser();
    // A reply that is missing without an error still becomes an error, since the caller reads null
    // as success.
    if (error || !reply) co_return error ? error : ServerError{1, "empty profile"};
    SaveUserId(reply->id);
    user = reply;
    // The server's profile already holds a reported story race: its result applied again would pay twice.
    storyRaceResult = nullptr;
    storyRaceObjectives.reset();
    // Uses the catalogue from LoadApiSettings, which therefore has to be loaded before the
    // profile.
    for (auto& car : user->cars) CarsUtilities::PopulateUserCarItems(carItems, car.items);
    UpdatePlayer();
    SaveProviderData(user->authProvider.type, user->authProvider.id, std::nullopt);
    // Asked only after UpdatePlayer has handed over the new profile; without the hook the
    // profile's own selection is used.
    carSelected = PlayerHooks::carId ? PlayerHooks::carId() : user->selectedCar;
    UserDataCar* selected = FindCar(user->selectedCar);
    // 0 when the selected car is not among the owned ones.
    weaponSelected = selected ? selected->selectedWeapon : 0;
    co_return std::nullopt;
}

void DataController::UpdatePlayer() {
    // Does nothing until both documents are present, so a profile that arrives before the settings
    // is not passed on here.
    if (PlayerHooks::updatePlayer && user && settings) PlayerHooks::updatePlayer(*user, *settings);
}

Task<> DataController::CheckIfSeasonIsComplete(int season) {
    // With the profile in season 4, a call with 4 or 0 returns at once and a call with 5 reloads.
    // Without a profile, any season but 0 reloads.
    if (season == 0 || (user && season == user->season.season)) co_return;
    // Cleared first because a failed download keeps the earlier document, and the test below would
    // then take the old one for a success.
    settings = nullptr;
    co_await LoadApiSettings();
    if (settings) {
        // Cleared for the same reason: GetUserData leaves the old profile on failure, and its
        // returned status is not looked at here.
        user = nullptr;
        co_await GetUserData();
        if (user) co_return;
    }
    // Reached when either download failed; the document that failed stays null.
    if (ScreenHooks::connectionError) ScreenHooks::connectionError();
}

void DataController::SeasonEnd() {
    if (ScreenHooks::seasonEnd) ScreenHooks::seasonEnd();
}

bool DataController::IsRaceTutorialCompleted() {
    bool was = raceTutorialCompleted;
    raceTutorialCompleted = false;
    return was;
}

void DataController::SaveAuthData(std::shared_ptr<StorageAuthData> auth) {
    if (Storage::db) Storage::db->SaveAuthData(std::move(auth));
}

void DataController::SaveUserId(std::optional<std::string> userId) {
    if (Storage::db) Storage::db->SaveUserId(std::move(userId));
}

void DataController::SaveProviderData(std::optional<std::string> provider, std::optional<std::string> providerId,
                                      std::optional<std::string> providerCode) {
    if (Storage::db) Storage::db->SaveProviderData(std::move(provider), std::move(providerId), std::move(providerCode));
}

bool DataController::HasStorageData() const {
    return Storage::db && Storage::db->HasStorageData();
}

bool DataController::HasAuthData() const {
    return Storage::db && Storage::db->HasAuthData();
}

void DataController::CreateNewStorage() {
    if (!Storage::db) return;
    // Without settings both rating alert numbers are stored as 0, so load the settings first if
    // theirs are to be used.
    int first = settings ? settings->ratingAlert.firstRace : 0;
    int every = settings ? settings->ratingAlert.everyRace : 0;
    Storage::db->CreateNewStorage(first, every);
}

} // namespace gf

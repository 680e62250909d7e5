/*
 * Keeps one save record in memory and mirrors it to a file. Loading decodes the whole file and
 * unseals its secrets; saving does the reverse on a copy, and the methods that edit the record end
 * by writing all of it. Awake registers the instance and lets the sound settings reach the record
 * through it, and OnDestroy undoes both. Call LoadGameData before any edit: an edit without a
 * record starts a fresh one, and its write replaces the file.
 */
#include "core/storage/Storage.h"

#include "engine/base/Log.h"
#include "engine/content/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformFiles.h"
#include "engine/platform/SodiumCredentialStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Singleton.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <unistd.h>

namespace gf {

GF_BEHAVIOUR(Storage);

namespace {

// Marks a sealed secret, so that a plain one written by an older build is told apart and still read.
constexpr std::string_view kSealed = "sealed:";

std::filesystem::path DataFolder() {
    auto* platform = Platform::Current();
    return platform ? platform->DataFolder() : DefaultDataFolder();
}

} // namespace

std::string Storage::Path() {
    return DataFolder().string() + FILE_PATH;
}

std::string Storage::NewInstallId() {
    std::string hex = RandomId();
    // Version 4 (random) and the standard variant.
    hex[12] = '4';
    // Keeps the low two bits of the digit and maps them to 8, 9, a or b: 'e' is 14, 14 & 3 is 2,
    // which gives 'a'.
    hex[16] = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) & 3];
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
           hex.substr(20);
}

std::shared_ptr<StorageData> Storage::CreateStorage() {
    auto data = std::make_shared<StorageData>();
    data->installUserId = NewInstallId();
    return data;
}

// The current platform's store comes first on each call. The fallback is made on first need and
// then kept, with its key file in the data folder.
CredentialStore& Storage::Credentials() {
    if (auto* platform = Platform::Current()) return platform->credentials();
    if (!ownCredentials) ownCredentials = std::make_unique<SodiumCredentialStore>(DataFolder() / "credentials.key");
    return *ownCredentials;
}

void Storage::LoadGameData() {
    RemoveStaleTemporaries();
    auto bytes = ReadWholeFile(Path());
    if (!bytes) {
        Data = CreateStorage();
        return;
    }
    // Decoded into a local, so Data changes only once the outcome is known and never holds half a
    // record.
    StorageData read;
    try {
        read = DecodeStorageData(*bytes);
    } catch (const std::exception& e) {
        // Damaged, hostile or from an incompatible build: any failure means a fresh start.
        Log::Warning("the local save cannot be read ({}); a fresh one replaces it", e.what());
        // Only memory is replaced here; the unreadable file stays on disk until the next save.
        Data = CreateStorage();
        return;
    }
    bool lost = false;
    // An absent secret or one without the mark is left as it is. For "sealed:abc" only "abc" goes
    // to the store; if no value comes back, the secret becomes absent and the rest of the record
    // is still used.
    auto unseal = [&](std::optional<std::string>& secret) {
        if (!secret || !secret->starts_with(kSealed)) return;
        secret = Credentials().Unprotect(std::string_view(*secret).substr(kSealed.size()));
        lost = lost || !secret;
    };
    if (read.auth) {
        unseal(read.auth->accessToken);
        unseal(read.auth->refreshToken);
    }
    unseal(read.providerCode);
    if (lost) Log::Warning("the stored sign-in could not be unsealed and is forgotten");
    if (!read.installUserId || read.installUserId->empty()) read.installUserId = NewInstallId();
    Data = std::make_shared<StorageData>(std::move(read));
}

void Storage::RemoveStaleTemporaries() {
    // A writer killed mid-save leaves its temporary file, named after its process, beside the save.
    std::filesystem::path save = Path();
    std::string prefix = save.filename().string() + ".tmp";
    std::error_code ec;
    // If the folder cannot be opened, the error code form gives an empty range, so a first run
    // without a folder passes through.
    for (auto& entry : std::filesystem::directory_iterator(save.parent_path(), ec)) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::string digits = name.substr(prefix.size());
        // For "gf.dat.tmp1234" the digits are "1234"; names with anything else after the prefix
        // are not touched. Nine digits at most keep the number within a 32-bit process id.
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit) || digits.size() > 9) continue;
        pid_t pid = pid_t(std::stol(digits));
        // Signal 0 sends nothing and only tests whether the process exists. ESRCH means it is
        // gone; another error, such as a lack of permission, means it may still be writing, so its
        // file stays. A file under our own id goes too, since ids are reused.
        if (pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH)) std::filesystem::remove(entry.path(), ec);
    }
}

bool Storage::SaveGameData() {
    if (!Data) return false;
    // The secrets are sealed in a copy: the record in memory keeps them usable.
    StorageData sealed = *Data;
    bool dropped = false;
    auto seal = [&](std::optional<std::string>& secret) {
        if (!secret) return;
        std::string text = Credentials().Protect(*secret);
        if (text.empty()) {
            // Never written in the clear: without the store it is asked for again at the next start.
            secret.reset();
            dropped = true;
        } else {
            secret = std::string(kSealed) + text;
        }
    };
    if (Data->auth) {
        // Copying the record copied only the pointer to auth. Without a new object here, sealing
        // would overwrite the tokens that the game is still using.
        sealed.auth = std::make_shared<StorageAuthData>(*Data->auth);
        seal(sealed.auth->accessToken);
        seal(sealed.auth->refreshToken);
    }
    seal(sealed.providerCode);
    if (dropped) Log::Warning("the credential store is unavailable; the sign-in is not written");
    // Mode 0600 lets only the file's owner read and write it. The result reports the write alone:
    // a dropped secret does not make it false.
    return WriteFileAtomically(Path(), EncodeStorageData(sealed), 0600);
}

// With the record gone, SaveGameData writes nothing until an edit or a load makes a new one. A
// file that is already missing is no error and logs nothing.
void Storage::DeleteGameData() {
    Data.reset();
    std::error_code ec;
    std::filesystem::remove(Path(), ec);
    if (ec) Log::Warning("the local save could not be deleted: {}", ec.message());
}

bool Storage::HasStorageData() const {
    return Data && Data->sounds;
}

void Storage::CreateNewStorage(int ratingFirstRace, int ratingEveryRace) {
    // A record that is already there is kept, and with it the install id and any sign-in.
    if (!Data) Data = CreateStorage();
    Data->menu = std::make_shared<StorageMenuData>();
    Data->sounds = std::make_shared<StorageSoundsData>();
    // With 3 for the first race and 10 for every race, 7 is stored.
    Data->racesToFeedback = ratingEveryRace - ratingFirstRace;
    Data->videoQuality = RenderSystem::Quality();
    SaveGameData();
}

void Storage::SaveAuthData(std::shared_ptr<StorageAuthData> auth) {
    if (!Data) Data = CreateStorage();
    Data->auth = std::move(auth);
    SaveGameData();
}

void Storage::SaveUserId(std::optional<std::string> userId) {
    if (!Data) Data = CreateStorage();
    Data->userId = std::move(userId);
    SaveGameData();
}

void Storage::SaveProviderData(std::optional<std::string> provider, std::optional<std::string> providerId,
                               std::optional<std::string> providerCode) {
    if (!Data) Data = CreateStorage();
    // Must come before the comparison below, so that "none" equals an already absent provider.
    if (provider == "none") provider.reset();
    // A profile download names the provider without a code: the code of an unchanged provider stays.
    if (providerCode || provider != Data->provider) Data->providerCode = std::move(providerCode);
    Data->provider = std::move(provider);
    Data->providerId = std::move(providerId);
    SaveGameData();
}

bool Storage::HasAuthData() const {
    return Data && Data->auth && Data->auth->accessToken;
}

void Storage::Awake() {
    if (!RegisterSingleton(db, *this)) return;
    // Returns a reference to the record's own pointer, so a replacement lands in the record.
    // Without a record it hands out a shared empty pointer, reset each time so that nothing
    // assigned to it earlier comes back. Both callbacks go through db and capture no instance.
    SoundSettingsStore::Connect({[]() -> std::shared_ptr<StorageSoundsData>& {
                                     static std::shared_ptr<StorageSoundsData> none;
                                     if (db && db->Data) return db->Data->sounds;
                                     none.reset();
                                     return none;
                                 },
                                 [] {
                                     if (db) db->SaveGameData();
                                 }});
}

void Storage::Start() {
    // Only the registered instance is kept; a duplicate goes with its scene.
    if (db.Get() != this) return;
    KeepAcrossSceneLoads(*this);
}

void Storage::OnDestroy() {
    // A duplicate going away leaves the registered one alone.
    if (db && db.Get() != this) return;
    SoundSettingsStore::Disconnect();
    db = nullptr;
}

} // namespace gf

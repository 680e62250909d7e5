#pragma once
// Owns the local save: the record in memory and the file "gf.dat" in the data folder. Every part edits
// `Storage::db->Data` directly and asks for the whole record to be written. Sign-in secrets are kept in
// the file only sealed by the platform's credential store; plain ones from older files still read.
//
//   <Storage/>   (once, in the first scene; it stays across scene loads)

#include "core/storage/StorageData.h"
#include "engine/platform/CredentialStore.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <optional>
#include <string>

namespace gf {

class Storage final : public Behaviour {
public:
    static constexpr const char* FILE_PATH = "/gf.dat";
    /// The registered instance; null when absent.
    static inline Ref<Storage> db;

    /// The record; null until loaded and after deletion.
    std::shared_ptr<StorageData> Data;

    /// The data folder followed by FILE_PATH.
    static std::string Path();
    /// Reads the file; a missing or unreadable one gives a fresh record. A record without an install id
    /// gets one (written with the next save).
    void LoadGameData();
    /// Defaults and a new install id.
    static std::shared_ptr<StorageData> CreateStorage();
    /// Replaces the file with the whole record, so that a crash or a full disk leaves the old file or the
    /// new one. False, logged, when it could not.
    bool SaveGameData();
    /// Drops the record and deletes the file.
    void DeleteGameData();

    // The edits of the game's data store, each followed by a write.
    /// The first run has set the save up.
    bool HasStorageData() const;
    /// First run: empty menu marks, full volumes, the rating countdown and the current quality level.
    void CreateNewStorage(int ratingFirstRace, int ratingEveryRace);
    /// Null clears the tokens.
    void SaveAuthData(std::shared_ptr<StorageAuthData> auth);
    void SaveUserId(std::optional<std::string> userId);
    /// "none" clears the provider; the code is kept when none is given and the provider is unchanged.
    void SaveProviderData(std::optional<std::string> provider, std::optional<std::string> providerId,
                          std::optional<std::string> providerCode);
    /// Signed in: an access token is stored.
    bool HasAuthData() const;

    /// A new id in the standard GUID text form.
    static std::string NewInstallId();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    CredentialStore& Credentials();
    void RemoveStaleTemporaries();
    std::unique_ptr<CredentialStore> ownCredentials;
};

} // namespace gf

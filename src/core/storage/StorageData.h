#pragma once
// The local save record: sign-in, first-run markers, device settings and menu marks, kept in one file on
// the device and written whole. A member that the game tests for presence is optional or a pointer, so that
// absent stays different from empty.

#include "core/audio/StorageSoundsData.h"
#include "core/storage/BinaryRecord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gf {

struct StorageAuthData {
    static constexpr const char* recordName = "StorageAuthData";
    /// Sent as the whole authorisation header.
    std::optional<std::string> accessToken;
    std::optional<std::string> refreshToken;
    /// Carried as the server gave it; never read.
    BinaryDate expiresAt;
    FIELDS(accessToken, refreshToken, expiresAt)
};

struct StorageMenuDataItemsType {
    static constexpr const char* recordName = "StorageMenuDataItemsType";
    std::string type;
    std::vector<std::int32_t> ids;
    FIELDS(type, ids)
};

struct StorageMenuDataItems {
    static constexpr const char* recordName = "StorageMenuDataItems";
    std::string carTag;
    std::vector<StorageMenuDataItemsType> types;
    FIELDS(carTag, types)
};

/// The parts of one kind marked new on a car.
struct StorageMenuDataCarItemsType {
    static constexpr const char* recordName = "StorageMenuDataCarItemsType";
    std::int32_t typeId = 0;
    std::vector<std::int32_t> ids;
    FIELDS(typeId, ids)
};

struct StorageMenuDataCarItems {
    static constexpr const char* recordName = "StorageMenuDataCarItems";
    std::int32_t carId = 0;
    std::vector<StorageMenuDataCarItemsType> types;
    FIELDS(carId, types)
};

struct StorageMenuData {
    static constexpr const char* recordName = "StorageMenuData";
    std::int32_t newsId = 0;
    std::vector<StorageMenuDataItems> items;
    std::vector<StorageMenuDataCarItems> carItems;
    FIELDS(newsId, items, carItems)
};

struct StorageData {
    static constexpr const char* recordName = "StorageData";
    std::optional<std::string> installUserId;
    std::optional<std::string> userId;
    /// The linked sign-in provider; absent when none.
    std::optional<std::string> provider;
    std::optional<std::string> providerId;
    std::optional<std::string> providerCode;
    std::shared_ptr<StorageAuthData> auth;
    std::shared_ptr<StorageMenuData> menu;
    /// Present once the first run has set the save up.
    std::shared_ptr<StorageSoundsData> sounds;
    std::int32_t racesToFeedback = 0;
    std::int32_t videoQuality = 0;
    bool vibrateOff = false;
    std::vector<std::string> menuTipsShowed;
    bool showInterstitial = false;
    /// Unix seconds before which the bundle offer stays closed.
    std::int64_t bundleShowedSeconds = 0;
    bool agreePrivacyTerms = false;
    std::string competitiveType = "Normal";
    FIELDS(installUserId, userId, provider, providerId, providerCode, auth, menu, sounds, racesToFeedback, videoQuality,
           vibrateOff, menuTipsShowed, showInterstitial, bundleShowedSeconds, agreePrivacyTerms, competitiveType)
};

/// The file's bytes for a record, as it stands (secrets must already be protected).
std::string EncodeStorageData(const StorageData& data);
/// The record in a file's bytes; throws BinaryRecordError when they are not one.
StorageData DecodeStorageData(std::string_view bytes);

} // namespace gf

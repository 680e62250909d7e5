#pragma once
// What the data store needs of the race participant, the sign-in services and the screens, which live in
// the game flow and the menus. They connect here when they start; an unset hook is skipped.

#include "core/data/records/ServerError.h"
#include "core/data/records/SettingsData.h"
#include "core/data/records/UserData.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gf {

/// The local race participant, rebuilt from the profile.
struct PlayerHooks {
    static inline std::function<void(const UserData&, const SettingsData&)> updatePlayer;
    static inline std::function<void(const UserData&, const SettingsData&)> updateCar;
    static inline std::function<void(const UserData&)> updateCarWeapon;
    static inline std::function<void(const std::string&)> updateUsername;
    /// The participant's car id and weapon name.
    static inline std::function<int()> carId;
    static inline std::function<std::string()> weaponName;
};

/// The publisher's user id service answer.
struct PublisherUser {
    std::string id;
    std::optional<std::vector<std::string>> segments;
};

/// Sign-in and identity services of the analytics, publisher and attribution back ends.
struct IdentityHooks {
    /// Anonymous analytics sign-in: (token, user id); an empty token is a failure.
    static inline std::function<Task<std::pair<std::string, std::string>>()> signInAnonymously;
    /// The publisher's user id for an analytics token.
    static inline std::function<Task<std::pair<std::optional<ServerError>, PublisherUser>>(std::string)> userId;
    /// The values of the remote configuration keys "experiment_slot_1" to "experiment_slot_5".
    static inline std::function<Task<std::vector<std::string>>()> remoteConfigSegments;
    static inline std::function<void(const std::string&)> attributionStart;
    static inline std::function<void(const std::string&)> attributionSession;
    static inline std::function<void(const std::string&)> attributionUserId;
};

/// Screens the data store raises.
struct ScreenHooks {
    static inline std::function<void()> connectionError;
    static inline std::function<void()> seasonEnd;
    /// Tears the current scene down before the connection-error screen.
    static inline std::function<void()> destroyScene;
    /// The store screen, when it exists, refreshes its ads hint.
    static inline std::function<void()> storeAdsMessage;
};

} // namespace gf

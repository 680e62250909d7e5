#pragma once
// The system screens: full-screen panels of the overlay that take over from whatever scene runs. Each is
// one tween id, played forward to show and backwards to hide. Maintenance and hack detected, once shown,
// keep every later screen of the family from showing; they only quit.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <string>

namespace gf {

class PresentationError : public Behaviour {
public:
    /// The screen's tween id, set by each screen at creation.
    std::string tagName;
    /// True while the retry runs.
    bool processing = false;
    /// True while the screen stands on the overlay.
    bool shown = false;

    /// Starts the game over from the start-up; connected by the bootstrap. A retry waits for it.
    static inline std::function<Task<>(bool skipTutorial)> reloadGame;

    /// Plays the screen's tween forward unless maintenance or hack detected stands already.
    virtual void Show();
    /// The retry: puts the screen away and runs the start-up again, once at a time.
    Task<> GoToMenu();

    /// True when maintenance or hack detected has been shown.
    static bool Blocked();
};

class PresentationConnectionLost final : public PresentationError {
public:
    static constexpr const char* CONNECTION_LOST_TAG = "ConnectionLost";
    static inline Ref<PresentationConnectionLost> data;
    void Retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class PresentationSeasonEnd final : public PresentationError {
public:
    static constexpr const char* SEASON_END_TAG = "SeasonEnd";
    static inline Ref<PresentationSeasonEnd> data;
    void Retry();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class PresentationRaceCancelled final : public PresentationError {
public:
    static constexpr const char* RACE_CANCELLED_TAG = "RaceCancelled";
    static inline Ref<PresentationRaceCancelled> data;
    void BackToMenu();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class PresentationMaintenance final : public PresentationError {
public:
    static constexpr const char* MAINTENANCE_MODE_TAG = "MaintenanceMode";
    static inline Ref<PresentationMaintenance> data;
    /// Set by the first Show and never cleared.
    bool actived = false;
    void Show() override;
    bool IsActives() const { return actived; }
    /// Quits the application.
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class PresentationHack final : public PresentationError {
public:
    static constexpr const char* HACK_DETECTED_TAG = "HackDetected";
    static inline Ref<PresentationHack> data;
    bool actived = false;
    void Show() override;
    bool IsActives() const { return actived; }
    void Close();

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// The version gate's screen: it has no way back into the game, and it shows whatever else stands.
class PresentationUpdateAvailable final : public Behaviour {
public:
    static constexpr const char* UPDATE_AVAILABLE_TAG = "UpdateAvailable";
    static inline Ref<PresentationUpdateAvailable> data;
    /// The button, and what to do instead where there is no store page to open.
    Ref<Node> updateButton;
    Ref<Node> desktopHint;
    FIELDS(updateButton, desktopHint)
    bool shown = false;

    void Show();
    /// Opens the store page of the phone's platform; the desktop has none. Only an http or https address
    /// from the settings is opened.
    void UpdateGame();
    /// The store page for the running platform, empty when it has none or the address is not http(s).
    static std::string StoreAddress();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

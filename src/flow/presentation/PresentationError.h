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
    /// Ends the application after this frame.
    static void QuitApplication();
};

/// A screen of the family: registers itself in `data` and names its tween when it is created.
template <class Screen>
class PresentationScreen : public PresentationError {
public:
    static inline Ref<Screen> data;

protected:
    void Awake() override {
        data = static_cast<Screen*>(this);
        tagName = Screen::TAG;
    }
    void OnDestroy() override {
        if (data.Get() == this) data = nullptr;
    }
};

/// Maintenance and hack detected: once shown they stay, keep the rest of the family away, and only quit.
template <class Screen>
class PresentationFinalScreen : public PresentationScreen<Screen> {
public:
    /// Set by the first Show and never cleared.
    bool actived = false;
    void Show() override {
        PresentationError::Show();
        actived = true;
    }
    bool IsActives() const { return actived; }
    /// Quits the application.
    void Close() { PresentationError::QuitApplication(); }
};

class PresentationConnectionLost final : public PresentationScreen<PresentationConnectionLost> {
public:
    static constexpr const char* CONNECTION_LOST_TAG = "ConnectionLost";
    static constexpr const char* TAG = CONNECTION_LOST_TAG;
    void Retry() { StartTask(GoToMenu()); }
};

class PresentationSeasonEnd final : public PresentationScreen<PresentationSeasonEnd> {
public:
    static constexpr const char* SEASON_END_TAG = "SeasonEnd";
    static constexpr const char* TAG = SEASON_END_TAG;
    void Retry() { StartTask(GoToMenu()); }
};

class PresentationRaceCancelled final : public PresentationScreen<PresentationRaceCancelled> {
public:
    static constexpr const char* RACE_CANCELLED_TAG = "RaceCancelled";
    static constexpr const char* TAG = RACE_CANCELLED_TAG;
    void BackToMenu() { StartTask(GoToMenu()); }
};

class PresentationMaintenance final : public PresentationFinalScreen<PresentationMaintenance> {
public:
    static constexpr const char* MAINTENANCE_MODE_TAG = "MaintenanceMode";
    static constexpr const char* TAG = MAINTENANCE_MODE_TAG;
};

class PresentationHack final : public PresentationFinalScreen<PresentationHack> {
public:
    static constexpr const char* HACK_DETECTED_TAG = "HackDetected";
    static constexpr const char* TAG = HACK_DETECTED_TAG;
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

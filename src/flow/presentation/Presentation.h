#pragma once
// The persistent overlay above every scene: the splash, the loading bar, the privacy terms, the system
// screens and the account forms. It is up while the game starts, while a scene loads and while a screen or
// a form is on it, and away otherwise.
//
// The screen facade raises one screen and tears the running scene down; the start of a screen that also
// brings up the overlay and closes the bar is one of PresentationUtilities' raisers.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <string>

namespace gf {

class Presentation final : public Behaviour {
public:
    /// Played forward it takes the overlay away; backwards it brings it back.
    static constexpr const char* PRESENTATION_EXIT_TAG = "PresentationExit";

    /// The app-wide instance; null when absent.
    static inline Ref<Presentation> data;

    /// The overlay canvas; inactive while the overlay is away.
    Ref<Node> canvasObj;
    AudioClip logoClip;
    /// Plays the logo sound.
    Ref<AudioSource> audioSource;
    /// Whether the overlay is up: the game starts with it up.
    bool currentStatus = true;
    FIELDS(canvasObj, logoClip, audioSource)

    /// Brings the overlay up (true) or takes it away (false); asking for the state in place does nothing.
    /// A hide overtaken by a show leaves the canvas on.
    Task<> SetPresentation(bool status);
    void PlayAudio();
    /// The loading bar: "data" creeps up by itself, "" follows SetLoadingProgress.
    Task<> ActiveLoading(std::string type);
    Task<> DisableLoading();
    float LoadingProgress() const;
    void SetLoadingProgress(float value);

    // The screen facade: each shows its screen, then tears the running scene down.
    void ConnectionLost();
    void SeasonEnd();
    void RaceCancelled();
    void MaintenanceMode();
    void HackAlert();
    void UpdateAvailable();
    /// True while any system screen stands on the overlay or is being raised: then nothing may take the
    /// overlay away.
    static bool SystemScreenShown();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ConnectHooks();
    void DisconnectHooks();
    /// Counts the overlay's show and hide requests, so that a hide knows when a show came after it.
    int requests = 0;
};

} // namespace gf

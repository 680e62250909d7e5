#pragma once
// The only way the game changes scenes. Every change goes behind the overlay and its loading bar and
// carries a one-word message that the next scene reads to choose what to open first:
//
//   co_await SceneLoader::loader->LoadScene(SceneLoader::SCENE_MENU, "STORY");
//
// LoadScene ends once the overlay and the bar are up; the load itself runs on the loader, which lives
// across scene loads, so the caller's own scene may go with it.

#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"

#include <array>
#include <string>
#include <string_view>

namespace gf {

class SceneLoader final : public Behaviour {
public:
    static constexpr const char* SCENE_MENU = "Menu";
    static constexpr const char* SCENE_TUTORIAL = "TutorialInitial";
    /// Objects a system screen leaves standing in the torn-down scene, matched by exact name. "Camera" is
    /// what every scene names its camera, whose rig also carries the shakes.
    static constexpr std::array<std::string_view, 4> KEPT_NAMES = {"EventSystem", "Main Camera", "RaceSettings",
                                                                   "Camera"};
    /// Where a new scene starts, whatever the last one had eased its clock to.
    static constexpr float DEFAULT_TIME_SCALE = 1;
    static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;

    /// The app-wide instance; null when absent.
    static inline Ref<SceneLoader> loader;

    /// The message of the last LoadScene; "" until the first.
    std::string lastSceneMessage;

    /// Stores the message at once, shows the overlay and the plain bar, then starts the load and ends.
    Task<> LoadScene(std::string sceneName, std::string message);
    /// Loads the scene in place of the active one, moving the bar from where it stands to full, then puts
    /// the bar away, and the overlay too unless a system screen stands on it or is on its way.
    Task<> LoadAsynchronously(std::string sceneName);
    /// A system screen takes over: every object of the loaded scene but the kept names goes inactive and
    /// the music ends at its next bar. Persistent objects are never touched.
    void DestroyScene();

    /// The scene's place in the scene list by name (or a path ending in the name, with or without ".xml");
    /// -1 when it is not listed.
    static int RaceMapIndex(const std::string& tag);
    /// True while a race director exists.
    static bool IsRaceScene();
    /// True when the active scene is "Menu".
    static bool IsMenuScene();
    const std::string& GetLastSceneMessage() const { return lastSceneMessage; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Task<> Transition(std::string sceneName);

    bool subscribed = false;
};

} // namespace gf

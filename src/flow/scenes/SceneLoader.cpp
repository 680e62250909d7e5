#include "flow/scenes/SceneLoader.h"

#include "core/audio/SoundtrackManager.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "flow/presentation/Presentation.h"
#include "race/util/GameTime.h"
#include "session/flow/RaceGame.h"

#include <algorithm>

namespace gf {

GF_BEHAVIOUR(SceneLoader);

void SceneLoader::Awake() {
    RegisterSingleton(loader, *this);
}

void SceneLoader::Start() {
    if (loader.Get() == this) KeepAcrossSceneLoads(*this);
}

void SceneLoader::OnEnable() {
    if (subscribed || loader.Get() != this) return;
    subscribed = true;
    World::Current().OnSceneLoaded(*this, [](Scene& scene) { Log::Info("OnSceneLoaded: {}", scene.Name()); });
}

void SceneLoader::OnDestroy() {
    if (loader.Get() == this) loader = nullptr;
}

Task<> SceneLoader::LoadScene(std::string sceneName, std::string message) {
    // Readers during the transition already see where the game is going.
    lastSceneMessage = std::move(message);
    // The steps run on the loader: a caller whose scene goes first cannot leave the overlay stranded.
    co_await StartTask(Transition(std::move(sceneName)));
}

Task<> SceneLoader::Transition(std::string sceneName) {
    if (auto* presentation = Presentation::data.Get()) {
        co_await presentation->SetPresentation(true);
        co_await presentation->ActiveLoading("");
    }
    StartTask(LoadAsynchronously(std::move(sceneName)));
}

Task<> SceneLoader::LoadAsynchronously(std::string sceneName) {
    // A scene takes its clock from the one it finds when it starts: a paused race would leave the next one
    // frozen at 0, a story race at its own pace. Loads run after the end-of-frame waits, so nothing of the
    // old scene moves the clock again before the new one starts.
    co_await EndOfFrame();
    Time::SetTimeScale(DEFAULT_TIME_SCALE);
    Time::SetFixedDeltaTime(DEFAULT_FIXED_DELTA_TIME);
    auto load = World::Current().LoadScene(sceneName);

    float start = Presentation::data ? Presentation::data->LoadingProgress() : 0;
    auto follow = [&] {
        if (auto* presentation = Presentation::data.Get())
            presentation->SetLoadingProgress(start + Clamp01(load->progress / 0.9f) * (1 - start));
    };
    while (!load->done) {
        follow();
        co_await NextFrame();
    }
    follow();

    GameTime::ResetGameTimeScale();
    auto* presentation = Presentation::data.Get();
    if (!presentation) co_return;
    // A bar that finished coming up after a screen's raiser closed it would otherwise stay on the screen.
    presentation->StartTask(presentation->DisableLoading());
    // A screen raised while the scene loaded is the only way on: the overlay must stay under it.
    if (Presentation::SystemScreenShown()) co_return;
    presentation->StartTask(presentation->SetPresentation(false));
}

void SceneLoader::DestroyScene() {
    auto* world = World::CurrentOrNull();
    if (world) {
        auto* scene = world->ActiveScene();
        if (scene && scene->Index() != -1) {
            auto kept = [](const std::string& name) {
                return std::find(KEPT_NAMES.begin(), KEPT_NAMES.end(), std::string_view(name)) != KEPT_NAMES.end();
            };
            // Children first would hide nothing more: a kept child of a switched-off parent is hidden with it.
            std::vector<Node*> open;
            for (auto& root : scene->Roots()) open.push_back(root.get());
            while (!open.empty()) {
                Node* node = open.back();
                open.pop_back();
                if (!node->ActiveSelf()) continue;
                for (auto& child : node->Children()) open.push_back(child.get());
                if (!kept(node->name)) node->SetActive(false);
            }
        }
    }
    if (auto* soundtrack = SoundtrackManager::soundtrack.Get()) soundtrack->finish = true;
}

int SceneLoader::RaceMapIndex(const std::string& tag) {
    std::string name = tag;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (name.size() > 4 && name.ends_with(".xml")) name.resize(name.size() - 4);
    const auto& names = Content::Get().SceneNames();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

bool SceneLoader::IsRaceScene() {
    return bool(RaceGame::race);
}

bool SceneLoader::IsMenuScene() {
    auto* world = World::CurrentOrNull();
    auto* scene = world ? world->ActiveScene() : nullptr;
    return scene && scene->Name() == SCENE_MENU;
}

} // namespace gf

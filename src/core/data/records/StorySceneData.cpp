#include "core/data/records/StorySceneData.h"

namespace gf {

void StorySceneData::SetSceneTrack(std::string_view name) {
    sceneTrack = name;
    // Scene names hold no "_", so the first one ends the scene.
    auto cut = name.find('_');
    scene = name.substr(0, cut);
    track = cut == std::string_view::npos ? std::string_view{} : name.substr(cut + 1);
}

} // namespace gf

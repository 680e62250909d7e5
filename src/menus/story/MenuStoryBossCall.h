#pragma once
// The pop-up that announces a chapter's boss after the right stage is won: the boss's face, pilot and car
// names, a message that counts the stages left, and the boss's own music while it shows.
//
//   <MenuStoryBossCall bossCharacterImage="Face" bossPilotNameLocalizeStringEvent="Pilot" .../>

#include "core/audio/SoundtrackMusic.h"
#include "core/data/records/SettingsTags.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Image.h"

#include <vector>

namespace gf {

class MenuStoryBossCall final : public Behaviour {
public:
    static constexpr const char* BOSS_TAG = "StoryBoss";
    static inline Ref<MenuStoryBossCall> data;

    Ref<Image> bossCharacterImage;
    Ref<LocalizedLabel> bossPilotNameLocalizeStringEvent;
    Ref<LocalizedLabel> bossCarNameLocalizeStringEvent;
    Ref<LocalizedLabel> bossTextLocalizeStringEvent;
    SoundtrackMusic bossTrack;
    FIELDS(bossCharacterImage, bossPilotNameLocalizeStringEvent, bossCarNameLocalizeStringEvent,
           bossTextLocalizeStringEvent, bossTrack)

    bool soundPlaying = false;

    /// `messageNumber` 1 counts `stagesLeft` to the boss; 2 says the boss is next.
    void ShowBossCall(Car car, int stagesLeft, int messageNumber);
    /// The close button: the sequence goes on.
    void Close();
    /// The menu's music back, when the boss's was playing.
    void StopMusic();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace gf

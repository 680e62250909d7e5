#pragma once
// The story map: one chapter open at a time, picked from a drop-down of the chapters reached, scrolled
// sideways along its stages.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/text/LocalizedLabel.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollView.h"
#include "menus/story/MenuStoryChapter.h"

#include <string>
#include <vector>

namespace gf {

class MenuStory final : public Behaviour {
public:
    static constexpr const char* STORY_TAG = "Story";
    static constexpr const char* STORY_EP_TAG = "StoryEp";

    static inline Ref<MenuStory> data;

    Ref<ScrollView> scrollRect;
    Ref<Dropdown> chapterDropdown;
    Ref<LocalizedLabel> dropdownLabelLocalizeStringEvent;
    /// Chapter n at index n - 1.
    std::vector<Ref<MenuStoryChapter>> chapterScripts;
    FIELDS(scrollRect, chapterDropdown, dropdownLabelLocalizeStringEvent, chapterScripts)

    /// Open chapter from 1; 0 none.
    int chapter = 0;
    int Chapter() const { return chapter; }

    /// Once per menu-scene load: builds the chapters the player has reached.
    void Setup();
    void OpenStory();
    void BackToStory();
    void ExitStory();
    void ExitToSelection();
    void ShowUserChapter();

    Task<> OpenChapter(int n);
    Task<> ShowChapter(int n, bool reset);
    Task<> HideChapter(int n);
    void ChangeChapter(int index);
    void NextChapter();
    void ScrollChange(Vec2 position);
    void ScrollTo(float value);
    static std::string AnimationId(int n) { return STORY_EP_TAG + std::to_string(n); }

    void UpdateDropdownText(LocalizedLabel& label, int index);
    void UpdateDropdownOptionText(int index, Node& row);
    void UpdateDropdownLabelText();
    void CloseBossCall();
    /// Races the selected stage without spending gas.
    void StartRace();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace gf

#pragma once
// One chapter of the story map: a strip of stage nodes joined by a progress line that reaches the next
// unbeaten stage, with the boss at its end.

#include "core/data/records/SettingsDataStory.h"
#include "core/data/records/UserDataStory.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/Task.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "menus/story/MenuStoryStage.h"

#include <functional>
#include <vector>

namespace gf {

class MenuStoryChapter final : public Behaviour {
public:
    static constexpr const char* STORY_CHAPTER_LINE_TAG = "StoryLine";
    /// The line's width with no stage reached, and what each stage adds, in the line's own units.
    static constexpr int LINE_START = 4400;
    static constexpr int LINE_PER_ITEM = 700;
    static constexpr float SCROLL_ITEM_MIN = 1.75f;
    static constexpr float SCROLL_ITEM_MAX = -0.3f;

    /// In stage order; the last is the boss node.
    std::vector<Ref<MenuStoryStage>> stageScripts;
    Ref<Node> nextButtonObj;
    Ref<RectTransform> lineRectTransform;
    Ref<Node> lineNextEffectObj;
    /// The stage after whose first win the boss is announced.
    int bossCallStage = 0;
    FIELDS(stageScripts, nextButtonObj, lineRectTransform, lineNextEffectObj, bossCallStage)

    int chapter = 0;
    /// 0-based index of the next unbeaten stage; the last one once every stage is won.
    int currentIndex = -1;
    std::vector<SettingsDataStoryChapterChest> chestsReward;
    UserDataStoryChapter userData;
    int numberOfStages = 0;
    std::function<void()> bossCallAction;

    void Setup(int chapter, const UserDataStoryChapter& userData, const SettingsDataStoryChapter& settings,
               bool isLast);
    /// Shows every node as the profile has it and brings the current one into view.
    void Open();
    void SetLine(int index);
    /// The map's normalised scroll that shows node `index`.
    float ScrollPosition(int index) const;
    void ScrollToCurrentStage(int index);
    void NextChapter();
    /// A tap on the map's ground closes the details.
    void CloseDetails();

    /// After a first win: the boss call when this chapter's boss is near. True when it was shown.
    bool ShowBoss(std::function<void()> callback);
    void CloseBoss();
    /// The line grows on to the stage a first win opened.
    void UpdateNextLine();

private:
    Task<> WaitUpdateNextLine();
};

} // namespace gf

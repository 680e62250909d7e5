#pragma once
// The race button, shared by the competitive hub and the story screens: it hands the chosen race to
// matchmaking and shows the search on itself through labels that swap in two steps (the old one plays out,
// then the new one in). Other screens cancel a running search through it.
//
//   <MenuMainSearch searchNumbersText="Search/Count" storyStage="Stage" storyChapter="1"/>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/text/Label.h"

#include <memory>
#include <string>

namespace gf {

struct StorySceneData;
class MenuStoryStage;
class PhotonMatchmaking;

enum class MenuSearchStatus { Disable = 0, Hide = 1, Buy = 2, Ready = 3, Searching = 4, StartingGame = 5 };

class MenuMainSearch final : public Behaviour {
public:
    static constexpr const char* RACE_TAG = "Race";
    static constexpr const char* CONNECTING_TAG = "Connecting";
    static constexpr const char* SEARCH_TAG = "Search";
    static constexpr const char* BUY_TAG = "Buy";
    static constexpr const char* SEARCH_CANCELED_ALERT_TAG = "SearchCanceled";

    static inline Ref<MenuMainSearch> data;

    Ref<Label> searchNumbersText;
    /// The stage node the story button races; set up from the profile's next stage of its chapter.
    Ref<MenuStoryStage> storyStage;
    /// The chapter the story button races, from 1.
    int storyChapter = 1;
    FIELDS(searchNumbersText, storyStage, storyChapter)

    MenuSearchStatus status = MenuSearchStatus::Disable;
    MenuSearchStatus nextStatus = MenuSearchStatus::Disable;
    /// The tween id of the label shown now; "" while none.
    std::string currentTag;
    /// Matchmaking reported the race starting last frame.
    bool isFull = false;

    void SearchRace();
    void SetSearching() { SearchRace(); }
    /// The competitive hand-over, in the competitive hub's mode; nothing while a race is searched or started.
    void ConnectToRace();
    void StoryRace(std::shared_ptr<StorySceneData> sceneData);
    void CancelSearching(bool showAlert);
    void CancelSearchingClick() { CancelSearching(false); }
    void CancelSearchingAd();
    void CancelSearchingChangeScene();
    void CancelSearchingChangeCar();
    static bool CanChangeCar();
    void Active();
    void Hide();
    void ShowBuyButton();
    void SetBuy() { ShowBuyButton(); }
    void RemoveBuyButton();
    void SetReady() { RemoveBuyButton(); }
    void SetStartingGame();
    void ActiveAnimation(bool showed);
    /// The hub's story button: the chapter's next stage.
    void StartStoryStage();

    static const char* TagOf(MenuSearchStatus value);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// Plays the shown label out and asks for `next` once it has gone.
    void SwapTo(MenuSearchStatus next);
    void PollSearch();
    void RefreshCount(const PhotonMatchmaking& matchmaking);
    /// Fills the stage node with the chapter's next stage; false without the data to do so.
    bool SetupStoryStage();
};

} // namespace gf

GF_ENUM_NAMES(gf::MenuSearchStatus, Disable, Hide, Buy, Ready, Searching, StartingGame);

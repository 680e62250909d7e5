#pragma once
// The rating prompt of both end screens: five stars, a comment box for a low rating and the store page for
// a high one. It asks after a competitive podium finish every few races and after the story win the story
// screen offers it, and never again once the player has rated.

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextInput.h"

#include <vector>

namespace gf {

class GameInterfaceEndGameFeedback final : public Behaviour {
public:
    static constexpr const char* END_GAME_FEEDBACK_TAG = "Feedback";
    static constexpr const char* END_GAME_FEEDBACK_STAR_TAG = "FeedbackStar";
    static constexpr const char* END_GAME_FEEDBACK_COMMENT_TAG = "FeedbackComment";
    static inline Ref<GameInterfaceEndGameFeedback> data;

    /// Stars lit when the prompt opens.
    int starStars = 3;
    /// The star buttons, in order.
    std::vector<Ref<Node>> stars;
    Ref<TextInput> commentInput;
    FIELDS(starStars, stars, commentInput)

    int currentStars = 0;

    /// Whether to ask now; counts the races between two prompts in the local save.
    bool CanShow();
    void ShowFeedback();
    /// ShowFeedback when CanShow.
    void Setup();
    /// Lights the stars 1..total.
    void ShowStars(int total);
    void Rate();
    void SendFeedback();
    /// Puts the prompt away, comment box and all.
    void Close();
    /// The comment box's send control: the rating goes with the comment and the prompt closes.
    void SendComment();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> LightStarsWhenOpen();
    void Fill(int star, bool lit);
};

/// One star of the prompt: lights the stars up to itself.
class GameInterfaceEndGameFeedbackStart final : public Behaviour {
public:
    void Click();
};

} // namespace gf

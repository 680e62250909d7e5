/*
 * Sends the story race's finish, reward and gas calls to the game server and settles each outcome
 * into one of two forms: data without an error, or an error without data. A request first tests
 * the service, makes up a failed reply when there is none, and passes the result through Checked,
 * whose flag decides whether the player sees the failure.
 */
#include "flow/modes/PhotonGameModeRaceStoryRequests.h"

#include "flow/presentation/PresentationUtilities.h"

namespace gf {

namespace {

/// A reply without data is a failure too, and a failure never hands a reply on.
template <class T>
Task<ServerReply<T>> Checked(ServerReply<T> result, bool showError) {
    // A reply with neither error nor data gets a blank error, so after this step a caller needs to
    // test only the error.
    if (!result.error && !result.data) result.error = ServerError{};
    if (result.error) {
        result.data = nullptr;
        // The request does not return before this wait ends, so the caller resumes with the
        // failure already shown.
        if (showError) co_await PresentationUtilities::ConnectionError();
    }
    co_return result;
}

// T must be named at the call, because no argument lets the compiler deduce it.
template <class T>
ServerReply<T> NoService() {
    return {ServerError{1, "ConnectionError: no game-server client"}, nullptr};
}

} // namespace

Task<ServerReply<StoryRaceResult>>
PhotonGameModeRaceStoryRequests::FinishVictoryRace(int chapter, int stage, bool objective1, bool objective2) {
    if (!WebRequests::service) co_return co_await Checked(NoService<StoryRaceResult>(), true);
    co_return co_await Checked(co_await WebRequests::service->StoryVictoryRace(chapter, stage, objective1, objective2),
                               true);
}

Task<ServerReply<StoryRaceResult>> PhotonGameModeRaceStoryRequests::FinishDefeatRace(int chapter, int stage) {
    // The false flag only keeps the screen down; the error still reaches the caller in the reply.
    if (!WebRequests::service) co_return co_await Checked(NoService<StoryRaceResult>(), false);
    co_return co_await Checked(co_await WebRequests::service->StoryDefeatRace(chapter, stage), false);
}

Task<ServerReply<StoryRaceDoubleRewardResult>> PhotonGameModeRaceStoryRequests::DoubleReward() {
    if (!WebRequests::service) co_return co_await Checked(NoService<StoryRaceDoubleRewardResult>(), true);
    co_return co_await Checked(co_await WebRequests::service->StoryRaceDoubleReward(), true);
}

Task<ServerReply<UserDataStoryGas>> PhotonGameModeRaceStoryRequests::GasBonus(int chapter, int stage) {
    if (!WebRequests::service) co_return co_await Checked(NoService<UserDataStoryGas>(), true);
    co_return co_await Checked(co_await WebRequests::service->StoryGasBonus(chapter, stage), true);
}

Task<ServerReply<UserDataStoryGas>> PhotonGameModeRaceStoryRequests::GasAdd() {
    if (!WebRequests::service) co_return co_await Checked(NoService<UserDataStoryGas>(), false);
    co_return co_await Checked(co_await WebRequests::service->StoryGasAdd(), false);
}

} // namespace gf

// The race, story and ranking operations.
#include "core/net/WebRequests.h"

namespace gf {

using WebRequestsForm::Number;
using WebRequestsForm::Word;

// Takes only the game mode; the calls below that act on a race under way name it by raceId.
Task<ServerReply<RaceInfoResponse>> WebRequests::StartRace(std::string gameMode) {
    co_return co_await Call<RaceInfoResponse>(Make(Kind::PostAuth, "races/start", {{"gameMode", gameMode}}));
}

Task<ServerReply<UserDataCar>> WebRequests::JoinRace(int raceId) {
    co_return co_await Call<UserDataCar>(Make(Kind::PostAuth, "races/join", {{"raceId", Number(raceId)}}));
}

// Sends the placing and the whole report as one flat form, each number as text. The time is in
// milliseconds, so a race of 83.5 seconds is sent as time=83500.
Task<ServerReply<RaceResultResponse>> WebRequests::FinishedRace(int raceId, int position, RaceReport report) {
    co_return co_await Call<RaceResultResponse>(Make(Kind::PostAuth, "races/finished",
                                                     {{"raceId", Number(raceId)},
                                                      {"position", Number(position)},
                                                      {"time", Number(report.timeMilliseconds)},
                                                      {"flips", Number(report.flips)},
                                                      {"damage", Number(report.damage)},
                                                      {"kills", Number(report.kills)},
                                                      {"deaths", Number(report.deaths)}}));
}

Task<ServerReply<UserDataSeasonBattlePass>> WebRequests::DoubleChipsRace(int raceId) {
    co_return co_await Call<UserDataSeasonBattlePass>(
        Make(Kind::PostAuth, "races/chips", {{"raceId", Number(raceId)}}));
}

// Sends the raceId alone and learns only of success, whereas DisconnectRace also says whether
// trophies are lost and gets a RaceResultResponse, as FinishedRace does.
Task<ServerReply<ServerSuccess>> WebRequests::CancelRace(int raceId) {
    co_return co_await Call<ServerSuccess>(Make(Kind::PostAuth, "races/cancel", {{"raceId", Number(raceId)}}));
}

Task<ServerReply<RaceResultResponse>> WebRequests::DisconnectRace(int raceId, bool loseTrophies) {
    // Only a number and a flag go into this text, so nothing needs escaping; a string field added
    // here would. For race 42 it begins {"raceId": 42, "loseTrophies": and ends with the flag.
    std::string json = "{\"raceId\": " + Number(raceId) + ", \"loseTrophies\": " + Word(loseTrophies) + "}";
    co_return co_await Call<RaceResultResponse>(Make(Kind::PostAuthJson, "races/disconnected", {}, json));
}

Task<ServerReply<StoryRaceResult>> WebRequests::StoryVictoryRace(int chapter, int stage, bool objective1,
                                                                 bool objective2) {
    // The objectives are an array without names, so their order carries the meaning: objective1
    // must stay first. Chapter 2, stage 5 begins {"chapter": 2,"stage": 5,"objectives": [ and the
    // two flags follow.
    std::string json = "{\"chapter\": " + Number(chapter) + ",\"stage\": " + Number(stage) + ",\"objectives\": [" +
                       Word(objective1) + ", " + Word(objective2) + "]}";
    co_return co_await Call<StoryRaceResult>(Make(Kind::PostAuthJson, "story/race/victory", {}, json));
}

// A defeat has no objectives to report, so a plain form is enough; the reply has the same type as
// for a victory.
Task<ServerReply<StoryRaceResult>> WebRequests::StoryDefeatRace(int chapter, int stage) {
    co_return co_await Call<StoryRaceResult>(
        Make(Kind::PostAuth, "story/race/defeat", {{"chapter", Number(chapter)}, {"stage", Number(stage)}}));
}

// The request carries no chapter, stage or race id, so nothing in it says which race's reward is
// to be doubled.
Task<ServerReply<StoryRaceDoubleRewardResult>> WebRequests::StoryRaceDoubleReward() {
    co_return co_await Call<StoryRaceDoubleRewardResult>(Make(Kind::PostAuth, "story/race/reward-double"));
}

// Names the stage the bonus is for, while StoryGasAdd sends no fields; both reply with the
// UserDataStoryGas record.
Task<ServerReply<UserDataStoryGas>> WebRequests::StoryGasBonus(int chapter, int stage) {
    co_return co_await Call<UserDataStoryGas>(
        Make(Kind::PostAuth, "story/gas/bonus", {{"chapter", Number(chapter)}, {"stage", Number(stage)}}));
}

Task<ServerReply<UserDataStoryGas>> WebRequests::StoryGasAdd() {
    co_return co_await Call<UserDataStoryGas>(Make(Kind::PostAuth, "story/gas/add"));
}

Task<ServerReply<RescueRewardResponse>> WebRequests::StoryOpenChest(int chapter) {
    co_return co_await Call<RescueRewardResponse>(
        Make(Kind::PostAuth, "story/chest/open", {{"chapter", Number(chapter)}}));
}

Task<ServerReply<std::vector<RankingPlayerData>>> WebRequests::GetPlayerTrophiesRanking(std::string region) {
    // The region changes the path itself, not just the query: an empty one asks "ranking", while
    // "eu" asks "ranking/local?region=eu".
    std::string path = region.empty() ? "ranking" : "ranking/local?region=" + QueryValue(region);
    co_return co_await Call<std::vector<RankingPlayerData>>(Make(Kind::GetAuth, path));
}

Task<ServerReply<std::vector<RankingPlayerData>>> WebRequests::GetCarTrophiesRanking(std::string carId,
                                                                                     std::string region) {
    std::string path = "ranking/cars?carId=" + QueryValue(carId);
    // Here the region only narrows the same path. It can be joined with '&' because carId is
    // always written first: car "7" in "eu" gives ranking/cars?carId=7&region=eu.
    if (!region.empty()) path += "&region=" + QueryValue(region);
    co_return co_await Call<std::vector<RankingPlayerData>>(Make(Kind::GetAuth, path));
}

Task<ServerReply<std::vector<RankingPlayerData>>> WebRequests::GetRaceTimingRanking(std::string sceneName) {
    co_return co_await Call<std::vector<RankingPlayerData>>(
        Make(Kind::GetAuth, "ranking/race-timing?scene=" + QueryValue(sceneName)));
}

Task<ServerReply<RankingCarItemsResponse>> WebRequests::GetRankingCarItems(std::string userId, int carId) {
    // userId is free text and goes through QueryValue; carId is an int, so Number is enough.
    co_return co_await Call<RankingCarItemsResponse>(
        Make(Kind::GetAuth, "ranking/car-items?userId=" + QueryValue(userId) + "&carId=" + Number(carId)));
}

} // namespace gf

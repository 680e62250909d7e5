// The season's league and gear pass: claiming pass levels one at a time, opening the paid track, and the
// rewards a finished season left waiting. Each claim counts once: the profile's own counters say what was
// taken, and every claim moves them in the same transaction as its grant.

#include "core/data/formulas/ServerLogicRaceBattlePass.h"
#include "server/GameServer.h"
#include "server/Profile.h"
#include "server/Rewards.h"
#include "server/Season.h"

#include <algorithm>

namespace gf::server {

void GameServer::AddSeasonOperations() {
    // One level of a track; past the last level of the free track, "free" claims the extra reward again and
    // again, as the client counts it.
    for (std::string type : {"free", "paid"})
        Route("POST", "/users/rewards/season/battle-pass/" + type + "/rescue", Access::Token, [this, type](Call& call) {
            auto& rewards = catalogue.Settings().season.battlePass.rewards;
            auto profile = Accounts::LoadProfile(call.db, call.account);
            auto& pass = Pass(profile, catalogue, call.now);
            int level = ServerLogicRaceBattlePass::CalculateLevel(pass.levelSettings, pass.chips);
            int freeLength = int(rewards.free.size()), paidLength = int(rewards.paid.size());
            RewardItem reward;
            if (type == "paid") {
                if (!pass.subscribed) throw Forbidden("The paid track of the gear pass is not open");
                if (pass.rewards.paid >= std::min(level, paidLength))
                    throw AlreadyDone("No reward of that track is waiting");
                reward = rewards.paid[size_t(pass.rewards.paid)];
                pass.rewards.paid += 1;
            } else if (pass.rewards.free < freeLength) {
                if (pass.rewards.free >= level) throw AlreadyDone("No reward of that track is waiting");
                reward = rewards.free[size_t(pass.rewards.free)];
                pass.rewards.free += 1;
            } else {
                if (pass.rewards.extra >= level - std::max(freeLength, paidLength))
                    throw AlreadyDone("No extra reward is waiting");
                reward = rewards.extra;
                pass.rewards.extra += 1;
            }
            auto reply = Grant(profile, catalogue, std::vector<RewardItem>{reward}, dice);
            Accounts::SaveProfile(call.db, call.account, profile);
            return Reply(reply);
        });

    // The finished season's pass: every level reached and not claimed, and silver for its chips.
    Route("POST", "/users/rewards/season/battle-pass/rescue/all", Access::Token, [this](Call& call) {
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& last = Pass(profile, catalogue, call.now).lastSeason;
        if (!last || last->chips <= 0 || last->rescuedReward)
            throw AlreadyDone("No gear-pass season reward is waiting");
        auto items = TakeLeftovers(call.db, call.account);
        int silver = last->chips * catalogue.Rules().season.lastPassSilverPerChip;
        if (silver > 0) items.push_back(RewardItem{"silver", silver, {}});
        last->rescuedReward = true;
        auto reply = Grant(profile, catalogue, items, dice);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    // The finished season's league: the rewards of the division it ended in.
    Route("POST", "/users/rewards/season/league/rescue", Access::Token, [this](Call& call) {
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& last = profile.season.league.lastSeason;
        if (!last || last->division <= 0 || last->rescuedReward)
            throw AlreadyDone("No league season reward is waiting");
        auto& divisions = catalogue.Settings().season.league.divisions;
        int division = std::min(last->division, int(divisions.size()));
        last->rescuedReward = true;
        auto reply = Grant(profile, catalogue, divisions[size_t(division - 1)].rewards, dice);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });

    // Opens the paid track for the running season, for gold; the plus pass also brings chips.
    Route("POST", "/store/season/battle-pass/buy", Access::Token, [this](Call& call) {
        std::string currency = call.Text("currency", 16);
        std::string type = call.Text("type", 16);
        if (currency != "gold") throw BadRequest("The gear pass is sold for gold");
        if (type != "normal" && type != "plus") throw BadRequest("No such kind of gear pass");
        auto& purchases = catalogue.Settings().season.battlePass.purchases;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& pass = Pass(profile, catalogue, call.now);
        if (pass.subscribed) throw AlreadyDone("The gear pass of this season is already open");
        Pay(profile, CostType::Gold, type == "plus" ? purchases.gold.plus : purchases.gold.normal);
        pass.subscribed = true;
        RescueRewardBattlePassResponse reply;
        if (type == "plus" && purchases.plus.chips > 0) {
            pass.chips += purchases.plus.chips;
            RescueRewardItemResponse chips;
            chips.type = "chips";
            reply.items.push_back(chips);
        }
        reply.battlepass = std::make_shared<UserDataSeasonBattlePass>(pass);
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });
}

} // namespace gf::server

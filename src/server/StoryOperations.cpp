// Story gas: the profile holds only when the tank is full again; the amount follows from the clock.

#include "core/data/utilities/DateUtilities.h"
#include "server/GameServer.h"
#include "server/Profile.h"
#include "server/Rewards.h"

#include <algorithm>

namespace gf::server {

namespace {

/// Refills a player may take a day, each after an advert.
constexpr int kGasRefillsPerDay = 5;

} // namespace

void GameServer::AddStoryOperations() {
    Route("POST", "/story/gas/add", Access::Token, [this](Call& call) {
        auto& tank = catalogue.Settings().story.gas;
        auto profile = Accounts::LoadProfile(call.db, call.account);
        auto& gas = profile.story.gas;
        if (!gas) gas = std::make_shared<UserDataStoryGas>(UserDataStoryGas{0, FormatTime(call.now)});
        auto full = DateUtilities::ParseDate(gas->completeAt);
        int64_t fullAt = full ? std::max(DateUtilities::ConvertToTimestamp(*full), call.now) : call.now;
        int64_t unit = int64_t(tank.minutesToGain) * 60'000;
        // Whole units still to regain, as the gas panel counts them.
        int missing = int(std::min<int64_t>(tank.max, (fullAt - call.now + unit - 1) / unit));
        if (missing == 0) throw AlreadyDone("The tank is full");
        int64_t today = call.now / 86'400'000;
        int refill = 0;
        for (; refill < kGasRefillsPerDay; ++refill)
            if (ClaimOnce(call.db, call.account, "gas:" + std::to_string(today) + ":" + std::to_string(refill),
                          call.now))
                break;
        if (refill == kGasRefillsPerDay) throw AlreadyDone("Every gas refill of today was taken");
        int added = std::min(tank.addBonus, missing);
        fullAt -= int64_t(added) * unit;
        gas->consumed = std::max(0, missing - added);
        gas->completeAt = FormatTime(std::max(fullAt, call.now));
        UserDataStoryGas reply = *gas;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(reply);
    });
}

} // namespace gf::server

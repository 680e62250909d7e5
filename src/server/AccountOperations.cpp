// Registration, sign-in, tokens and the player's own profile.

#include "core/data/records/ServerError.h"
#include "core/data/records/UserRegistrationResponse.h"
#include "server/GameServer.h"
#include "server/Profile.h"
#include "server/Refusal.h"
#include "server/Rewards.h"

#include <cstdint>
#include <string_view>

namespace gf::server {

namespace {

/// Whether text is well-formed UTF-8: a name goes into other players' replies, which must stay readable.
bool WellFormedUtf8(std::string_view text) {
    // Indexed by sequence length: the smallest code that needs that many bytes. Anything lower is
    // an overlong form, such as C0 AF, which decodes to 0x2F and is refused.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length. A stray continuation byte, or a lead that
        // announces more than four bytes, gets 0.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // Strips the length marker from the lead byte. For C3 A9 the mask is 0x1F, which leaves 3,
        // and the next byte makes it (3 << 6) | 0x29 = 0xE9.
        uint32_t code = length == 1 ? c : c & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Besides overlong forms, this refuses codes above the Unicode maximum and the surrogate
        // range, which UTF-8 does not allow.
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

/// A name shown to other players: visible text of a sensible length, no control characters.
std::string CheckedName(const std::string& name) {
    // The limit counts bytes, not letters: 48 bytes hold 16 characters of three bytes each.
    if (name.empty() || name.size() > 48) throw BadRequest("A name has 1 to 48 bytes");
    // The bytes are read unsigned, so those of multi-byte characters are 0x80 or more and pass. As
    // signed values they would be negative and fail the test against 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) throw BadRequest("A name cannot hold control characters");
    if (!WellFormedUtf8(name)) throw BadRequest("A name is UTF-8 text");
    return name;
}

std::string DeviceId(const Call& call) {
    std::string device = call.Header("qx-device-id");
    if (device.empty() || device.size() > 128) throw BadRequest("The request names no device");
    return device;
}

std::string CheckedPassword(const Call& call) {
    std::string password = call.Text("password", 128);
    if (password.size() < 8) throw BadRequest("A password has at least 8 characters");
    return password;
}

/// The test provider's code is the player's name, "-" and the provider's id for that player.
void CheckProvider(const std::string& type, bool dev) {
    // Tested before the dev flag, so a development server refuses these two as well.
    if (type == "google" || type == "apple")
        throw Forbidden("This server cannot verify " + type + " sign-ins; use a temporary account or e-mail");
    if (type != "fake") throw BadRequest("No such sign-in kind");
    if (!dev) throw Forbidden("The test sign-in is only open on a development server");
}

/// What others may see of a player.
UserData PublicView(UserData profile) {
    profile.authProvider = {};
    profile.externalId.clear();
    profile.storeItemsBought.clear();
    profile.bundles.clear();
    return WithoutPartLists(std::move(profile));
}

} // namespace

// Registers the account routes. Open routes find the account from the device, credentials or token
// in the request itself, while Token routes act on call.account. Handlers refuse by throwing, so
// the checks stand before the writes.
void GameServer::AddAccountOperations() {
    Route("POST", "/users/registration", Access::Open, [this](Call& call) {
        auto id = Accounts::Create(call.db, catalogue, CheckedName(call.Text("username")), DeviceId(call), call.now);
        return Reply(UserRegistrationResponse{id});
    });

    // Each branch only settles which account is meant; the tokens are issued in one place at the
    // end. A new sign-in kind must set account or throw.
    Route("POST", "/users/authenticate", Access::Open, [this](Call& call) {
        std::string type = call.Text("type", 16);
        std::string account;
        if (type == "temporary") {
            // The id is public in rankings, so it signs in only from the device that registered it.
            std::string id = call.Text("userId", 64);
            auto device = Accounts::DeviceOf(call.db, id);
            if (!device) throw Refusal(404, kNoTemporaryAccount, "There is no such account");
            if (*device != DeviceId(call)) throw Forbidden("This account belongs to another device");
            account = id;
        } else if (type == "password") {
            std::string email = Accounts::NormalEmail(call.Text("email"));
            auto found = Accounts::CheckPassword(call.db, email, call.Text("password", 128));
            // An empty result gets this one reply whatever the cause, so the caller is not told
            // which of the two was wrong.
            if (!found) throw Refusal(401, kWrongCredentials, "Wrong e-mail or password");
            account = *found;
        } else {
            // Also catches unknown types, which leave here as a bad request before any lookup.
            CheckProvider(type, options.dev);
            auto found = Accounts::FindByProvider(call.db, type, call.Text("code"));
            if (!found) throw Refusal(404, kNoLinkedAccount, "No account is linked to this sign-in");
            account = *found;
        }
        return Reply(Accounts::Issue(call.db, account, call.now, options.tokens));
    });

    Route("POST", "/users/providers/sync", Access::Open, [this](Call& call) {
        std::string type = call.Text("type", 16);
        CheckProvider(type, options.dev);
        std::string code = call.Text("code");
        // Sent without a token: the account is the newest one registered from this device.
        auto account = Accounts::NewestOfDevice(call.db, DeviceId(call));
        if (!account) throw Refusal(404, kNoTemporaryAccount, "This device has no account");
        UserProviderSync reply;
        auto linked = Accounts::FindByProvider(call.db, type, code);
        // A sign-in already tied to another account is left alone, and needRefresh reports that
        // nothing was written. A sign-in with no link, or one to this same account, goes on to be
        // linked, so repeating the call still answers updated.
        if (linked && *linked != *account) {
            reply.needRefresh = true;
        } else {
            Accounts::Link(call.db, *account, type, code);
            auto profile = Accounts::LoadProfile(call.db, *account);
            // The id is what follows the last hyphen, since the name may hold hyphens itself:
            // "Anna-Li-42" gives "42". Without a hyphen, rfind returns npos, adding 1 wraps to 0,
            // and the whole code is kept.
            profile.authProvider = {type, code.substr(code.rfind('-') + 1)};
            Accounts::SaveProfile(call.db, *account, profile);
            reply.updated = true;
        }
        return Reply(reply);
    });

    // Open because the refresh token in the request is itself the proof of identity.
    Route("POST", "/users/authenticate/refresh", Access::Open, [this](Call& call) {
        return Reply(Accounts::Refresh(call.db, call.Text("refreshToken"), call.now, options.tokens));
    });

    // Positions and reward progress are worked out for each reply and put into the loaded copy,
    // which is not saved back.
    Route("GET", "/users", Access::Token, [this](Call& call) {
        auto profile = Accounts::LoadProfile(call.db, call.account);
        profile.ranking.globalPosition = int(TrophyPosition(call.db, profile, false));
        profile.rewards.tvRewards.rewards.items = catalogue.Rules().tvRewards;
        int ladder = int(profile.rewards.tvRewards.rewards.items.size());
        int watched = TvRewardsWatched(call.db, call.account, call.now);
        // The ladder starts over after its last step: 7 watched on a ladder of 5 gives index 2.
        // The guard keeps an empty ladder from dividing by zero.
        profile.rewards.tvRewards.index = ladder > 0 ? watched % ladder : 0;
        profile.rewards.dailyRewards = DailyRewardState(call.db, call.account, call.now,
                                                        int(catalogue.Settings().reward.dailyRewards.items.size()));
        // The flag narrows the ranking to the player's region; 0 stands for a player who has set
        // none.
        profile.ranking.localPosition = profile.region.empty() ? 0 : int(TrophyPosition(call.db, profile, true));
        return Reply(WithoutPartLists(std::move(profile)));
    });

    Route("GET", "/users/foreign", Access::Token, [](Call& call) {
        std::string id = call.Text("userId", 64);
        if (!Accounts::Exists(call.db, id)) throw NotFound("There is no such player");
        return Reply(PublicView(Accounts::LoadProfile(call.db, id)));
    });

    Route("POST", "/users/registration/complete", Access::Token, [](Call& call) {
        std::string email = Accounts::NormalEmail(call.Text("email"));
        // NormalEmail hands back an empty string for text it does not accept, so this has to come
        // before the password is stored.
        if (email.empty()) throw BadRequest("That is not an e-mail address");
        Accounts::SetPassword(call.db, call.account, email, CheckedPassword(call));
        return Reply(ServerSuccess{});
    });

    Route("POST", "/users/username", Access::Token, [](Call& call) {
        auto profile = Accounts::LoadProfile(call.db, call.account);
        // A refused name throws here, before the save, so the old one stays.
        profile.username = CheckedName(call.Text("username"));
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(ServerSuccess{});
    });

    Route("POST", "/users/region", Access::Token, [](Call& call) {
        std::string region = call.Text("region", 16);
        // An empty region passes the loop and clears the stored one, after which GET /users
        // reports local position 0. The unsigned type matters because isalnum is undefined for
        // negative values.
        for (unsigned char c : region)
            if (!std::isalnum(c) && c != '-' && c != '_') throw BadRequest("That is not a region code");
        auto profile = Accounts::LoadProfile(call.db, call.account);
        profile.region = region;
        Accounts::SaveProfile(call.db, call.account, profile);
        return Reply(ServerSuccess{});
    });

    Route("DELETE", "/users", Access::Token, [](Call& call) {
        Accounts::Delete(call.db, call.account);
        return std::string();
    });
}

} // namespace gf::server

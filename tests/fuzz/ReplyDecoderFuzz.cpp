// The reply decoder on arbitrary text: the first byte picks the record (the seeds use '0' to '9', ':' and
// ';'), the rest is the reply. Every text decodes or fails with a reason, and whatever decodes writes back
// to text that decodes to the same text.

#include "core/data/records/RaceInfoResponse.h"
#include "core/data/records/RaceResultResponse.h"
#include "core/data/records/RankingPlayerData.h"
#include "core/data/records/RescueRewardResponse.h"
#include "core/data/records/ServerError.h"
#include "core/data/records/SettingsData.h"
#include "core/data/records/StoryRaceResult.h"
#include "core/data/records/UserData.h"
#include "core/data/records/UserDataCar.h"
#include "core/data/records/UserRegistrationResponse.h"
#include "core/data/records/WebRequestsResponse.h"
#include "engine/content/Json.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

template <class T>
void Decode(std::string_view text) {
    gf::WebRequestsResponse<T> reply;
    std::string error;
    if (!gf::ReadJson(text, reply, error)) {
        if (error.empty()) std::abort(); // a failure always says why
        return;
    }
    (void)reply.Error();
    std::string written = gf::WriteJson(reply);
    gf::WebRequestsResponse<T> again;
    if (!gf::ReadJson(written, again, error)) std::abort();
    if (gf::WriteJson(again) != written) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 12) {
    case 0:
        Decode<gf::ServerSuccess>(text);
        break;
    case 1:
        Decode<gf::UserData>(text);
        break;
    case 2:
        Decode<gf::SettingsData>(text);
        break;
    case 3:
        Decode<gf::RescueRewardResponse>(text);
        break;
    case 4:
        Decode<gf::RescueRewardTrophyRoadResponse>(text);
        break;
    case 5:
        Decode<gf::RescueRewardTvResponse>(text);
        break;
    case 6:
        Decode<gf::RaceInfoResponse>(text);
        break;
    case 7:
        Decode<gf::RaceResultResponse>(text);
        break;
    case 8:
        Decode<gf::StoryRaceResult>(text);
        break;
    case 9:
        Decode<gf::UserDataCar>(text);
        break;
    case 10:
        Decode<std::vector<gf::RankingPlayerData>>(text);
        break;
    case 11:
        Decode<gf::UserRegistrationResponse>(text);
        break;
    }
    return 0;
}

// The room packet reader on arbitrary bytes, as the relay meets them from any peer. Whatever reads writes back
// to the very same bytes (so no two readings of one packet differ), and every filter text it carries parses
// or fails without harm.

#include "engine/net/RoomFilter.h"
#include "engine/net/RoomProtocol.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> packet(data, size);
    std::optional<gf::rooms::Message> message = gf::rooms::Decode(packet);
    if (message) {
        std::vector<uint8_t> again = gf::rooms::Encode(*message);
        if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
        if (auto* join = std::get_if<gf::rooms::JoinRandom>(&*message)) {
            gf::rooms::Properties room{{"C0", std::string("RC")}, {"C1", int32_t(40)}};
            if (auto filter = gf::rooms::RoomFilter::Parse(join->filter)) (void)filter->Matches(room);
        }
    }
    // The bytes as filter text too: the grammar's parser is the other door from the wire.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto filter = gf::rooms::RoomFilter::Parse(text)) (void)filter->Matches({{"C1", int32_t(3)}});
    return 0;
}

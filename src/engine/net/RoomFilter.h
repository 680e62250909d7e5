#pragma once
// The lobby's filter language: comparisons of a room's lobby properties with literals, joined by AND, OR,
// NOT and parentheses, as in C0 = "RC" AND C1 >= 12 AND C1 <= 50. It is parsed into a tree and evaluated;
// nothing in it is ever run as code. A property the room lacks, or of another type than the literal, makes
// its comparison false.

#include "engine/net/RoomProtocol.h"

#include <memory>
#include <optional>
#include <string_view>

namespace gf::rooms {

class RoomFilter {
public:
    /// Null when the text does not parse, is too long or nests too deep. Empty text passes every room.
    static std::optional<RoomFilter> Parse(std::string_view text);

    bool Matches(const Properties& lobbyProperties) const;

    struct Node;

private:
    std::shared_ptr<const Node> root;
};

} // namespace gf::rooms

#pragma once
// Client copy of the server's card-count rule.

namespace gf {

class ServerLogicCarLevelCards {
public:
    /// 1, 2, 5, 10, 20, 50, ... cards by level; 0 for a negative level.
    static int GetTotalCards(int level);
    static int GetPrice(int level) { return GetTotalCards(level) * (level - 1); }
};

} // namespace gf

#pragma once
// The tween ids and string keys that the code and the content name, and the check that each is authored:
// a tween somewhere in the content carries every id, and every language writes every key itself (and every
// entry another language has, which covers the keys built at run time).
//
// Only names written out can be checked: a literal or a named constant handed to the tween helpers, a
// table and key handed to the localisation helpers, and a "Table/key" value in the content. Names built at
// run time (a car tag and "-carname") are left to the tests that build them.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace gf::check {

/// Where a name is used, for the message.
struct NameUse {
    std::string name;
    std::string table; ///< The string table; empty for a tween id.
    std::string where; ///< "file:line"
};

struct NamesInUse {
    std::vector<NameUse> tweenIds;   ///< Named by the code.
    std::vector<NameUse> stringKeys; ///< Named by the code or the content.
    std::set<std::string> authoredTweenIds;
};

/// Reads the sources under `src` (comments left out) and the XML under `content`.
NamesInUse CollectNames(const std::filesystem::path& src, const std::filesystem::path& content);

/// One problem per name with no tween, or a key that some language's table lacks.
std::vector<std::string> CheckNames(const NamesInUse& names, const std::filesystem::path& content);

} // namespace gf::check

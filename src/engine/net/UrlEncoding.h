#pragma once
// Percent-encoding of query and form values. Outside text never reaches an address unencoded.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gf {

using QueryFields = std::vector<std::pair<std::string, std::string>>;

/// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX; a space is %20.
std::string PercentEncode(std::string_view text);
/// "a=1&b=x%20y": names and values both encoded, in the order given.
std::string EncodeFields(const QueryFields& fields);
/// The address with the fields appended after "?" or, when it already has a query, after "&".
std::string WithQuery(std::string url, const QueryFields& fields);

} // namespace gf

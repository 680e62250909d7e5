#pragma once
// Errors that end one callback or task. The engine catches them, logs them with the node's path and goes on.

#include <stdexcept>
#include <string>

namespace gf {

/// A null or destroyed Ref was used.
struct NullReferenceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A list was indexed outside its range.
struct IndexError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

/// Broken content: carries the file and line so the author can find it.
struct ContentError : std::runtime_error {
    ContentError(std::string file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what), file(std::move(file)), line(line) {}
    /// A message that already names its file and line.
    explicit ContentError(const std::string& located) : std::runtime_error(located), line(0) {}
    std::string file;
    int line;
};

/// Checked indexing that throws IndexError instead of reading past the end.
template <class List>
auto& At(List& list, long index) {
    if (index < 0 || std::size_t(index) >= list.size())
        throw IndexError("index " + std::to_string(index) + " outside a list of " + std::to_string(list.size()));
    return list[std::size_t(index)];
}

} // namespace gf

/*
 * Counts errors, prints lines to stderr and hands them to one optional listener, all through a
 * single state object that the functions here share. Write does the work; the others read or
 * change what it uses.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace gf::Log {
namespace {

struct State {
    int errors = 0;
    std::string lastError;
    LogLevel console = LogLevel::Info;
    std::function<void(LogLevel, std::string_view)> listener;
};

State& state() {
    static State s;
    return s;
}

const char* label(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = state();
    // Counting comes before the console filter, so an error is counted and kept as the last one
    // whatever level the console shows. The listener is not filtered either.
    if (level == LogLevel::Error) {
        ++s.errors;
        s.lastError = std::string(text);
    }
    if (level >= s.console) std::fprintf(stderr, "[%s] %.*s\n", label(level), int(text.size()), text.data());
    if (s.listener) s.listener(level, text);
}

int ErrorCount() {
    return state().errors;
}
void ResetErrors() {
    state().errors = 0;
    state().lastError.clear();
}
const std::string& LastError() {
    return state().lastError;
}
void SetConsoleLevel(LogLevel level) {
    state().console = level;
}
void SetListener(std::function<void(LogLevel, std::string_view)> listener) {
    state().listener = std::move(listener);
}

} // namespace gf::Log

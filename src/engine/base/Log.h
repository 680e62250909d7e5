#pragma once
// The engine log. Every error is counted: a test or a driver run fails when any was logged.

#include <fmt/format.h>
#include <functional>
#include <string>

namespace gf {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

void Write(LogLevel level, std::string_view text);

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

/// Errors logged since the start or the last ResetErrors().
int ErrorCount();
void ResetErrors();
/// The most recent error text, empty when none.
const std::string& LastError();

/// Lowest level written to the console; Info by default, Debug with --dev.
void SetConsoleLevel(LogLevel level);

/// Extra receiver of every line (the driver and tests capture errors); pass {} to remove it.
void SetListener(std::function<void(LogLevel, std::string_view)> listener);

} // namespace Log
} // namespace gf

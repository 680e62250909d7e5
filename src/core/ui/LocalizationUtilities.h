#pragma once
// How screens point a localised text at another entry and fill its variables. Call order: set the reference,
// set every variable, then RefreshText once.

#include "engine/tasks/Task.h"
#include "engine/text/LocalizedLabel.h"

#include <cstdint>
#include <string>

namespace gf {

class LocalizationUtilities {
public:
    /// The string tables; a member's name is its table's name.
    enum class TableName { General = 0, Cars = 1, Presentation = 2, Tutorial = 3, Menu = 4, Race = 5 };
    static const char* Name(TableName table);

    /// Keeps the table; the key becomes `tag` in lower case.
    static void UpdateReference(LocalizedLabel& text, const std::string& tag);
    static void UpdateReference(LocalizedLabel& text, TableName table, const std::string& tag);

    // Each set removes any variable of that name first, so a variable may change kind.
    static void SetLocalVariable(LocalizedLabel& text, const std::string& tag, const std::string& value);
    static void SetLocalVariable(LocalizedLabel& text, const std::string& tag, const char* value) {
        SetLocalVariable(text, tag, std::string(value));
    }
    static void SetLocalVariable(LocalizedLabel& text, const std::string& tag, int32_t value);
    static void SetLocalVariable(LocalizedLabel& text, const std::string& tag, float value);
    /// A nested entry of another table; the key `value` is used as given, not lower-cased.
    static void SetLocalVariable(LocalizedLabel& text, TableName table, const std::string& tag,
                                 const std::string& value);
    static void RemoveLocalVariable(LocalizedLabel& text, const std::string& tag);
    static void RefreshText(LocalizedLabel& text);

    /// The entry in the current language if its table is ready now, otherwise the key itself; never waits.
    static std::string GetLocalizedString(TableName table, const std::string& key);
    /// A whole table for reading entry by entry: loaded at once if needed, handed over a frame later.
    /// Null when no localisation runs.
    static Task<const StringTable*> TakeTable(TableName table);
    /// One entry of a taken table, by exact key; none when the table (or the fallback) lacks it.
    static std::optional<std::string> ReadEntry(TableName table, const std::string& key);
};

} // namespace gf

GF_ENUM_NAMES(gf::LocalizationUtilities::TableName, General, Cars, Presentation, Tutorial, Menu, Race);

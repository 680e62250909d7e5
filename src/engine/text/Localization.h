#pragma once
// String tables per language, the selected language, and the formatting of named variables.
//
// content/strings/strings.xml lists the tables and the languages; each language has a folder holding one file
// per table:
//
//   <Table name="Race">
//     <String key="challenger">A CHALLENGER APPEARS</String>
//     <String key="position"><![CDATA[{position}<size=60%>{abbr}]]></String>
//   </Table>
//
// Text holding rich text tags goes in CDATA, so the tags stay text.
// Keys are lower-case kebab-case. A placeholder {name} takes the variable of that name; "{{" writes "{".
// An entry the selected language lacks is taken from the fallback language (English); an entry no language has
// shows its key. Tables load in the frame after they are asked for, so the synchronous lookup may answer
// "not ready"; LoadTableNow loads one at once.

#include "engine/base/Math.h"
#include "engine/content/ContentReader.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gf {

/// One entry of one table, to be looked up in the selected language.
struct StringRef {
    std::string table;
    std::string key;
    bool Empty() const { return key.empty(); }
    bool operator==(const StringRef&) const = default;
};

/// A named variable of a localised text: a string, an integer, a float or another localised entry.
using TextVariable = std::variant<std::string, int32_t, float, StringRef>;
using TextVariables = std::map<std::string, TextVariable, std::less<>>;

struct StringEntry {
    std::string text;
    int line = 0;
};

/// The entries of one table in one language.
struct StringTable {
    std::string name;
    std::string language;
    std::string file;
    std::map<std::string, StringEntry, std::less<>> entries;
    const std::string* Find(std::string_view key) const {
        auto it = entries.find(key);
        return it == entries.end() ? nullptr : &it->second.text;
    }
};

struct LanguageInfo {
    std::string code;   // "en", "es"
    std::string name;   // as the language writes itself
    std::string folder; // below the strings folder
};

class Localization final : public Subsystem {
public:
    /// Reads the index below `contentRoot`, selects the language (the setting when it names one, else the
    /// system's) and asks for every table; they arrive in the first frame.
    explicit Localization(std::string contentRoot = "content", std::string_view languageSetting = {});
    ~Localization() override;
    static Localization* Current();

    // --- Languages ---
    const std::vector<LanguageInfo>& Languages() const { return languages; }
    const std::string& Language() const { return language; }
    const std::string& FallbackLanguage() const { return fallback; }
    /// Selects a language by code or locale name ("es", "es_ES.UTF-8", "es-MX"); false and no change when the
    /// index has none of that language. Loaded tables reload in the new language in the next frame and serve
    /// the old one until then.
    bool SelectLanguage(std::string_view codeOrLocale);
    /// The setting when it names a known language, else the system's preferred languages, else the fallback.
    void SelectStartLanguage(std::string_view setting = {});

    // --- Tables ---
    const std::vector<std::string>& TableNames() const { return tableNames; }
    bool HasTable(std::string_view table) const;
    /// Asks for a table; it arrives at the start of the next frame.
    void RequestTable(std::string_view table);
    void RequestAllTables();
    /// Loads a table of the selected language (and its fallback) now; null when the table is unknown.
    const StringTable* LoadTableNow(std::string_view table);
    /// Loaded in the selected language.
    bool IsLoaded(std::string_view table) const;

    /// The entry in the selected language or the fallback; none when the table is not loaded or lacks it.
    /// Right after a change of language it may still answer in the previous one.
    std::optional<std::string> Find(std::string_view table, std::string_view key) const;
    /// Never waits: the entry when its table is there, otherwise the key itself (and the table is asked for).
    std::string LookupOrKey(std::string_view table, std::string_view key);
    /// What a text shows for an entry that no language has.
    static std::string MissingText(std::string_view table, std::string_view key);

    /// Fills the placeholders of a text; nested entries resolve in the selected language.
    std::string Format(std::string_view text, const TextVariables& variables);

    /// Changes whenever a table arrives or the language changes: localised texts compare it to redraw.
    uint64_t Revision() const { return revision; }

    // --- Content checks ---
    /// Empty when the fallback language has the entry; otherwise what is wrong, for an error with file and line.
    std::string CheckEntry(std::string_view table, std::string_view key);
    /// Every problem of the string files themselves (unknown tables, bad keys, duplicates), with file and line.
    std::vector<std::string> CheckFiles();

    void BeginFrame() override;

private:
    struct Loaded {
        StringTable current;
        StringTable fallback;
    };
    const LanguageInfo* FindLanguage(std::string_view codeOrLocale) const;
    Loaded& Load(const std::string& table);
    StringTable ReadTable(const LanguageInfo& lang, const std::string& table, std::vector<std::string>* problems);
    const StringTable& FallbackTable(const std::string& table);

    std::string root;
    std::vector<LanguageInfo> languages;
    std::vector<std::string> tableNames;
    std::string language, fallback;
    std::map<std::string, Loaded, std::less<>> loaded;
    std::map<std::string, StringTable, std::less<>> fallbackOnly; // for content checks
    std::vector<std::string> requested;
    uint64_t revision = 1;
};

/// "Table/key" in content; an entry the fallback language lacks is an error with file and line.
template <>
struct FieldTraits<StringRef> {
    static bool Parse(std::string_view text, StringRef& out, const FieldParse& p);
};

} // namespace gf

/*
 * Keeps the string tables of the selected language, each paired with its fallback table, and turns
 * a table and key into display text. Asking and loading are separate: a request only queues a
 * name, and BeginFrame reads the queued files and raises the revision that labels compare. A
 * change of language switches the code at once but leaves the loaded tables in place, so a table
 * counts as loaded only while its own language matches the selected one. Format fills placeholders
 * and comes back to the lookups for nested entries. The content checks read files themselves and
 * do not depend on what has been loaded.
 */
#include "engine/text/Localization.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <sstream>

namespace gf {
namespace {

// The newest instance takes this over, so content parsing and labels can reach the tables without
// being handed them.
Localization* current = nullptr;

std::optional<std::string> ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, so the parser's offsets and the newline
    // count agree.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int LineAt(const std::string& text, std::ptrdiff_t offset) {
    if (offset < 0) return 0;
    return 1 + int(std::count(text.begin(), text.begin() + std::min<std::ptrdiff_t>(offset, text.size()), '\n'));
}

// Accepts lower-case ASCII letters, digits, '-', '_' and '.', with no '-' at either end: "lap-2"
// passes, "Lap" and "lap-" do not.
bool IsKebabKey(std::string_view key) {
    if (key.empty() || key.front() == '-' || key.back() == '-') return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// Changes ASCII letters only and ignores the C locale, which suits language codes; other bytes
// pass through.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

} // namespace

Localization::Localization(std::string contentRoot, std::string_view languageSetting) : root(std::move(contentRoot)) {
    current = this;
    std::string path = root + "/strings/strings.xml";
    auto text = ReadFile(path);
    pugi::xml_document doc;
    // Returning here leaves the lists of tables and languages empty, so HasTable denies every name
    // and lookups answer with the key.
    if (!text || !doc.load_string(text->c_str())) {
        Log::Error("{}: the string index is missing or broken", path);
        return;
    }
    auto index = doc.child("Strings");
    fallback = index.attribute("fallback").as_string("en");
    for (auto t : index.children("Table")) tableNames.emplace_back(t.attribute("name").as_string());
    for (auto l : index.children("Language")) {
        LanguageInfo info{l.attribute("code").as_string(), l.attribute("name").as_string(),
                          l.attribute("folder").as_string()};
        if (info.folder.empty()) info.folder = info.code;
        languages.push_back(std::move(info));
    }
    if (!FindLanguage(fallback)) Log::Error("{}: the fallback language '{}' is not listed", path, fallback);
    // Set before the start language is chosen, so the fallback stays selected if no choice
    // succeeds.
    language = fallback;
    SelectStartLanguage(languageSetting);
    RequestAllTables();
}

Localization::~Localization() {
    // A newer instance may have taken over `current`; an older one going away must not clear it.
    if (current == this) current = nullptr;
}

Localization* Localization::Current() {
    return current;
}

// The result points into `languages`, which only the constructor fills, so it stays valid as long
// as this object.
const LanguageInfo* Localization::FindLanguage(std::string_view name) const {
    // "es_ES.UTF-8" and "es-MX" both mean Spanish; a full match ("pt-BR") wins over the language alone.
    std::string wanted = Lower(name.substr(0, name.find('.')));
    // By now "es_ES.UTF-8" has become "es-es". The first pass looks for that whole code, the
    // second for "es" alone.
    std::replace(wanted.begin(), wanted.end(), '_', '-');
    for (auto& l : languages)
        if (Lower(l.code) == wanted) return &l;
    std::string base = wanted.substr(0, wanted.find('-'));
    for (auto& l : languages)
        if (Lower(l.code) == base) return &l;
    return nullptr;
}

bool Localization::SelectLanguage(std::string_view codeOrLocale) {
    const LanguageInfo* info = FindLanguage(codeOrLocale);
    if (!info) return false;
    if (info->code == language) return true;
    // The code must change before the requests below, because RequestTable skips a table that is
    // loaded in the selected language. Tables still queued need no second request: Load uses
    // whichever language is selected when it runs.
    language = info->code;
    // The old tables go on serving until the new ones arrive, so no text flashes its key.
    for (auto& [name, _] : loaded) RequestTable(name);
    ++revision;
    return true;
}

void Localization::SelectStartLanguage(std::string_view setting) {
    if (!setting.empty() && SelectLanguage(setting)) return;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null. The array is a single
        // allocation, so it is freed once on each way out.
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string name = l->language;
            // The country may be null; "es" with "MX" gives "es-MX", the form FindLanguage
            // expects.
            if (l->country) name += std::string("-") + l->country;
            if (FindLanguage(name)) {
                SelectLanguage(name);
                SDL_free(locales);
                return;
            }
        }
        SDL_free(locales);
    }
    SelectLanguage(fallback);
}

bool Localization::HasTable(std::string_view table) const {
    return std::find(tableNames.begin(), tableNames.end(), table) != tableNames.end();
}

void Localization::RequestTable(std::string_view table) {
    // An unknown name is ignored, and a table already queued is not queued twice.
    if (!HasTable(table) || IsLoaded(table)) return;
    if (std::find(requested.begin(), requested.end(), table) == requested.end()) requested.emplace_back(table);
}

void Localization::RequestAllTables() {
    for (auto& t : tableNames) RequestTable(t);
}

bool Localization::IsLoaded(std::string_view table) const {
    auto it = loaded.find(table);
    return it != loaded.end() && it->second.current.language == language;
}

void Localization::BeginFrame() {
    // The queue is moved out first because Load erases from `requested`, which would upset a loop
    // running over it.
    auto tables = std::move(requested);
    requested.clear();
    for (auto& t : tables) Load(t);
    // One step covers the whole batch, however many tables arrived.
    if (!tables.empty()) ++revision;
}

// The pointer survives later loads, since map nodes do not move, but the table behind it is
// overwritten when it reloads in another language.
const StringTable* Localization::LoadTableNow(std::string_view table) {
    if (!HasTable(table)) return nullptr;
    // Must be asked before Load, after which the table counts as loaded.
    bool fresh = !IsLoaded(table);
    auto& l = Load(std::string(table));
    if (fresh) ++revision;
    return &l.current;
}

// A failed read still returns a table bearing the language code, so it counts as loaded and is not
// read again every frame; its lookups then go to the fallback. Problems go to the caller's list
// when there is one, else to the log.
StringTable Localization::ReadTable(const LanguageInfo& lang, const std::string& table,
                                    std::vector<std::string>* problems) {
    StringTable out;
    out.name = table;
    out.language = lang.code;
    out.file = root + "/strings/" + lang.folder + "/" + table + ".xml";
    auto report = [&](int line, const std::string& what) {
        std::string message = out.file + ":" + std::to_string(line) + ": " + what;
        if (problems)
            problems->push_back(message);
        else
            Log::Error("{}", message);
    };
    auto text = ReadFile(out.file);
    if (!text) {
        // A language may leave a table to the fallback; the fallback itself must have every table.
        if (lang.code == fallback) report(0, "the table file is missing");
        return out;
    }
    pugi::xml_document doc;
    auto parsed = doc.load_string(text->c_str());
    if (!parsed) {
        report(LineAt(*text, parsed.offset), std::string("broken XML: ") + parsed.description());
        return out;
    }
    auto element = doc.child("Table");
    if (std::string_view(element.attribute("name").as_string()) != table)
        report(LineAt(*text, element.offset_debug()), "the file should hold <Table name=\"" + table + "\">");
    for (auto s : element.children()) {
        if (s.type() != pugi::node_element) continue;
        int line = LineAt(*text, s.offset_debug());
        if (std::string_view(s.name()) != "String") {
            report(line, std::string("a table holds <String> elements, not <") + s.name() + ">");
            continue;
        }
        std::string key = s.attribute("key").as_string();
        // A malformed key is reported but its entry is kept.
        if (!IsKebabKey(key)) report(line, "the key '" + key + "' is not lower-case kebab-case");
        // try_emplace leaves an existing entry alone, so the first of two equal keys wins and `it`
        // supplies its line for the message.
        auto [it, added] = out.entries.try_emplace(key, StringEntry{s.text().get(), line});
        if (!added) report(line, "the key '" + key + "' is already defined on line " + std::to_string(it->second.line));
    }
    return out;
}

Localization::Loaded& Localization::Load(const std::string& table) {
    if (IsLoaded(table)) return loaded.find(table)->second;
    Loaded l;
    // Marks the table as loaded even when the language is not listed, so it is not requested again
    // and again.
    l.current.language = language;
    if (auto* lang = FindLanguage(language)) l.current = ReadTable(*lang, table, nullptr);
    // A copy of the fallback table travels with the loaded one; it stays empty when the selected
    // language is itself the fallback.
    if (language != fallback) l.fallback = FallbackTable(table);
    // Drops a queued request that LoadTableNow has just met, so BeginFrame does not repeat it.
    std::erase(requested, table);
    return loaded[table] = std::move(l);
}

// Reads each fallback table once and keeps it, even an empty one from a missing file, so later
// edits on disk are not seen here.
const StringTable& Localization::FallbackTable(const std::string& table) {
    if (auto it = fallbackOnly.find(table); it != fallbackOnly.end()) return it->second;
    StringTable t;
    if (auto* lang = FindLanguage(fallback)) t = ReadTable(*lang, table, nullptr);
    return fallbackOnly[table] = std::move(t);
}

// Returns a copy, so the text outlives a reload. An entry with empty text counts as found and
// hides the fallback's.
std::optional<std::string> Localization::Find(std::string_view table, std::string_view key) const {
    auto it = loaded.find(table);
    if (it == loaded.end()) return std::nullopt;
    if (auto* s = it->second.current.Find(key)) return *s;
    if (auto* s = it->second.fallback.Find(key)) return *s;
    return std::nullopt;
}

std::string Localization::LookupOrKey(std::string_view table, std::string_view key) {
    if (!IsLoaded(table)) RequestTable(table);
    // Asks for any version of the table rather than IsLoaded, so the previous language goes on
    // answering while the new one is queued.
    if (!loaded.contains(table)) return std::string(key); // still loading
    if (auto s = Find(table, key)) return *s;
    return MissingText(table, key);
}

std::string Localization::MissingText(std::string_view, std::string_view key) {
    // The key tells a tester which entry to write; players see it only where content is incomplete.
    return std::string(key);
}

namespace {

// A float of exactly 1 and the string "1" count as one; a nested entry never does and takes the
// second form.
bool CountsOne(const TextVariable& count) {
    if (auto* n = std::get_if<int32_t>(&count)) return *n == 1;
    if (auto* f = std::get_if<float>(&count)) return *f == 1;
    if (auto* s = std::get_if<std::string>(&count)) return *s == "1";
    return false;
}

} // namespace

std::string Localization::Format(std::string_view text, const TextVariables& variables) {
    // A nested entry is filled from the same variables, so a description may name the pilot it describes;
    // two levels deep at most, so an entry that names itself ends.
    std::function<std::string(std::string_view, int)> fill = [&](std::string_view part, int depth) {
        std::string out;
        out.reserve(part.size());
        for (std::size_t i = 0; i < part.size(); ++i) {
            char c = part[i];
            // Tested before placeholders, so "{{name}}" gives "{name}" and no variable is looked
            // up.
            if ((c == '{' || c == '}') && i + 1 < part.size() && part[i + 1] == c) {
                out += c;
                ++i;
                continue;
            }
            // A lone '}' and a '{' that is never closed are plain text.
            std::size_t close = c == '{' ? part.find('}', i + 1) : std::string_view::npos;
            if (close == std::string_view::npos) {
                out += c;
                continue;
            }
            // "{count:race|races}" is the word that goes with a count: its first form for one, else its second.
            auto field = part.substr(i + 1, close - i - 1);
            auto colon = field.find(':');
            auto name = field.substr(0, colon);
            auto it = variables.find(name);
            if (it == variables.end()) {
                // Left as written, so a missing variable is visible rather than silently blank.
                out += c;
                // The loop resumes just after the brace and copies the name as ordinary
                // characters.
                continue;
            }
            if (colon != std::string_view::npos) {
                auto forms = field.substr(colon + 1);
                auto bar = forms.find('|');
                // With "race|races" a count of 1 gives "race" and 3 gives "races"; without a bar
                // the single form serves any count.
                out += bar == std::string_view::npos ? forms
                       : CountsOne(it->second)       ? forms.substr(0, bar)
                                                     : forms.substr(bar + 1);
                i = close;
                continue;
            }
            // An entry named by the text is filled at depth 1 and one inside that at depth 2; a
            // third is inserted with its placeholders unfilled.
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::string>)
                        out += v;
                    else if constexpr (std::is_same_v<V, StringRef>)
                        out += depth < 2 ? fill(LookupOrKey(v.table, v.key), depth + 1) : LookupOrKey(v.table, v.key);
                    else
                        out += fmt::format("{}", v); // locale-free: 1.5 is "1.5" in every language
                },
                it->second);
            i = close;
        }
        return out;
    };
    return fill(text, 0);
}

// Works before any table has arrived, because FallbackTable reads on demand.
std::string Localization::CheckEntry(std::string_view table, std::string_view key) {
    if (!HasTable(table)) return "there is no string table '" + std::string(table) + "'";
    if (!FallbackTable(std::string(table)).Find(key))
        return "the table '" + std::string(table) + "' has no entry '" + std::string(key) + "'";
    return {};
}

std::vector<std::string> Localization::CheckFiles() {
    std::vector<std::string> problems;
    for (auto& lang : languages)
        for (auto& table : tableNames) {
            // Read afresh instead of taken from `loaded`, so the file's problems land in the list.
            auto t = ReadTable(lang, table, &problems);
            if (lang.code == fallback) continue;
            for (auto& [key, entry] : t.entries)
                if (!FallbackTable(table).Find(key))
                    problems.push_back(t.file + ":" + std::to_string(entry.line) + ": the key '" + key +
                                       "' is not in the fallback language");
        }
    return problems;
}

// Splits at the first slash and needs text on both sides: "Race/challenger" is read, "Race" and
// "Race/" return false. An entry that does not exist is reported through `p` but still returns
// true, as the reference itself is well formed.
bool FieldTraits<StringRef>::Parse(std::string_view text, StringRef& out, const FieldParse& p) {
    auto slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size()) return false;
    out = {std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))};
    // With no instance alive the reference is accepted unchecked.
    if (auto* l = Localization::Current()) {
        std::string problem = l->CheckEntry(out.table, out.key);
        if (!problem.empty()) p.Error(problem);
    }
    return true;
}

} // namespace gf

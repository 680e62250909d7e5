/*
 * Collects the tween ids and string-table keys that C++ sources and content XML refer to, then
 * reports those that nothing defines. CollectNames runs first: it blanks comments out of the
 * sources, gathers their upper-case text constants, then scans calls by plain text matching and
 * walks the XML. CheckNames takes that result and compares it with the authored tween ids and with
 * the keys each language holds. A name that cannot be resolved to fixed text is dropped rather
 * than reported, so the scan covers literals and simple constants, not strings built at run time.
 */
#include "NamesInUse.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace gf::check {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte where it is in the file, which the offsets from the XML parser rely
// on when ReadContent counts newlines. A file that cannot be opened yields an empty string, not an
// error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The source with its comments blanked out, newlines and string literals kept, so offsets still give lines.
std::string WithoutComments(const std::string& text) {
    std::string out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        // Quoted text is stepped over before comment marks are looked for, so "a//b" stays whole.
        // A backslash skips the character after it, so an escaped quote does not end the literal.
        char c = out[i];
        if (c == '"' || c == '\'') {
            // A raw string would need more than this; the game's sources name no ids in one.
            for (++i; i < out.size() && out[i] != c; ++i)
                if (out[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            // Stops on the newline without overwriting it, so the text keeps both its length and
            // its line breaks.
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
                if (out[i] != '\n') out[i] = ' ';
            // The loop above stops on the closing star, so the star and slash are blanked here as
            // a pair. When the text ends inside the comment there is no pair to blank.
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
        }
    }
    return out;
}

// The cast matters here and in the other character tests: the <cctype> functions are undefined for
// negative values, which a plain char can hold for non-ASCII bytes.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

/// The top-level arguments of the call whose '(' is at `open`; empty when the call does not close.
std::vector<std::string> Arguments(const std::string& text, size_t open) {
    std::vector<std::string> args;
    int depth = 0;
    size_t start = open + 1;
    // Starts on the opening bracket itself, which raises the depth to 1; commas split arguments at
    // that depth only. `(a, f(b, c), "x,y")` gives three arguments: `a`, `f(b, c)` and `"x,y"`.
    for (size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            // Bracket kinds are counted together and not matched against each other, so a call
            // opened with '{' works the same way. An empty pair `()` still pushes one empty
            // argument, which keeps it distinct from a call that never closes.
            if (--depth == 0) {
                args.push_back(Trim(std::string_view(text).substr(start, i - start)));
                return args;
            }
        } else if (c == ',' && depth == 1) {
            args.push_back(Trim(std::string_view(text).substr(start, i - start)));
            start = i + 1;
        }
    }
    return {};
}

/// A plain string literal's text; none for anything else (a variable, a sum, a call).
std::optional<std::string> Literal(const std::string& arg) {
    if (arg.size() < 2 || arg.front() != '"' || arg.back() != '"') return std::nullopt;
    std::string inner = arg.substr(1, arg.size() - 2);
    // An inner quote means several literals, as in `"a" + "b"`, which also begins and ends with a
    // quote. A backslash is refused because escapes are not decoded here.
    if (inner.find_first_of("\"\\") != std::string::npos) return std::nullopt;
    return inner;
}

struct SourceFile {
    fs::path path;
    std::string stem; ///< A class's header and source share it.
    std::string text;
    std::vector<size_t> lineStarts;

    int Line(size_t offset) const {
        return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
    }
};

/// Constants written as `NAME = "text"`, by the file stem (the class) that defines them.
class Constants {
public:
    // Has to run over every source file before Resolve is used, since the fallback there depends
    // on knowing all values a name has.
    void Read(const SourceFile& file) {
        const std::string& t = file.text;
        for (size_t i = 0; i < t.size(); ++i) {
            // A name starts at an upper-case letter that does not continue a longer identifier, so
            // the tail of `kNAME` is not taken for a constant.
            if (!std::isupper(static_cast<unsigned char>(t[i])) || (i > 0 && IsIdentifierChar(t[i - 1]))) continue;
            size_t end = i;
            while (end < t.size() && (std::isupper(static_cast<unsigned char>(t[end])) ||
                                      std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == '_'))
                ++end;
            // A lower-case letter after the capitals means a mixed-case identifier such as `Name`,
            // not a constant.
            if (end < t.size() && IsIdentifierChar(t[end])) {
                i = end;
                continue;
            }
            size_t p = end;
            while (p < t.size() && t[p] == ' ') ++p;
            // Only spaces may stand between the name, the '=' and the quote. A second '=' is a
            // comparison, which defines nothing.
            if (p >= t.size() || t[p] != '=' || (p + 1 < t.size() && t[p + 1] == '=')) continue;
            ++p;
            while (p < t.size() && t[p] == ' ') ++p;
            if (p >= t.size() || t[p] != '"') continue;
            size_t close = t.find('"', p + 1);
            // The closing quote must be on the same line as the opening one.
            if (close == std::string::npos || t.find('\n', p) < close) continue;
            std::string name = t.substr(i, end - i);
            std::string value = t.substr(p + 1, close - p - 1);
            // A later definition of the same name under the same stem replaces the earlier one
            // here, while byName keeps every distinct value.
            byClass[file.stem][name] = value;
            byName[name].insert(value);
            i = close;
        }
    }

    /// `"text"`, `NAME` (the file's own class first) or `Class::NAME`; none for anything else.
    std::optional<std::string> Resolve(const std::string& arg, const std::string& stem) const {
        if (auto text = Literal(arg)) return text;
        std::string owner = stem, name = arg;
        if (auto colon = arg.rfind("::"); colon != std::string::npos) {
            name = arg.substr(colon + 2);
            owner = arg.substr(0, colon);
            // Only the innermost qualifier is compared with file stems: `gf::Foo::BAR` looks up
            // BAR under Foo.
            if (auto inner = owner.rfind("::"); inner != std::string::npos) owner = owner.substr(inner + 2);
        }
        // Variables, calls and sums contain other characters and end here unresolved.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
                       c == '_';
            }))
            return std::nullopt;
        if (auto cls = byClass.find(owner); cls != byClass.end())
            if (auto found = cls->second.find(name); found != cls->second.end()) return found->second;
        // A bare name, perhaps inherited or from another header, may still resolve if all files
        // agree on one value. With two different values the choice would be a guess, so there is
        // none. A name qualified with another class gets no such fallback.
        if (owner == stem)
            if (auto all = byName.find(name); all != byName.end() && all->second.size() == 1)
                return *all->second.begin();
        return std::nullopt;
    }

private:
    std::map<std::string, std::map<std::string, std::string>> byClass;
    std::map<std::string, std::set<std::string>> byName;
};

/// Each call `prefix` + method + '(' in the file, with its method name and arguments.
template <class Visit>
void ForEachCall(const SourceFile& file, std::string_view prefix, Visit visit) {
    // The search resumes one character after each match, not after the call, so calls nested in
    // the arguments are visited too.
    const std::string& t = file.text;
    for (size_t at = t.find(prefix); at != std::string::npos; at = t.find(prefix, at + 1)) {
        if (at > 0 && IsIdentifierChar(t[at - 1])) continue;
        size_t name = at + prefix.size(), end = name;
        while (end < t.size() && IsIdentifierChar(t[end])) ++end;
        size_t open = end;
        while (open < t.size() && std::isspace(static_cast<unsigned char>(t[open]))) ++open;
        if (open >= t.size() || (t[open] != '(' && t[open] != '{')) continue;
        auto args = Arguments(t, open);
        // The visitor can rely on args[0] existing, though it may be empty text. The method name
        // is empty when the bracket directly follows the prefix, as in `StringRef(...)`.
        if (!args.empty()) visit(t.substr(name, end - name), args, at);
    }
}

// Methods whose first argument is a tween id, matched by exact name. An id passed to a method not
// listed here is not collected, apart from the by-object form handled in ReadCode.
const std::set<std::string, std::less<>> tweenById = {
    "AnimateElement",           "ResetElement",         "DOTweenAnimationRewind", "CompleteAnimateElementByTag",
    "UpdateEndValue",           "UpdateDuration",       "DOTweenAnimationIsOff",  "DOTweenAnimationIsComplete",
    "DOTweenAnimationIsActive", "DOTweenAnimationTime", "WaitForDOTweenAnimation"};

// Tells a table key from display text or a path: `no-signal` passes, while `No signal`, `a/b` and
// the empty string do not.
bool LooksLikeKey(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
               c == '_';
    });
}

// The 11 is the length of "TableName::", so `TableName::Menu` gives `Menu`. An empty result means
// the argument names no table.
std::string TableOf(const std::string& arg) {
    auto at = arg.find("TableName::");
    return at == std::string::npos ? std::string() : arg.substr(at + 11);
}

void ReadCode(const std::vector<SourceFile>& files, const Constants& constants, const fs::path& root, NamesInUse& out) {
    for (auto& file : files) {
        auto where = [&](size_t at) {
            return fs::relative(file.path, root).string() + ":" + std::to_string(file.Line(at));
        };
        ForEachCall(file, "AnimatorUtilities::", [&](const std::string& method, const auto& args, size_t at) {
            const std::string* id = nullptr;
            if (tweenById.count(method)) id = &args[0];
            // The by-object form that names an id as well.
            if (method == "AnimateElementByObject" && args.size() == 3) id = &args[1];
            if (!id) return;
            if (auto name = constants.Resolve(*id, file.stem)) out.tweenIds.push_back({*name, "", where(at)});
        });
        ForEachCall(file, "LocalizationUtilities::", [&](const std::string& method, const auto& args, size_t at) {
            // The table goes first; the key follows it, or follows the variable's name for a nested entry.
            size_t offset = method == "SetLocalVariable" ? 2
                            : method == "UpdateReference" || method == "GetLocalizedString" || method == "ReadEntry"
                                ? 1
                                : 0;
            if (offset == 0) return;
            // The first argument naming a table settles the call, whether or not its key resolves.
            // For `SetLocalVariable(ref, TableName::Menu, "name", "play")` the table is at 1 and
            // the key at 1 + 2 = 3. The bound keeps the key's index inside the list.
            for (size_t i = 0; i + offset < args.size(); ++i) {
                std::string table = TableOf(args[i]);
                if (table.empty()) continue;
                if (auto key = constants.Resolve(args[i + offset], file.stem))
                    out.stringKeys.push_back({*key, table, where(at)});
                break;
            }
        });
        ForEachCall(file, "StringRef", [&](const std::string& method, const auto& args, size_t at) {
            // A non-empty method means the match was only the start of a longer identifier, such
            // as `StringRefs(...)`.
            if (!method.empty() || args.size() != 2) return;
            auto table = Literal(args[0]);
            auto key = Literal(args[1]);
            if (table && key) out.stringKeys.push_back({*key, *table, where(at)});
        });
        // The alert shows an entry of the menu table by its key.
        const std::string& t = file.text;
        for (size_t at = t.find("->Active(\""); at != std::string::npos; at = t.find("->Active(\"", at + 1)) {
            // "->Active" is 8 characters long, so at + 8 is the opening bracket that Arguments
            // expects.
            auto args = Arguments(t, at + 8);
            if (args.size() != 1) continue;
            if (auto key = Literal(args[0]); key && LooksLikeKey(*key))
                out.stringKeys.push_back({*key, "Menu", where(at)});
        }
    }
}

// Needs the table names beforehand: they are what separates a string reference from any other
// attribute value with a slash in it. With no tables, tween ids are still collected but no keys
// are.
void ReadContent(const fs::path& content, const std::set<std::string>& tables, NamesInUse& out) {
    for (auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".xml") continue;
        auto relative = fs::relative(entry.path(), content);
        if (*relative.begin() == "strings") continue;
        pugi::xml_document doc;
        if (!doc.load_file(entry.path().c_str())) continue; // the content check reports broken files
        std::string text = ReadFile(entry.path());
        auto where = [&](const pugi::xml_node& node) {
            auto offset = size_t(node.offset_debug());
            // The parser gives a byte offset, so the line is 1 plus the newlines before it. The
            // clamp covers the negative offset returned when none is known, which becomes a huge
            // size_t.
            return "content/" + relative.string() + ":" +
                   std::to_string(1 + std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
        };
        std::vector<pugi::xml_node> stack{doc.document_element()};
        while (!stack.empty()) {
            auto node = stack.back();
            stack.pop_back();
            if (std::string_view(node.name()) == "Tween")
                if (auto id = node.attribute("id"); id && *id.value()) out.authoredTweenIds.insert(id.value());
            for (auto attribute : node.attributes()) {
                std::string value = attribute.value();
                auto slash = value.find('/');
                // With a table named Menu, `Menu/play` gives the key `play`. A value whose part
                // before the first slash is no known table is passed over.
                if (slash == std::string::npos || !tables.count(value.substr(0, slash))) continue;
                std::string key = value.substr(slash + 1);
                if (LooksLikeKey(key)) out.stringKeys.push_back({key, value.substr(0, slash), where(node)});
            }
            for (auto child : node.children())
                if (child.type() == pugi::node_element) stack.push_back(child);
        }
    }
}

struct Languages {
    std::vector<std::string> tables;
    /// Per language code: every key of every table, as "Table/key".
    std::map<std::string, std::set<std::string>> keys;
};

Languages ReadLanguages(const fs::path& content) {
    Languages out;
    pugi::xml_document doc;
    if (!doc.load_file((content / "strings" / "strings.xml").c_str())) return out;
    auto root = doc.child("Strings");
    // Tables are read before the languages because each language is expected to have one file for
    // every table.
    for (auto table : root.children("Table")) out.tables.push_back(table.attribute("name").value());
    for (auto language : root.children("Language")) {
        // The language's entry is created before any of its files load, so a language whose files
        // are all absent still appears, with no keys, and CheckNames reports what it lacks.
        auto& keys = out.keys[language.attribute("code").value()];
        for (auto& table : out.tables) {
            pugi::xml_document file;
            if (!file.load_file(
                    (content / "strings" / language.attribute("folder").value() / (table + ".xml")).c_str()))
                continue;
            for (auto entry : file.child("Table").children("String"))
                keys.insert(table + "/" + entry.attribute("key").value());
        }
    }
    return out;
}

} // namespace

NamesInUse CollectNames(const fs::path& src, const fs::path& content) {
    NamesInUse out;
    std::vector<SourceFile> files;
    for (auto& entry : fs::recursive_directory_iterator(src)) {
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        SourceFile file{entry.path(), entry.path().stem().string(), WithoutComments(ReadFile(entry.path())), {}};
        for (size_t i = 0; i < file.text.size(); ++i)
            if (file.text[i] == '\n') file.lineStarts.push_back(i);
        files.push_back(std::move(file));
    }
    Constants constants;
    for (auto& file : files) constants.Read(file);
    // Sources are reported relative to the parent of src, so their paths begin with the name of
    // the source folder.
    ReadCode(files, constants, src.parent_path(), out);
    auto languages = ReadLanguages(content);
    ReadContent(content, std::set<std::string>(languages.tables.begin(), languages.tables.end()), out);
    return out;
}

std::vector<std::string> CheckNames(const NamesInUse& names, const fs::path& content) {
    std::vector<std::string> problems;
    // Limits each missing name to one report, placed at the first use collected. Directory
    // iteration has no specified order, so which use that is can differ between machines.
    std::set<std::string> told;
    for (auto& use : names.tweenIds)
        if (!names.authoredTweenIds.count(use.name) && told.insert(use.name).second)
            problems.push_back(use.where + ": no tween in the content carries the id '" + use.name + "'");

    auto languages = ReadLanguages(content);
    if (languages.keys.empty()) problems.push_back("content/strings/strings.xml names no language");
    // Cleared once here and then shared by both string passes, so an entry already reported at its
    // place of use is not reported again by the comparison between languages.
    told.clear();
    for (auto& use : names.stringKeys) {
        std::string full = use.table + "/" + use.name;
        for (auto& [code, keys] : languages.keys)
            if (!keys.count(full) && told.insert(code + full).second)
                problems.push_back(use.where + ": the language '" + code + "' has no entry '" + full + "'");
    }
    // A key the code builds at run time (a car tag and "-carname") escapes the lists above, so every language
    // writes every entry that another one has.
    std::set<std::string> all;
    for (auto& [code, keys] : languages.keys) all.insert(keys.begin(), keys.end());
    for (auto& [code, keys] : languages.keys)
        for (auto& key : all)
            if (!keys.count(key) && told.insert(code + key).second)
                problems.push_back("content/strings: the language '" + code + "' has no entry '" + key +
                                   "' that another language has");
    return problems;
}

} // namespace gf::check

/*
 * Maps places in a content file to line numbers for its errors, holds back reference steps until
 * the node tree exists, and gives field reading its plain helpers. A ContentReader marks each name
 * it reads, and Finish reports the attributes and child elements left over, so it must run after
 * the fields are visited. References become deferred steps that call ResolvePath, and a failed one
 * lands in the same error list as a value that does not parse.
 */
#include "engine/content/ContentReader.h"

#include "engine/base/Errors.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace gf {

ContentContext::ContentContext(std::string f, std::string text) : file(std::move(f)) {
    lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') lineStarts.push_back(int(i + 1));
}

int ContentContext::LineOf(const pugi::xml_node& at) const {
    auto offset = at.offset_debug();
    if (offset < 0) return 0;
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), int(offset));
    return int(it - lineStarts.begin());
}

void ContentContext::Error(const pugi::xml_node& at, const std::string& message) {
    errors.push_back(file + ":" + std::to_string(LineOf(at)) + ": " + message);
}

void ContentContext::ErrorAtLine(int line, const std::string& message) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + message);
}

namespace {
// One counter serves all files, so that steps held by different files can be sorted against each
// other.
std::atomic<uint64_t> nextDeferral{0};
}

void ContentContext::Defer(std::function<void()> step) {
    deferred.push_back({nextDeferral.fetch_add(1, std::memory_order_relaxed), std::move(step)});
}

void ContentContext::RunDeferred() {
    RunDeferred({this});
}

void ContentContext::RunDeferred(const std::vector<ContentContext*>& files) {
    // Taken out first: a step that defers another leaves it for the next run, as before.
    std::vector<Deferred> steps;
    for (ContentContext* file : files) {
        std::move(file->deferred.begin(), file->deferred.end(), std::back_inserter(steps));
        // Emptying the list here also means that a file listed twice adds its steps once.
        file->deferred.clear();
    }
    std::sort(steps.begin(), steps.end(), [](const Deferred& a, const Deferred& b) { return a.order < b.order; });
    for (auto& s : steps) s.step();
}

// Succeeds only for exactly `count` finite numbers: "1 2 3" with a count of 2 stops before the 3
// and fails. On failure `out` may already hold the leading numbers, which is why the Vec3 reader
// parses into a local first.
bool ParseFloats(std::string_view text, float* out, int count) {
    int n = 0;
    std::size_t i = 0;
    while (i < text.size() && n < count) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        auto r = std::from_chars(text.data() + i, text.data() + text.size(), out[n]);
        if (r.ec != std::errc() || !std::isfinite(out[n])) return false;
        i = std::size_t(r.ptr - text.data());
        ++n;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    return n == count && i == text.size();
}

Node* ResolvePath(Node* from, std::string_view path) {
    if (!from) return nullptr;
    Node* at = from;
    if (!path.empty() && path[0] == '/') {
        while (at->Parent()) at = at->Parent();
        path.remove_prefix(1);
        // For "/HUD/Timer" from a node below the root HUD, the climb ends at HUD, `first` matches
        // its name, and only "Timer" is left to walk.
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (at->name.empty()) {
            // While a scene builds, its roots sit under a nameless holder.
            at = at->Find(first);
        } else if (Scene* scene = at->GetScene(); scene && first != at->name) {
            at = scene->Find(first);
        } else if (first != at->name) {
            return nullptr;
        }
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path yields the starting node. Going above the top or missing a child makes `at`
    // null, which ends the walk and is the result.
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part == "." || part.empty()) continue;
        if (part == "..") {
            at = at->Parent();
            continue;
        }
        at = at->Find(part);
    }
    return at;
}

std::string ContentReader::Resolve(std::string_view text) const {
    // A lone "@" is plain text, and so is "@name" while the context has no theme lookup.
    if (text.size() > 1 && text[0] == '@' && context.themeValue) {
        std::string v = context.themeValue(text.substr(1));
        if (v.empty()) {
            const_cast<ContentContext&>(context).Error(element, "the theme has no value '" + std::string(text) + "'");
            return {};
        }
        return v;
    }
    return std::string(text);
}

std::string_view ContentReader::Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void ContentReader::Finish(const std::set<std::string, std::less<>>& alsoKnown) {
    for (auto attr : element.attributes()) {
        std::string_view n = attr.name();
        // Attributes and children are tracked apart: a field given both ways is read from its
        // attribute, and the child is then reported here.
        if (!used.count(n) && !alsoKnown.count(n))
            context.Error(element, "<" + std::string(element.name()) + "> has no field '" + std::string(n) + "'");
    }
    for (auto child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view n = child.name();
        if (!usedChildren.count(n) && !alsoKnown.count(n))
            context.Error(child, "<" + std::string(element.name()) + "> has no field '" + std::string(n) + "'");
    }
}

} // namespace gf

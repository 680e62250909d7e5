#include "engine/net/RoomFilter.h"

#include <cctype>
#include <charconv>

namespace gf::rooms {

enum class Op { And, Or, Not, Eq, Ne, Lt, Le, Gt, Ge };

struct RoomFilter::Node {
    Op op = Op::And;
    std::shared_ptr<const Node> left, right;
    std::string property;
    std::variant<int64_t, std::string> literal;
};

namespace {

constexpr int kMaxDepth = 16;

class Parser {
public:
    explicit Parser(std::string_view t) : text(t) {}

    std::shared_ptr<const RoomFilter::Node> Whole() {
        auto node = Or(0);
        Skip();
        if (!node || at != text.size()) return nullptr;
        return node;
    }

private:
    using NodePtr = std::shared_ptr<const RoomFilter::Node>;

    void Skip() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    /// A keyword, case-blind, not followed by more of a word.
    bool Keyword(std::string_view word) {
        Skip();
        if (text.size() - at < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (std::toupper(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
        size_t end = at + word.size();
        if (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            return false;
        at = end;
        return true;
    }
    bool Symbol(std::string_view s) {
        Skip();
        if (text.substr(at, s.size()) != s) return false;
        at += s.size();
        return true;
    }
    NodePtr Join(Op op, NodePtr l, NodePtr r) {
        auto n = std::make_shared<RoomFilter::Node>();
        n->op = op;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }
    NodePtr Or(int depth) {
        if (depth > kMaxDepth) return nullptr;
        NodePtr l = And(depth);
        while (l && Keyword("OR")) {
            NodePtr r = And(depth);
            if (!r) return nullptr;
            l = Join(Op::Or, l, r);
        }
        return l;
    }
    NodePtr And(int depth) {
        NodePtr l = Unary(depth);
        while (l && Keyword("AND")) {
            NodePtr r = Unary(depth);
            if (!r) return nullptr;
            l = Join(Op::And, l, r);
        }
        return l;
    }
    NodePtr Unary(int depth) {
        if (depth > kMaxDepth) return nullptr;
        if (Keyword("NOT")) {
            NodePtr inner = Unary(depth + 1);
            return inner ? Join(Op::Not, inner, nullptr) : nullptr;
        }
        if (Symbol("(")) {
            NodePtr inner = Or(depth + 1);
            if (!inner || !Symbol(")")) return nullptr;
            return inner;
        }
        return Comparison();
    }
    NodePtr Comparison() {
        Skip();
        size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_')) ++at;
        if (at == start || std::isdigit(static_cast<unsigned char>(text[start]))) return nullptr;
        auto n = std::make_shared<RoomFilter::Node>();
        n->property = std::string(text.substr(start, at - start));
        // Longer operators first, so that <= is not read as <.
        if (Symbol("<="))
            n->op = Op::Le;
        else if (Symbol(">="))
            n->op = Op::Ge;
        else if (Symbol("<>") || Symbol("!="))
            n->op = Op::Ne;
        else if (Symbol("="))
            n->op = Op::Eq;
        else if (Symbol("<"))
            n->op = Op::Lt;
        else if (Symbol(">"))
            n->op = Op::Gt;
        else
            return nullptr;
        Skip();
        if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
            char quote = text[at++];
            size_t end = text.find(quote, at);
            if (end == std::string_view::npos) return nullptr;
            n->literal = std::string(text.substr(at, end - at));
            at = end + 1;
            return n;
        }
        size_t numberStart = at;
        if (at < text.size() && text[at] == '-') ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        int64_t value = 0;
        auto [end, error] = std::from_chars(text.data() + numberStart, text.data() + at, value);
        if (error != std::errc() || end != text.data() + at) return nullptr;
        n->literal = value;
        return n;
    }

    std::string_view text;
    size_t at = 0;
};

template <typename T>
bool Compare(Op op, const T& a, const T& b) {
    switch (op) {
    case Op::Eq:
        return a == b;
    case Op::Ne:
        return a != b;
    case Op::Lt:
        return a < b;
    case Op::Le:
        return a <= b;
    case Op::Gt:
        return a > b;
    case Op::Ge:
        return a >= b;
    default:
        return false;
    }
}

bool Evaluate(const RoomFilter::Node& n, const Properties& props) {
    switch (n.op) {
    case Op::And:
        return Evaluate(*n.left, props) && Evaluate(*n.right, props);
    case Op::Or:
        return Evaluate(*n.left, props) || Evaluate(*n.right, props);
    case Op::Not:
        return !Evaluate(*n.left, props);
    default:
        break;
    }
    auto found = props.find(n.property);
    if (found == props.end()) return false;
    if (const auto* number = std::get_if<int64_t>(&n.literal)) {
        if (const auto* i = std::get_if<int32_t>(&found->second)) return Compare(n.op, int64_t(*i), *number);
        return false;
    }
    if (const auto* s = std::get_if<std::string>(&found->second))
        return Compare(n.op, *s, std::get<std::string>(n.literal));
    return false;
}

} // namespace

std::optional<RoomFilter> RoomFilter::Parse(std::string_view text) {
    if (text.size() > kMaxFilter) return std::nullopt;
    RoomFilter filter;
    bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (blank) return filter;
    filter.root = Parser(text).Whole();
    if (!filter.root) return std::nullopt;
    return filter;
}

bool RoomFilter::Matches(const Properties& lobbyProperties) const {
    return !root || Evaluate(*root, lobbyProperties);
}

} // namespace gf::rooms

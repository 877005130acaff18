#pragma once
// The tree views of mfparse: an indented tree, one node per line, and the same tree as one
// JSON node (docs/json.md; tools/JsonDocument.hpp makes the versioned document around it).
//
//   mf::tools::write_tree(std::cout, mf::tools::Item(e));
//       Op plus
//         ValuePath a
//         Constant 2.5 (double)
//   mf::tools::write_json(std::cout, mf::tools::Item(e));
//       {"kind":"Op","op":"plus","operands":[{"kind":"ValuePath","path":"a"},...]}
//
// Every node is its kind (mf::core::kind_name), its values, and its children in the order of
// the canonical text (mf::core::for_each_child). The parts of a node that are no expressions
// of their own appear as nodes too: "Function" (a function literal: its parameters; children:
// the body, then the extra expressions), "Assert" (one assertion: type, message id, text and
// identifiers; child: the condition) and "AssertList" (a braced list of assertions).
//
// In JSON, the values are members named after what they are, and so are the children: by
// their role ("condition", "then", "else"; "base", "indices"; ...), or as the list
// "operands" (or "arguments", "extras", "asserts") where a node has a list of them. A member
// whose value is an object, or an array of objects, holds child nodes; members come in the
// order of the canonical text. Strings are UTF-8, and a lone surrogate in a message text
// becomes U+FFFD (the canonical text keeps it as \uXXXX). Doubles are numbers, except the
// values JSON has no number for, which are the strings "nan", "-nan", "inf" and "-inf";
// integers above 2^53, which a double cannot hold exactly, are strings of their decimal
// digits. Paths, tag data and constant arrays and tuples are given as their canonical text.
//
// Given the source map of the parse (mfparse --ranges), both writers show the byte range
// [begin, end) of every expression node: the tree at the end of its line, "Op plus [0, 9)",
// JSON as the member "range":[begin,end] after "kind". The parts that are no expressions
// (Function, Assert, AssertList) have no range of their own.
//
// Both writers keep their own stack, so trees of any depth are written without deep
// recursion; nlohmann::json only writes the leaf values. In the indented tree, lines deeper
// than max_indent levels are indented as that level and begin with their depth in brackets,
// "[1234] Op plus", so that the output of a deep tree stays proportional to its size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "lang/core/Constant.hpp"
#include "lang/core/Operator.hpp"
#include "lang/core/Path.hpp"
#include "lang/core/QuotedString.hpp"
#include "mf/core/Expression.hpp"
#include "mf/core/Walk.hpp"
#include "mf/expr/parse/SourceMap.hpp"
#include "nuvo/TextStream.hpp"

namespace mf {
namespace tools {

// An expression, or a part of one that is shown as a node of its own.
struct Item {
    enum class Kind { Expression, Function, Assert, AssertList };
    Kind kind;
    void const* object;

    explicit Item(core::Expression const& e) : kind(Kind::Expression), object(&e) {}
    explicit Item(core::Function const& f) : kind(Kind::Function), object(&f) {}
    explicit Item(core::Assert const& a) : kind(Kind::Assert), object(&a) {}
    explicit Item(core::Vector<core::Assert> const& list) : kind(Kind::AssertList), object(&list) {}
};

// Children of one role: a single node ("condition"), or a list ("operands") of `count`.
struct Role {
    char const* name;
    bool list;
    std::size_t count;
};

namespace detail {

// nlohmann::json frees a non-empty array or object through a vector that it allocates first,
// so freeing one can fail for want of memory, and in a destructor that ends the program.
// Emptied from its leaves up, a value leaves nothing for which to allocate.
inline void empty_out(nlohmann::ordered_json& value) noexcept {
    if (!value.is_array() && !value.is_object()) return;
    for (auto& item : value) empty_out(item);  // the values here nest two levels at most
    value.clear();
}

// A JSON value that is emptied out before it is freed, whether it was built in full or not.
struct HeldJson {
    nlohmann::ordered_json value;
    HeldJson() = default;
    explicit HeldJson(nlohmann::ordered_json v) : value(std::move(v)) {}
    HeldJson(HeldJson const&) = delete;
    HeldJson& operator=(HeldJson const&) = delete;
    ~HeldJson() { empty_out(value); }
};

// object[key] = held value. The slot is made first: made in the other order, a failure to
// make it would free the value unemptied.
inline void put(nlohmann::ordered_json& object, char const* key, HeldJson&& held) {
    nlohmann::ordered_json& slot = object[key];
    slot = std::move(held.value);
}

}  // namespace detail

// What the writers show of one item.
struct View {
    std::string kind;
    std::string values;             // the tree line after the kind
    bool json = true;               // whether `fields` is made (the tree lines have no use for it)
    nlohmann::ordered_json fields;  // the values for JSON: an object of leaf values
    std::vector<Item> children;     // in order
    std::vector<Role> roles;        // of the children, in the same order

    View() = default;
    View(View&&) = default;
    View& operator=(View&&) = default;
    ~View() { detail::empty_out(fields); }
};

namespace detail {

// The canonical text of a value: written by the language core's append_text where it has
// one, else streamed.
template <typename T> std::string text_of(T const& value) {
    if constexpr (std::is_same_v<T, lang::core::Constant> || std::is_same_v<T, lang::core::ScalarConstant> ||
                  std::is_same_v<T, lang::core::ValuePath>) {
        std::string text;
        lang::core::append_text(text, value);
        return text;
    } else {
        return nuvo::streamed_text(value);
    }
}

inline nlohmann::ordered_json json_double(double value) {
    if (std::isfinite(value)) return value;
    return lang::core::format_double(value);
}

// A number where a double holds it exactly (readers of JSON commonly read numbers into
// doubles), else the string of its decimal digits.
inline nlohmann::ordered_json json_integer(std::uint64_t value) {
    constexpr std::uint64_t exact = std::uint64_t(1) << 53;
    if (value <= exact) return value;
    return std::to_string(value);
}

inline nlohmann::ordered_json json_scalar(lang::core::ScalarConstant const& scalar) {
    return std::visit(
        [](auto const& s) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(s.value)>;
            if constexpr (std::is_same_v<T, double>)
                return json_double(s.value);
            else if constexpr (std::is_same_v<T, unsigned long>)
                return json_integer(s.value);
            else
                return s.value;
        },
        scalar.value());
}

template <typename Numbers> nlohmann::ordered_json json_integers(Numbers const& numbers) {
    HeldJson list(nlohmann::ordered_json::array());
    for (unsigned long e : numbers) list.value.push_back(json_integer(e));
    return std::move(list.value);
}

// "2, 3" for the extents of a size.
inline std::string listed(std::vector<unsigned long> const& numbers) {
    std::string text;
    for (std::size_t k = 0; k < numbers.size(); ++k) text += (k ? ", " : "") + std::to_string(numbers[k]);
    return text;
}

inline std::string path_text(core::SubsystemValuePath const& path) { return core::to_string(core::Expression(path)); }
inline std::string path_text(lang::core::ValuePath const& path) { return text_of(path); }
inline std::string path_text(core::GeneralValuePath const& path) {
    return std::visit([](auto const& p) { return path_text(p); }, path.value());
}

// Fills a view from one node.
struct NodeView {
    View& v;

    void values(std::string text) const { v.values = std::move(text); }
    template <typename T> void field(char const* key, T&& value) const {
        if (v.json) {
            put(v.fields, key, HeldJson(nlohmann::ordered_json(std::forward<T>(value))));
        } else if constexpr (std::is_same_v<std::decay_t<T>, nlohmann::ordered_json>) {
            HeldJson const unused{nlohmann::ordered_json(std::forward<T>(value))};  // emptied before it is freed
        }
    }
    template <typename Part> void child(char const* role, Part const& part) const {
        v.children.emplace_back(part);
        v.roles.push_back(Role{role, false, 1});
    }
    template <typename List> void children(char const* role, List const& list) const {
        for (auto const& e : list) v.children.emplace_back(e);
        v.roles.push_back(Role{role, true, list.size()});
    }
    void n(unsigned long value) const { field("n", json_integer(value)); }
    void operand(core::Expression const& e) const { child("operand", e); }

    void operator()(lang::core::Constant const& c) const {
        std::string const text = text_of(c);
        if (c.is_scalar()) {
            std::string const type = lang::core::type::name(c.scalar().type());
            values(text + " (" + type + ")");
            field("type", type);
            field("value", json_scalar(c.scalar()));
        } else if (c.is_array()) {
            std::string const element = lang::core::type::name(c.array().base());
            values(text + " (" + element + " array " + text_of(c.array().size()) + ")");
            field("type", "array");
            field("element", element);
            field("size", json_integers(c.array().size()));
            field("text", text);
        } else {
            std::size_t const items = c.tuple().items().size();
            values(text + " (tuple of " + std::to_string(items) + ")");
            field("type", "tuple");
            field("items", json_integer(items));
            field("text", text);
        }
    }
    void operator()(lang::core::Colon const& c) const {
        values("<" + listed(c.bounds()) + ">");
        field("bounds", json_integers(c.bounds()));
    }
    void operator()(lang::core::Eye const& c) const {
        std::string const element = lang::core::type::name(c.base());
        values("<" + element + ", " + listed(c.size().extents()) + ">");
        field("element", element);
        field("size", json_integers(c.size()));
    }
    void operator()(lang::core::UniformArray const& c) const {
        values("<" + text_of(c.value()) + ", " + listed(c.size().extents()) + ">");
        field("type", lang::core::type::name(c.value().type()));
        field("value", json_scalar(c.value()));
        field("size", json_integers(c.size()));
    }
    void operator()(core::Concatenate const& n) const {
        values("<" + std::to_string(n.n()) + ">");
        this->n(n.n());
        children("operands", n.operands());
    }
    void operator()(core::Join const& n) const { children("operands", n.operands()); }
    template <typename Sized> void sized(Sized const& n) const {
        values("<" + listed(n.size().extents()) + ">");
        field("size", json_integers(n.size()));
        operand(n.operand());
    }
    void operator()(core::Reshape const& n) const { sized(n); }
    void operator()(core::Repmat const& n) const { sized(n); }
    void operator()(core::Conversion const& n) const {
        std::string const to = lang::core::type::name(n.to());
        values("<" + to + ">");
        field("to", to);
        operand(n.operand());
    }
    void operator()(core::Der const& n) const {
        values("<" + std::to_string(n.n()) + ">");
        this->n(n.n());
        operand(n.operand());
    }
    void operator()(core::Dot const& n) const {
        std::string const path = path_text(n.path());
        values("<" + path + ", " + std::to_string(n.n()) + ">");
        field("path", path);
        this->n(n.n());
    }
    void operator()(core::Time const&) const {}
    void operator()(core::StartTime const&) const {}
    void operator()(core::InitialEvent const&) const {}
    void operator()(core::ToArray const& n) const { operand(n.operand()); }
    void operator()(core::Op const& n) const {
        std::string const name = lang::core::op::name(n.id());
        values(name);
        field("op", name);
        children("operands", n.operands());
    }
    void operator()(core::Accum const& n) const {
        std::string const name = lang::core::accum::name(n.id());
        values(name + " <" + std::to_string(n.n()) + ">");
        field("accum", name);
        this->n(n.n());
        operand(n.operand());
    }
    void operator()(core::Extrema const& n) const {
        std::string const name = lang::core::extrema::name(n.id());
        values(name + " <" + std::to_string(n.n()) + ">");
        field("extrema", name);
        this->n(n.n());
        operand(n.operand());
    }
    void operator()(core::Integ const& n) const { children("operands", n.operands()); }
    void operator()(core::Delay const& n) const { children("operands", n.operands()); }
    void operator()(core::TransferFunction const& n) const {
        std::string const path = path_text(n.path());
        values("<" + path + ">");
        field("path", path);
        child("numerator", n.numerator());
        child("denominator", n.denominator());
        operand(n.operand());
    }
    void operator()(core::Edge const& n) const { operand(n.operand()); }
    void operator()(core::Last const& n) const { operand(n.operand()); }
    void operator()(core::Update const& n) const {
        child("function", n.function());
        child("first", n.first());
        child("second", n.second());
    }
    void operator()(core::Sample const& n) const {
        values("(" + lang::core::format_double(n.period()) + ", " + lang::core::format_double(n.offset()) + ")");
        field("period", json_double(n.period()));
        field("offset", json_double(n.offset()));
    }
    void operator()(core::FunctionCall const& n) const {
        child("callee", n.callee());
        children("arguments", n.arguments());
    }
    void operator()(core::Assertion const& n) const {
        operand(n.operand());
        children("asserts", n.asserts());
    }
    void operator()(lang::core::ValuePath const& n) const {
        values(path_text(n));
        field("path", v.values);
    }
    void operator()(core::SubsystemValuePath const& n) const {
        values(path_text(n));
        field("path", v.values);
    }
    void operator()(core::PathCall const& n) const {
        std::string const callee = text_of(n.callee());
        values("@" + callee);
        field("callee", callee);
        children("arguments", n.arguments());
    }
    void operator()(core::Tag const& n) const {
        values(text_of(n.data()));
        field("tag", v.values);
        operand(n.operand());
    }
    template <typename Conditional> void conditional(Conditional const& n) const {
        auto const& o = n.operands();
        child("condition", o[0]);
        child("then", o[1]);
        child("else", o[2]);
    }
    void operator()(core::Conditional const& n) const { conditional(n); }
    void operator()(core::ArrayConditional const& n) const { conditional(n); }
    void operator()(core::BlockIndex const& n) const {
        auto const& o = n.operands();
        child("base", o[0]);
        child("index", o[1]);
    }
    template <typename Indexed> void indexed(Indexed const& n) const {
        child("base", n.base());
        children("indices", n.indices());
    }
    void operator()(core::ArrayIndex const& n) const { indexed(n); }
    void operator()(core::ScalarIndex const& n) const { indexed(n); }
    void operator()(core::Extract const& n) const {
        values("{" + std::to_string(n.n()) + "}");
        this->n(n.n());
        child("base", n.base());
    }
};

}  // namespace detail

// `json`: with the values for JSON, `fields`.
inline View view(Item const& item, bool json = true) {
    View v;
    v.json = json;
    if (json) v.fields = nlohmann::ordered_json::object();
    detail::NodeView const node{v};
    switch (item.kind) {
        case Item::Kind::Expression: {
            auto const& e = *static_cast<core::Expression const*>(item.object);
            v.kind = core::kind_name(e.kind());
            std::visit(node, e.node().value);
            break;
        }
        case Item::Kind::Function: {
            auto const& f = *static_cast<core::Function const*>(item.object);
            v.kind = "Function";
            detail::HeldJson parameters(nlohmann::ordered_json::array());
            std::string list;
            for (auto const& p : f.parameters()) {
                std::string const text = detail::text_of(p);
                list += (list.empty() ? "" : ", ") + text;
                parameters.value.push_back(text);
            }
            v.values = "@(" + list + ")";
            if (json) detail::put(v.fields, "parameters", std::move(parameters));
            node.child("body", f.body());
            node.children("extras", f.extras());
            break;
        }
        case Item::Kind::Assert: {
            auto const& a = *static_cast<core::Assert const*>(item.object);
            v.kind = "Assert";
            std::string const type = lang::core::name(a.type());
            v.values = type + " \"" + a.id().str() + "\" " + detail::text_of(a.text());
            detail::HeldJson ids(nlohmann::ordered_json::array());
            for (auto const& id : a.ids()) {
                v.values += " #" + id.str();
                ids.value.push_back(id.str());
            }
            if (json) {
                v.fields["type"] = type;
                v.fields["id"] = a.id().str();
                v.fields["text"] = core::to_utf8(a.text());
                detail::put(v.fields, "ids", std::move(ids));
            }
            node.child("condition", a.condition());
            break;
        }
        case Item::Kind::AssertList: {
            v.kind = "AssertList";
            node.children("asserts", *static_cast<core::Vector<core::Assert> const*>(item.object));
            break;
        }
    }
    return v;
}

// The JSON text of a leaf value. The strings of a tree are valid UTF-8; should one not be,
// its bad bytes are written as U+FFFD rather than failing.
inline std::string dump(nlohmann::ordered_json const& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

constexpr std::size_t max_indent = 40;

// The range of an item that is an expression, when a map is given and knows it.
inline std::optional<core::SourceRange> range_of(Item const& item, core::SourceMap const* ranges) {
    if (!ranges || item.kind != Item::Kind::Expression) return std::nullopt;
    return ranges->range(*static_cast<core::Expression const*>(item.object));
}

// One line per node, each child two spaces deeper than its parent.
// Both writers add their text to the end of a string; their stream forms write the same.
// With a source map, each expression node shows its byte range.
inline void write_tree(std::string& out, Item const& root, core::SourceMap const* ranges = nullptr) {
    std::vector<std::pair<Item, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        auto const [item, depth] = stack.back();
        stack.pop_back();
        View v = view(item, false);
        out.append(2 * std::min(depth, max_indent), ' ');
        if (depth > max_indent) out += '[' + std::to_string(depth) + "] ";
        out += v.kind;
        if (!v.values.empty()) {
            out += ' ';
            out += v.values;
        }
        if (auto const range = range_of(item, ranges))
            out += " [" + std::to_string(range->begin) + ", " + std::to_string(range->end) + ')';
        out += '\n';
        for (auto it = v.children.rbegin(); it != v.children.rend(); ++it) stack.emplace_back(*it, depth + 1);
    }
}

// One JSON node on one line, without the final line feed:
// {"kind":KIND, VALUE MEMBERS..., ROLE MEMBERS...}.
inline void write_json(std::string& out, Item const& root, core::SourceMap const* ranges = nullptr) {
    // A node to write, or else literal text (punctuation, or the name of a role: ,"name":).
    struct Task {
        Item item;
        char const* text;
        bool role;
    };
    std::vector<Task> stack{{root, nullptr, false}};
    while (!stack.empty()) {
        Task const task = stack.back();
        stack.pop_back();
        if (task.role) {
            out += ",\"";
            out += task.text;
            out += "\":";
            continue;
        }
        if (task.text) {
            out += task.text;
            continue;
        }
        View v = view(task.item);
        // Kinds, member names and roles are plain ASCII names that JSON writes as they are.
        out += "{\"kind\":\"";
        out += v.kind;
        out += '"';
        if (auto const range = range_of(task.item, ranges))
            out += ",\"range\":[" + std::to_string(range->begin) + ',' + std::to_string(range->end) + ']';
        for (auto const& [key, value] : v.fields.items()) {
            out += ",\"";
            out += key;
            out += "\":";
            out += dump(value);
        }
        // Pushed last to first: each role, then the end of the node.
        auto text = [&](char const* t, bool role = false) { stack.push_back({task.item, t, role}); };
        text("}");
        std::size_t end = v.children.size();
        for (auto role = v.roles.rbegin(); role != v.roles.rend(); ++role) {
            std::size_t const first = end - role->count;
            if (role->list) text("]");
            for (std::size_t k = end; k-- > first;) {
                stack.push_back({v.children[k], nullptr, false});
                if (k > first) text(",");
            }
            if (role->list) text("[");
            text(role->name, true);
            end = first;
        }
    }
}

inline void write_tree(std::ostream& out, Item const& root, core::SourceMap const* ranges = nullptr) {
    out << nuvo::built_text([&](std::string& text) { write_tree(text, root, ranges); });
}

inline void write_json(std::ostream& out, Item const& root, core::SourceMap const* ranges = nullptr) {
    out << nuvo::built_text([&](std::string& text) { write_json(text, root, ranges); });
}

}  // namespace tools
}  // namespace mf

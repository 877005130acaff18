#pragma once
// Expressions: the node kinds, making an Expression from a node, reading it back, and the
// canonical text form.
#include <atomic>
#include <iosfwd>
#include <string>
#include <variant>

#include "lang/core/Constant.hpp"
#include "lang/core/Nodes.hpp"
#include "lang/core/Path.hpp"
#include "mf/core/ExpressionHandle.hpp"
#include "mf/core/Nodes.hpp"
#include "mf/kernel/Export.hpp"
#include "nuvo/BlockCache.hpp"
#include "nuvo/MessageException.hpp"
#include "nuvo/OrnId.hpp"

namespace mf {
namespace core {

namespace detail {

// Every kind of node, in the order of Expression::id() (MF_CORE_NODE_KINDS).
template <typename First, typename... Kinds> struct variant_of_kinds { using type = std::variant<Kinds...>; };
#define MF_CORE_KIND_TYPE(name, type) , type
using NodeValue = variant_of_kinds<void MF_CORE_NODE_KINDS(MF_CORE_KIND_TYPE)>::type;
#undef MF_CORE_KIND_TYPE
static_assert(std::variant_size<NodeValue>::value == kind_count);

// Node blocks come from the per-thread block caches.
struct Node : nuvo::CachedBlock {
    template <typename X, typename... Args> explicit Node(std::in_place_type_t<X> kind, Args&&... args)
        : value(kind, std::forward<Args>(args)...) {}
    NodeValue value;
    // The count of references while the node is in use; once the last one is gone, the link
    // to the next node waiting to be freed.
    union Link {
        std::atomic<long> refs;
        Node const* next;
        Link() noexcept : refs(1) {}
    };
    mutable Link link;
};

template <typename X, typename V> struct index_in;
template <typename X, typename... T> struct index_in<X, std::variant<T...>> {
    static constexpr std::size_t value = [] {
        std::size_t i = 0, found = sizeof...(T);
        ((std::is_same<X, T>::value ? (found = i, ++i) : ++i), ...);
        return found;
    }();
};

template <typename X> constexpr bool holds_kind = index_in<X, NodeValue>::value < std::variant_size<NodeValue>::value;

MFKERNEL_EXPORT Node const& empty_tuple_node() noexcept;

// A node of a value path keeps the parts of its path in its own block, after the node: one
// block of path_node_bytes, where every other node takes sizeof(Node).
constexpr std::size_t path_node_bytes = sizeof(Node) + lang::core::ValuePath::embedded_bytes;

// A path node made from the arguments of any constructor of lang::core::ValuePath: in place
// where the path has an embedded form of that constructor, else from a path made first.
template <typename... Args> Node const* make_path_node(Args&&... args) {
    using lang::core::ValuePath;
    void* block = nuvo::detail::cached_allocate(path_node_bytes);
    void* parts = static_cast<char*>(block) + sizeof(Node);
    try {
        if constexpr (std::is_constructible<ValuePath, void*, Args&&...>::value)
            return ::new (block) Node(std::in_place_type<ValuePath>, parts, std::forward<Args>(args)...);
        else
            return ::new (block) Node(std::in_place_type<ValuePath>, parts, ValuePath(std::forward<Args>(args)...));
    } catch (...) {
        nuvo::detail::cached_deallocate(block, path_node_bytes);
        throw;
    }
}

template <typename X, typename... Args> Node const* make_node(Args&&... args) {
    static_assert(holds_kind<X>, "not a node kind");
    if constexpr (std::is_same<X, lang::core::ValuePath>::value)
        return make_path_node(std::forward<Args>(args)...);
    else
        return new Node(std::in_place_type<X>, std::forward<Args>(args)...);
}

}  // namespace detail

template <typename X, typename> Expression::Expression(X node) : mNode(detail::make_node<X>(std::move(node))) {}

template <typename X, typename... Args> Expression Expression::make(Args&&... args) {
    Expression made;
    made.mNode = detail::make_node<X>(std::forward<Args>(args)...);
    return made;
}

inline detail::Node const& Expression::node() const noexcept { return mNode ? *mNode : detail::empty_tuple_node(); }
inline std::size_t Expression::id() const noexcept { return node().value.index(); }
inline Kind Expression::kind() const noexcept { return static_cast<Kind>(node().value.index()); }

template <typename T> T const* Expression::get_if() const noexcept { return std::get_if<T>(&node().value); }

template <typename T> T const& Expression::get() const {
    if (auto p = get_if<T>()) return *p;
    throw nuvo::BadGet("expression node is not of the asked kind");
}

// The name of a node kind, as the tree views show it: "Constant", "Op", "ValuePath", ...
// (the names of the enumerators of Kind); "?" for an id that is no kind.
MFKERNEL_EXPORT char const* kind_name(Kind kind) noexcept;
MFKERNEL_EXPORT char const* kind_name(std::size_t id) noexcept;

// The canonical text: one line that names every node and reads back to an equal tree.
MFKERNEL_EXPORT std::string to_string(Expression const& expression);
MFKERNEL_EXPORT std::string to_string(Vector<Assert> const& asserts);
// The same text added to the end of `out`: all of it, or std::bad_alloc with `out` as it was.
MFKERNEL_EXPORT void append_text(std::string& out, Expression const& expression);
MFKERNEL_EXPORT void append_text(std::string& out, Vector<Assert> const& asserts);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Expression const& expression);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Vector<Assert> const& asserts);

}  // namespace core
}  // namespace mf

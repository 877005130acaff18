#pragma once
// mf::core::Expression: a cheap handle to an immutable expression node. Copying a handle
// never copies a tree; nodes are shared and reference-counted. Include
// "mf/core/Expression.hpp" to make expressions from nodes and to read them.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "mf/core/NodeKinds.hpp"
#include "mf/kernel/Export.hpp"

namespace mf {
namespace core {

namespace detail {
struct Node;
struct HandleAccess;
MFKERNEL_EXPORT void add_ref(Node const* node) noexcept;
// Frees the nodes that lose their last reference one after another, never recursively, so
// that destroying a tree of any depth takes constant stack.
MFKERNEL_EXPORT void release(Node const* node) noexcept;
}  // namespace detail

class Expression {
public:
    // The empty tuple constant {}.
    Expression() noexcept = default;
    // From any node type of the kernel (see "mf/core/Expression.hpp").
    template <typename X, typename = std::enable_if_t<detail::is_node<X>::value>> Expression(X node);
    // A node of kind X made in place from the arguments of one of X's constructors.
    template <typename X, typename... Args> static Expression make(Args&&... args);

    Expression(Expression const& other) noexcept : mNode(other.mNode) {
        if (mNode) detail::add_ref(mNode);
    }
    Expression(Expression&& other) noexcept : mNode(std::exchange(other.mNode, nullptr)) {}
    Expression& operator=(Expression other) noexcept {
        std::swap(mNode, other.mNode);
        return *this;
    }
    ~Expression() {
        if (mNode) detail::release(mNode);
    }

    // The kind of node held: 0 exactly when it is a lang::core::Constant.
    std::size_t id() const noexcept;
    // The same as a Kind: Kind::Constant, Kind::Op, ... (mf/core/Walk.hpp walks trees).
    Kind kind() const noexcept;
    // The node as T; throws nuvo::BadGet when it holds another kind.
    template <typename T> T const& get() const;
    // The node as T, or nullptr.
    template <typename T> T const* get_if() const noexcept;

    detail::Node const& node() const noexcept;
    bool same_node(Expression const& other) const noexcept { return mNode == other.mNode; }

    friend void swap(Expression& a, Expression& b) noexcept { std::swap(a.mNode, b.mNode); }

private:
    friend struct detail::HandleAccess;  // the freeing of nodes takes the nodes out of dying handles
    detail::Node const* mNode = nullptr;
};

// Deep, structural comparison; takes constant stack whatever the depth of the trees.
MFKERNEL_EXPORT bool operator==(Expression const& a, Expression const& b);
inline bool operator!=(Expression const& a, Expression const& b) { return !(a == b); }

// A hash consistent with ==: equal trees hash equal. Takes time linear in the tree (about
// that of a walk of it) and constant stack whatever its depth.
MFKERNEL_EXPORT std::size_t hash_value(Expression const& expression);

}  // namespace core
}  // namespace mf

namespace std {
template <> struct hash<mf::core::Expression> {
    std::size_t operator()(mf::core::Expression const& expression) const { return mf::core::hash_value(expression); }
};
}  // namespace std

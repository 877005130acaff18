#pragma once
// Walking expression trees: the kind of a node, its children, pre-order and post-order walks
// of a whole tree, and the UTF-8 form of the names and texts a tree holds.
//
//   std::size_t nodes = 0;
//   mf::core::walk(e, [&](mf::core::Expression const& node, std::size_t /*depth*/) {
//       ++nodes;
//       if (auto const* path = node.get_if<lang::core::ValuePath>()) std::cout << *path << '\n';
//       return true;  // false skips the children of node
//   });
//
// Kinds. Expression::kind() says which node type an expression holds, as a Kind named as the
// type is (Kind::Constant, Kind::Op, Kind::ValuePath, ...; the list is MF_CORE_NODE_KINDS in
// mf/core/NodeKinds.hpp), and get<T>() / get_if<T>() give the node itself.
//
// Children. The children of a node are its direct sub-expressions, the Expression values it
// holds, in the order in which they appear in its canonical text:
//   - operands and arguments, the base and then the indices of an index, the condition, then
//     the two branches of a conditional;
//   - within a function literal (the callee of a FunctionCall, the function of an Update, the
//     numerator and the denominator of a TransferFunction), its body, then its extra
//     expressions: @(p)(body){x1, x2};
//   - of an Assertion, its operand, then the condition of each of its assertions;
//   - of a Tag, its operand.
// Everything else a node holds is a value, not a child: constants (arrays and tuples
// included), Colon, Eye, UniformArray, Time, StartTime, InitialEvent and Sample are leaves;
// so are ValuePath and SubsystemValuePath (the indices in a path are numbers), and Dot. The
// parameters of a function literal, the path of a TransferFunction or PathCall, tag data,
// and the type, ids and text of an assertion are values of their nodes.
//
// Every walk below keeps its own stack on the heap: it takes constant native stack whatever
// the depth of the tree (a chain of millions of operands is a tree that deep), and time
// linear in its size. The references passed to the callbacks stay valid while the root does.
#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "lang/core/Path.hpp"
#include "lang/core/QuotedString.hpp"
#include "mf/core/Expression.hpp"

namespace mf {
namespace core {

namespace detail {

template <typename F> void each_of(Function const& function, F& f) {
    f(function.body());
    for (auto const& e : function.extras()) f(e);
}

template <typename List, typename F> void each_in(List const& list, F& f) {
    for (auto const& e : list) f(e);
}

// Picks, for one node type, the accessors that hold its children. Kinds without any are
// leaves (the overload of lowest rank).
template <typename F> struct ChildVisitor {
    F& f;

    struct Leaf {};
    struct Shaped : Leaf {};
    struct Special : Shaped {};

    template <typename T> void operator()(T const& node) const { visit(node, Special()); }

    template <typename T> auto visit(T const& node, Shaped) const -> decltype(node.operands().size(), void()) {
        each_in(node.operands(), f);
    }
    template <typename T> auto visit(T const& node, Shaped) const -> decltype(node.operand(), void()) {
        f(node.operand());
    }
    template <typename T> auto visit(T const& node, Shaped) const -> decltype(node.indices(), void()) {
        f(node.base());
        each_in(node.indices(), f);
    }
    template <typename T> void visit(T const&, Leaf) const {}

    void visit(Extract const& node, Special) const { f(node.base()); }
    void visit(FunctionCall const& node, Special) const {
        each_of(node.callee(), f);
        each_in(node.arguments(), f);
    }
    void visit(PathCall const& node, Special) const { each_in(node.arguments(), f); }
    void visit(Update const& node, Special) const {
        each_of(node.function(), f);
        f(node.first());
        f(node.second());
    }
    void visit(TransferFunction const& node, Special) const {
        each_of(node.numerator(), f);
        each_of(node.denominator(), f);
        f(node.operand());
    }
    void visit(Assertion const& node, Special) const {
        f(node.operand());
        for (auto const& a : node.asserts()) f(a.condition());
    }
    template <typename T> auto visit(T const& node, Special) const -> decltype(visit(node, Shaped())) {
        visit(node, Shaped());
    }
};

template <typename F> void for_each_child_of(NodeValue const& value, F& f) { std::visit(ChildVisitor<F>{f}, value); }

}  // namespace detail

// The name of a kind: "Constant", "Op", "ValuePath", ... (declared in mf/core/Expression.hpp):
//   char const* kind_name(Kind kind) noexcept;

// Calls f(Expression const& child) for each child of e (see above), in the order of the
// canonical text.
template <typename F> void for_each_child(Expression const& e, F&& f) { detail::for_each_child_of(e.node().value, f); }

// Pre-order: calls f(node, depth) for root (depth 0) and every node below it, a parent before
// its children, children in the order of for_each_child. f returns bool: false skips the
// children of that node (and everything below them).
template <typename F> void walk(Expression const& root, F&& f) {
    std::vector<std::pair<Expression const*, std::size_t>> stack{{&root, 0}};
    while (!stack.empty()) {
        Expression const* const node = stack.back().first;
        std::size_t const depth = stack.back().second;
        stack.pop_back();
        if (!f(*node, depth)) continue;
        std::size_t const first = stack.size();
        for_each_child(*node, [&](Expression const& child) { stack.emplace_back(&child, depth + 1); });
        std::reverse(stack.begin() + first, stack.end());
    }
}

// Post-order: calls f(node, depth) for every node below root, then root (depth 0), each node
// after all of its children, children in the order of for_each_child. For folds: a value
// per node, computed from its children's values, which are the last ones computed.
template <typename F> void walk_postorder(Expression const& root, F&& f) {
    struct Entry {
        Expression const* node;
        std::size_t depth;
        bool expanded;  // its children are on the stack above it, or done
    };
    std::vector<Entry> stack{{&root, 0, false}};
    while (!stack.empty()) {
        Entry& top = stack.back();
        if (top.expanded) {
            Entry const done = top;
            stack.pop_back();
            f(*done.node, done.depth);
            continue;
        }
        top.expanded = true;
        Expression const& node = *top.node;
        std::size_t const depth = top.depth + 1, first = stack.size();
        for_each_child(node, [&](Expression const& child) { stack.push_back({&child, depth, false}); });
        std::reverse(stack.begin() + first, stack.end());
    }
}

// The UTF-8 text of a path element's name (without the quotes and escapes of the canonical
// text) and of a message text. UTF-8 cannot hold a lone surrogate, which becomes U+FFFD.
MFKERNEL_EXPORT std::string to_utf8(lang::core::PathElementName const& name);
MFKERNEL_EXPORT std::string to_utf8(lang::core::BasicQuotedString<std::u16string> const& text);
MFKERNEL_EXPORT std::string to_utf8(std::u16string const& text);

}  // namespace core
}  // namespace mf

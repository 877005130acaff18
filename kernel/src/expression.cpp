// Expression handles: reference counting with deferred freeing, and structural equality.
// Both take constant stack whatever the depth of the tree: operator chains of a million
// operands are ordinary input.
#include <vector>

#include "mf/core/Expression.hpp"
#include "mf/core/Walk.hpp"
#include "node_walk.hpp"

namespace mf {
namespace core {
namespace detail {

// A node kind larger than 32 bytes keeps its bulk in a block of its own (Tag, Update,
// TransferFunction), so that every node takes a block of 48 bytes.
static_assert(sizeof(Node) <= 48, "a node kind grew beyond 32 bytes");

void add_ref(Node const* node) noexcept { node->link.refs.fetch_add(1, std::memory_order_relaxed); }

namespace {
// Nodes whose last reference went away while another node was being freed on this thread.
// Plain data, so that it needs no destruction at thread exit; one object, so that a release
// looks the thread's queue up once.
struct FreeQueue {
    Node const* waiting = nullptr;
    bool freeing = false;
};
thread_local FreeQueue queue;

template <typename X> void destroy_as(Node* node) noexcept { std::get_if<X>(&node->value)->~X(); }

// Destroys a node whose last reference went away and gives its block back; the children that
// lose their last reference with it join the queue. The commonest kinds are destroyed as what
// they are, without the variant's dispatch.
void free_node(Node* node) noexcept {
    std::size_t bytes = sizeof(Node);
    switch (static_cast<Kind>(node->value.index())) {
    case Kind::Op: destroy_as<Op>(node); break;
    case Kind::Constant: destroy_as<lang::core::Constant>(node); break;
    case Kind::ValuePath:
        destroy_as<lang::core::ValuePath>(node);
        bytes = path_node_bytes;
        break;
    default: node->~Node(); break;
    }
    nuvo::detail::cached_deallocate(node, bytes);
}
}  // namespace

void release(Node const* node) noexcept {
    // The only reference cannot be shared meanwhile (sharing needs a reference to copy), so
    // a count of one needs no atomic decrement: most nodes die that way.
    if (node->link.refs.load(std::memory_order_acquire) != 1 &&
        node->link.refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    FreeQueue& q = queue;
    node->link.next = q.waiting;
    q.waiting = node;
    if (q.freeing) return;  // the loop below, further up this stack, frees it
    q.freeing = true;
    while (Node const* n = q.waiting) {
        q.waiting = n->link.next;
        free_node(const_cast<Node*>(n));  // made non-const: the children queue up instead of recursing
    }
    q.freeing = false;
}

Node const& empty_tuple_node() noexcept {
    static Node const node{std::in_place_type<lang::core::Constant>};
    return node;
}

}  // namespace detail

bool operator==(Expression const& a, Expression const& b) {
    std::vector<std::pair<Expression const*, Expression const*>> pending{{&a, &b}};
    std::vector<Expression const*> left, right;
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        if (x->same_node(*y)) continue;
        auto const& vx = x->node().value;
        auto const& vy = y->node().value;
        if (vx.index() != vy.index() || !detail::same_fields(vx, vy)) return false;
        left.clear();
        right.clear();
        auto const to_left = [&](Expression const& child) { left.push_back(&child); };
        auto const to_right = [&](Expression const& child) { right.push_back(&child); };
        detail::for_each_child_of(vx, to_left);
        detail::for_each_child_of(vy, to_right);
        if (left.size() != right.size()) return false;
        for (std::size_t i = left.size(); i-- > 0;) pending.emplace_back(left[i], right[i]);
    }
    return true;
}

}  // namespace core
}  // namespace mf

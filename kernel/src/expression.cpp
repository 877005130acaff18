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
        delete n;  // releases the children, which queue up instead of recursing
    }
    q.freeing = false;
}

Node const& empty_tuple_node() noexcept {
    static Node const node{lang::core::Constant()};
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

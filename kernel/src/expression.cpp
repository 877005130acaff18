// Expression handles: reference counting with deferred freeing, and structural equality.
// Both take constant stack whatever the depth of the tree: operator chains of a million
// operands are ordinary input.
#include <utility>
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

// Takes the node out of a handle that dies with its parent node, which then frees it; or
// only looks at it, where nothing destroys the handle afterwards.
struct HandleAccess {
    static Node const* take(Expression const& handle) noexcept {
        return std::exchange(const_cast<Expression&>(handle).mNode, nullptr);
    }
    static Node const* node_of(Expression const& handle) noexcept { return handle.mNode; }
};

namespace {
// Nodes whose last reference went away on this thread while a node was being freed by the
// destructor of a kind that the loop below does not take apart itself. Plain data, so that
// it needs no destruction at thread exit; one object, so that a release looks the thread's
// queue up once.
struct FreeQueue {
    Node const* waiting = nullptr;
    bool freeing = false;
};
thread_local FreeQueue queue;

// Whether the caller held the last reference to the node, which is then the caller's to free.
// The only reference cannot be shared meanwhile (sharing needs a reference to copy), so a
// count of one needs no atomic decrement: most nodes die that way.
inline bool last_reference(Node const* node) noexcept {
    return node->link.refs.load(std::memory_order_acquire) == 1 ||
           node->link.refs.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

// The nodes still to be freed by one run of the loop below, linked through link.next.
class Pending {
public:
    explicit Pending(Node const* first) noexcept : mHead(first) { first->link.next = nullptr; }
    // The next node to free, or nullptr when all are; made non-const, as a dying node is.
    Node* pop() noexcept {
        Node const* node = mHead;
        if (node) mHead = node->link.next;
        return const_cast<Node*>(node);
    }
    void push(Node const* node) noexcept {
        node->link.next = mHead;
        mHead = node;
    }
    // A child's node, taken out of its handle, joins when this was its last reference.
    void push_child(Expression const& child) noexcept { push_node(HandleAccess::take(child)); }
    // The same for a handle that is never destroyed: it keeps its node.
    void push_kept_child(Expression const& child) noexcept { push_node(HandleAccess::node_of(child)); }
    // The nodes that destructors queued meanwhile join.
    void adopt(FreeQueue& q) noexcept {
        while (Node const* node = q.waiting) {
            q.waiting = node->link.next;
            push(node);
        }
    }

private:
    void push_node(Node const* node) noexcept {
        if (node && last_reference(node)) push(node);
    }

    Node const* mHead;
};

template <typename X> X& as(Node* node) noexcept { return *std::get_if<X>(&node->value); }

// An operator's operands that no other list shares join the pending nodes straight from the
// node (no release call each); a shared list releases its items when its last owner goes.
void destroy_op(Op& op, Pending& pending, FreeQueue& q) noexcept {
    auto& operands = const_cast<lang::core::tmpl::Expressions1<Expression>&>(op.operands());
    Expression* const own = operands.unshared_items();
    if (operands.items_inline()) {
        // The node holds its one or two operands and nothing else, and is not destroyed: its
        // handles need not be emptied.
        pending.push_kept_child(own[0]);
        if (operands.size() == 2) pending.push_kept_child(own[1]);
        return;
    }
    if (own)
        for (std::size_t i = 0, n = operands.size(); i < n; ++i) pending.push_child(own[i]);
    op.~Op();
    if (!own) pending.adopt(q);
}

// Frees `first`, whose last reference went away, and every node that loses its last
// reference with it, one after another: the children of the commonest kinds (operators, [x])
// are taken out of their nodes here, those of the others come back through the thread's
// queue. No recursion, whatever the depth of the tree.
void free_tree(Node const* first, FreeQueue& q) noexcept {
    nuvo::detail::BlockCaches& caches = nuvo::detail::block_caches;
    Pending pending(first);
    while (Node* node = pending.pop()) {
        switch (static_cast<Kind>(node->value.index())) {
            case Kind::Op:
                destroy_op(as<Op>(node), pending, q);
                nuvo::detail::cached_deallocate(caches, node, sizeof(Node));
                break;
            case Kind::Constant: {
                // A scalar holds nothing to destroy; arrays and tuples hold shared storage.
                auto& constant = as<lang::core::Constant>(node);
                if (!constant.is_scalar()) constant.~Constant();
                nuvo::detail::cached_deallocate(caches, node, sizeof(Node));
                break;
            }
            case Kind::ToArray:
                static_assert(sizeof(ToArray) == sizeof(Expression), "[x] holds more than its operand");
                // Holds its operand and nothing else, as an operator node with its operands in
                // the node: the operand is taken as it is, and the node is not destroyed.
                pending.push_kept_child(as<ToArray>(node).operand());
                nuvo::detail::cached_deallocate(caches, node, sizeof(Node));
                break;
            case Kind::ValuePath:
                as<lang::core::ValuePath>(node).~ValuePath();
                nuvo::detail::cached_deallocate(caches, node, path_node_bytes);
                break;
            default:
                node->~Node();
                nuvo::detail::cached_deallocate(caches, node, sizeof(Node));
                pending.adopt(q);
                break;
        }
    }
}
}  // namespace

void release(Node const* node) noexcept {
    if (!last_reference(node)) return;
    FreeQueue& q = queue;
    if (q.freeing) {  // a destructor run by free_tree, further up this stack: it frees the node
        node->link.next = q.waiting;
        q.waiting = node;
        return;
    }
    q.freeing = true;
    free_tree(node, q);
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

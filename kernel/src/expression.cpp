// Expression handles: reference counting with deferred freeing, and structural equality.
// Both take constant stack whatever the depth of the tree: operator chains of a million
// operands are ordinary input.
#include <new>
#include <vector>

#include "mf/core/Expression.hpp"
#include "node_walk.hpp"

namespace mf {
namespace core {
namespace detail {

void add_ref(Node const* node) noexcept { node->refs.fetch_add(1, std::memory_order_relaxed); }

namespace {
// Nodes whose last reference went away while another node was being freed on this thread.
// Plain pointers, so that they need no destruction at thread exit.
thread_local Node const* waiting = nullptr;
thread_local bool freeing = false;
}  // namespace

void release(Node const* node) noexcept {
    if (node->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    node->next = waiting;
    waiting = node;
    if (freeing) return;  // the loop below, further up this stack, frees it
    freeing = true;
    while (waiting) {
        Node const* n = waiting;
        waiting = n->next;
        delete n;  // releases the children, which queue up instead of recursing
    }
    freeing = false;
}

namespace {

// The node cache: freed node blocks kept for reuse on this thread, at most cache_limit of
// them. Left out under AddressSanitizer, so that it still sees every use of a freed node.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t cache_limit = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr std::size_t cache_limit = 0;
#else
constexpr std::size_t cache_limit = 4096;
#endif
#else
constexpr std::size_t cache_limit = 4096;
#endif

struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* cachedBlocks = nullptr;
thread_local std::size_t cachedCount = 0;
thread_local bool cacheClosed = false;  // the thread is ending: blocks go straight back

// Gives the cached blocks back when the thread ends; nodes freed after that bypass the cache.
struct CacheDrain {
    ~CacheDrain() {
        cacheClosed = true;
        while (cachedBlocks) {
            FreeBlock* block = cachedBlocks;
            cachedBlocks = block->next;
            ::operator delete(static_cast<void*>(block));
        }
        cachedCount = 0;
    }
};
thread_local CacheDrain cacheDrain;

}  // namespace

void* Node::operator new(std::size_t size) {
    if (size == sizeof(Node) && cachedBlocks) {
        FreeBlock* block = cachedBlocks;
        cachedBlocks = block->next;
        --cachedCount;
        return block;
    }
    return ::operator new(size);
}

void Node::operator delete(void* block, std::size_t size) noexcept {
    if (size == sizeof(Node) && cachedCount < cache_limit && !cacheClosed) {
        if (!cachedBlocks) (void)&cacheDrain;  // makes sure the drain runs when the thread ends
        static_assert(sizeof(Node) >= sizeof(FreeBlock), "a node block holds a link");
        cachedBlocks = ::new (block) FreeBlock{cachedBlocks};
        ++cachedCount;
        return;
    }
    ::operator delete(block);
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
        detail::children(vx, left);
        detail::children(vy, right);
        if (left.size() != right.size()) return false;
        for (std::size_t i = left.size(); i-- > 0;) pending.emplace_back(left[i], right[i]);
    }
    return true;
}

char const* kind_name(std::size_t id) {
    static char const* const names[] = {
        "Constant", "Colon",   "Eye",    "UniformArray", "Concatenate",      "Join",         "Reshape",
        "Repmat",   "Conversion", "Der", "Dot",          "Time",             "StartTime",    "ToArray",
        "Op",       "Accum",   "Extrema", "Integ",       "Delay",            "TransferFunction", "Edge",
        "Last",     "InitialEvent", "Update", "Sample",  "FunctionCall",     "Assertion",    "ValuePath",
        "SubsystemValuePath", "PathCall", "Tag", "Conditional", "ArrayConditional", "BlockIndex", "ArrayIndex",
        "ScalarIndex", "Extract"};
    static_assert(sizeof names / sizeof names[0] == std::variant_size<detail::NodeValue>::value);
    return id < sizeof names / sizeof names[0] ? names[id] : "?";
}

}  // namespace core
}  // namespace mf

#pragma once
// A table keyed by positions in the text of one parse, for the memos that keep a parse's work
// linear. Its entries are kept in one array (open addressing, linear probing), so recording a
// position allocates nothing but the array's doubling now and then (the first slots are the
// table's own); a position is never null, and a null key marks a free slot.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace mf {
namespace core {
namespace syntax {

template <typename Value> class PositionTable {
public:
    PositionTable() = default;
    // The slots may be the table's own: it stays where it was made.
    PositionTable(PositionTable const&) = delete;
    PositionTable& operator=(PositionTable const&) = delete;

    // The value kept at `key`, or null.
    Value const* find(char const* key) const {
        for (std::size_t i = home(key);; i = next(i)) {
            Slot const& slot = mSlots[i];
            if (slot.key == key) return &slot.value;
            if (slot.key == nullptr) return nullptr;
        }
    }
    bool contains(char const* key) const { return find(key) != nullptr; }

    // The value kept at `key`, made with `Value{}` where there was none.
    Value& operator[](char const* key) {
        if ((mSize + 1) * 2 > mCapacity) grow();
        std::size_t i = home(key);
        while (mSlots[i].key != key && mSlots[i].key != nullptr) i = next(i);
        Slot& slot = mSlots[i];
        if (slot.key == nullptr) {
            slot.key = key;
            ++mSize;
        }
        return slot.value;
    }
    void insert(char const* key) { (*this)[key]; }

    std::size_t size() const { return mSize; }

private:
    struct Slot {
        char const* key = nullptr;
        Value value{};
    };
    // Most parses that make a memo record a few positions (a short text that fails, read
    // again as a diagnosis): their slots are the table's own, with no block of their own.
    static constexpr std::size_t own_slots = 8;
    static constexpr unsigned bits_of(std::size_t capacity) { return capacity > 1 ? 1 + bits_of(capacity / 2) : 0; }

    // Fibonacci hashing: nearby positions, the common keys, land far apart.
    std::size_t home(char const* key) const {
        auto const bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> mShift);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (mCapacity - 1); }

    // Twice the slots, at most half of them in use.
    void grow() {
        std::unique_ptr<Slot[]> slots(new Slot[mCapacity * 2]);
        Slot* const old = mSlots;
        std::size_t const oldCapacity = mCapacity;
        mSlots = slots.get();
        mCapacity *= 2;
        --mShift;
        for (std::size_t k = 0; k < oldCapacity; ++k) {
            if (old[k].key == nullptr) continue;
            std::size_t i = home(old[k].key);
            while (mSlots[i].key != nullptr) i = next(i);
            mSlots[i] = std::move(old[k]);
        }
        mHeap = std::move(slots);
    }

    std::array<Slot, own_slots> mOwn{};
    std::unique_ptr<Slot[]> mHeap;
    Slot* mSlots = mOwn.data();
    std::size_t mCapacity = own_slots;
    std::size_t mSize = 0;
    unsigned mShift = 64 - bits_of(own_slots);
};

// A set of positions.
struct NoValue {};
using PositionSet = PositionTable<NoValue>;

}  // namespace syntax
}  // namespace core
}  // namespace mf

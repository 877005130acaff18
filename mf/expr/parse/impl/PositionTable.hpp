#pragma once
// A table keyed by positions in the text of one parse, for the memos that keep a parse's work
// linear. Its entries are kept in one array (open addressing, linear probing), so recording a
// position allocates nothing but the array's doubling now and then; a position is never null,
// and a null key marks a free slot.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace mf {
namespace core {
namespace syntax {

template <typename Value> class PositionTable {
public:
    // The value kept at `key`, or null.
    Value const* find(char const* key) const {
        if (mSlots.empty()) return nullptr;
        for (std::size_t i = home(key);; i = next(i)) {
            Slot const& slot = mSlots[i];
            if (slot.key == key) return &slot.value;
            if (slot.key == nullptr) return nullptr;
        }
    }
    bool contains(char const* key) const { return find(key) != nullptr; }

    // The value kept at `key`, made with `Value{}` where there was none.
    Value& operator[](char const* key) {
        if ((mSize + 1) * 2 > mSlots.size()) grow();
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

    // Fibonacci hashing: nearby positions, the common keys, land far apart.
    std::size_t home(char const* key) const {
        auto const bits = reinterpret_cast<std::uintptr_t>(key);
        return static_cast<std::size_t>((static_cast<std::uint64_t>(bits) * 0x9E3779B97F4A7C15ull) >> mShift);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (mSlots.size() - 1); }

    // Twice the slots (16 at first), at most half of them in use.
    void grow() {
        std::vector<Slot> old(mSlots.empty() ? 16 : mSlots.size() * 2);
        old.swap(mSlots);
        mShift = 64;
        for (std::size_t n = mSlots.size(); n > 1; n /= 2) --mShift;
        for (Slot& slot : old) {
            if (slot.key == nullptr) continue;
            std::size_t i = home(slot.key);
            while (mSlots[i].key != nullptr) i = next(i);
            mSlots[i] = std::move(slot);
        }
    }

    std::vector<Slot> mSlots;
    std::size_t mSize = 0;
    unsigned mShift = 64;
};

// A set of positions.
struct NoValue {};
using PositionSet = PositionTable<NoValue>;

}  // namespace syntax
}  // namespace core
}  // namespace mf

/*
 * Inserting and finding walk the same probe. It starts at the slot the key's hash picks and moves
 * one slot at a time, wrapping by the mask, until it finds the key or an empty slot. No entry is
 * ever removed, so an empty slot ends every search.
 */
#include "text/EdgeTable.h"

#include <algorithm>
#include <bit>

namespace zelk::text {

std::pair<std::uint32_t, bool> EdgeTable::TryEmplace(std::uint64_t key, std::uint32_t node) {
    // Growth is checked first, even when the key is already held. With 16 slots, the eighth key
    // still fits ((7 + 1) * 2 = 16), and the ninth doubles the table to 32.
    if ((size_ + 1) * 2 > keys_.size()) Rehash(std::max<std::size_t>(keys_.size() * 2, 16));
    const std::size_t mask = keys_.size() - 1;
    std::size_t slot = SlotOf(key);
    for (; keys_[slot] != kEmpty; slot = (slot + 1) & mask) {
        if (keys_[slot] == key) return {nodes_[slot], false};
    }
    keys_[slot] = key;
    nodes_[slot] = node;
    ++size_;
    return {node, true};
}

std::uint32_t EdgeTable::Find(std::uint64_t key) const {
    if (keys_.empty()) return 0;
    const std::size_t mask = keys_.size() - 1;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask) {
        if (keys_[slot] == key) return nodes_[slot];
        if (keys_[slot] == kEmpty) return 0;
    }
}

void EdgeTable::Reserve(std::size_t edges) {
    // For example, 100 edges ask for 200 slots, rounded up to 256 so that masking with slots - 1
    // wraps.
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(edges * 2, 16));
    if (slots > keys_.size()) Rehash(slots);
}

// Fibonacci hashing: the top bits of the key times 2^64 / φ, which spreads
// the nodes' consecutive numbers and the characters' alike.
std::size_t EdgeTable::SlotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> shift_);
}

void EdgeTable::Rehash(std::size_t slots) {
    std::vector<std::uint64_t> keys(slots, kEmpty);
    std::vector<std::uint32_t> nodes(slots);
    keys_.swap(keys);
    nodes_.swap(nodes);
    // 16 slots give a shift of 60, so the hash's top 4 bits pick the slot.
    shift_ = 64 - std::countr_zero(slots);
    size_ = 0;
    for (std::size_t slot = 0; slot < keys.size(); ++slot) {
        if (keys[slot] != kEmpty) TryEmplace(keys[slot], nodes[slot]);
    }
}

}  // namespace zelk::text

#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zelk::text {

// The edges of a word scope's automaton, (node << 32 | character) -> node,
// in one open-addressed table probed linearly and kept at most half full.
// Two arrays and nothing per edge: a lookup touches a cache line or two,
// and a scope of millions of edges is freed at once (a page frees one
// after every split).
class EdgeTable {
  public:
    // The node of key, adding node for it when it has none; and whether it
    // was added.
    std::pair<std::uint32_t, bool> TryEmplace(std::uint64_t key, std::uint32_t node);
    // The node of key, or 0 when it has none (no edge leads to the root).
    std::uint32_t Find(std::uint64_t key) const;
    // Room for this many edges without growing.
    void Reserve(std::size_t edges);

  private:
    // No key is all ones: no node is, and no character.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    std::size_t SlotOf(std::uint64_t key) const;
    void Rehash(std::size_t slots);

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> nodes_;
    std::size_t size_ = 0;
    int shift_ = 64;  // of a key's hash, to a slot
};

}  // namespace zelk::text

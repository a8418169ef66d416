#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelk::join {

// Open-addressed tables for what the joiner builds at every start: one
// block of memory each, no allocation per entry, so that a short join's
// start stays short.

// The trie's edges: (node << 16 | code unit) to the child node. A child is
// never the root, so 0 marks an empty slot and a missing edge.
class EdgeTable {
  public:
    std::uint32_t Find(std::uint64_t edge) const {
        if (slots_.empty()) return 0;
        for (std::size_t at = Mix(edge) & mask_;; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (slot.child == 0 || slot.edge == edge) return slot.child;
        }
    }
    // The child of the edge, made child when the edge is new.
    std::uint32_t FindOrAdd(std::uint64_t edge, std::uint32_t child) {
        if (2 * (used_ + 1) > slots_.size()) Grow();
        for (std::size_t at = Mix(edge) & mask_;; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (slot.child == 0) {
                slot = {edge, child};
                ++used_;
                return child;
            }
            if (slot.edge == edge) return slot.child;
        }
    }

  private:
    struct Slot {
        std::uint64_t edge = 0;
        std::uint32_t child = 0;
    };
    static std::size_t Mix(std::uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        return static_cast<std::size_t>(key ^ (key >> 33));
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.child != 0) FindOrAdd(slot.edge, slot.child);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

// A set of stretches of text that outlive it.
class StretchSet {
  public:
    void Insert(std::u16string_view stretch) {
        if (2 * (used_ + 1) > slots_.size()) Grow();
        Place(stretch, Hash(stretch));
    }
    bool Contains(std::u16string_view stretch) const {
        if (slots_.empty()) return false;
        const std::size_t hash = Hash(stretch);
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            const Slot& slot = slots_[at];
            if (!slot.text) return false;
            if (slot.hash == hash && std::u16string_view(slot.text, slot.size) == stretch)
                return true;
        }
    }

  private:
    // FNV-1a over the code units, mixed at the end: stretches are a few units.
    static std::size_t Hash(std::u16string_view stretch) {
        std::uint64_t hash = 0xcbf29ce484222325ULL;
        for (char16_t unit : stretch) hash = (hash ^ unit) * 0x100000001b3ULL;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
    struct Slot {
        std::size_t hash = 0;
        const char16_t* text = nullptr;  // nullptr: empty
        std::size_t size = 0;
    };
    void Place(std::u16string_view stretch, std::size_t hash) {
        for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
            Slot& slot = slots_[at];
            if (!slot.text) {
                slot = {hash, stretch.data(), stretch.size()};
                ++used_;
                return;
            }
            if (slot.hash == hash && std::u16string_view(slot.text, slot.size) == stretch) return;
        }
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        used_ = 0;
        for (const Slot& slot : old)
            if (slot.text) Place({slot.text, slot.size}, slot.hash);
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

}  // namespace zelk::join

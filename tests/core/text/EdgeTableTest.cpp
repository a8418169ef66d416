// The automaton's table of edges against a standard map: keys of every
// shape, growing from empty or from reserved room, and keys never added.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

#include "text/EdgeTable.h"

namespace zelk::text {
namespace {

std::uint64_t Edge(std::uint32_t node, char32_t character) {
    return std::uint64_t{node} << 32 | character;
}

void ExpectSameAs(const EdgeTable& table,
                  const std::unordered_map<std::uint64_t, std::uint32_t>& map,
                  std::mt19937_64& random) {
    for (const auto& [key, node] : map) ASSERT_EQ(table.Find(key), node) << key;
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t key = Edge(random() % 100000, random() % 0x110000);
        const auto it = map.find(key);
        ASSERT_EQ(table.Find(key), it == map.end() ? 0 : it->second) << key;
    }
}

TEST(EdgeTableTest, FindsWhatWasAddedAndNothingElseAsItGrows) {
    EdgeTable table;
    EXPECT_EQ(table.Find(0), 0u) << "an empty table";
    std::mt19937_64 random(7);
    std::unordered_map<std::uint64_t, std::uint32_t> map;
    // The root's edges, the characters at both ends of the range, and many
    // edges of consecutive nodes, as an automaton makes them.
    for (const char32_t character : {char32_t{0}, U'好', char32_t{0xFFFF}, char32_t{0x10FFFF}}) {
        map.emplace(Edge(0, character), static_cast<std::uint32_t>(map.size() + 1));
    }
    map.emplace(Edge(0xFFFFFFFE, 0x10FFFF), 0xFFFFFFFE);
    for (std::uint32_t node = 1; map.size() < 200000; ++node) {
        map.emplace(Edge(node, 0x4E00 + random() % 20000),
                    static_cast<std::uint32_t>(map.size() + 1));
    }
    for (const auto& [key, node] : map) {
        const auto [found, added] = table.TryEmplace(key, node);
        ASSERT_TRUE(added);
        ASSERT_EQ(found, node);
    }
    ExpectSameAs(table, map, random);
    // Adding a key again keeps its node.
    const auto [found, added] = table.TryEmplace(Edge(0, U'好'), 12345);
    EXPECT_FALSE(added);
    EXPECT_EQ(found, map.at(Edge(0, U'好')));
}

TEST(EdgeTableTest, ReservedRoomHoldsAsManyAndMoreStillFit) {
    std::mt19937_64 random(11);
    for (const std::size_t reserved : {0u, 1u, 1000u, 5000u}) {
        EdgeTable table;
        table.Reserve(reserved);
        table.Reserve(reserved / 2);  // never shrinks
        std::unordered_map<std::uint64_t, std::uint32_t> map;
        while (map.size() < 3000) {
            const std::uint64_t key = Edge(random() % 5000, random() % 0x110000);
            const auto node = static_cast<std::uint32_t>(map.size() + 1);
            if (map.emplace(key, node).second) {
                ASSERT_TRUE(table.TryEmplace(key, node).second);
            }
        }
        ExpectSameAs(table, map, random);
    }
}

}  // namespace
}  // namespace zelk::text

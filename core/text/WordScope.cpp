/*
 * Builds an Aho–Corasick automaton over words that each hold a Chinese character, and reads such
 * words from a UTF-8 list. Add puts each word into a trie whose edges live in one hash table keyed
 * by node and character. Link then makes the failure links breadth first, a budget at a time, and
 * Finish hands over the scope. The constructor does all three in one call. Next walks the finished
 * automaton one character at a time, and longest at each node tells how far back a word ending
 * there reaches.
 */
#include "text/WordScope.h"

#include <algorithm>
#include <limits>

#include "base/ChineseCharacters.h"
#include "base/Unicode.h"
#include "text/InputFault.h"

namespace zelk::text {

namespace {

// The node goes in the high 32 bits and the code point in the low 32, so one 64-bit key names an
// edge: node 3 and character 0x41 give 0x300000041.
std::uint64_t Edge(std::uint32_t node, char32_t character) {
    return std::uint64_t{node} << 32 | character;
}

// A word can only be matched when it holds a Chinese character.
void CheckWord(std::u16string_view word) {
    if (!base::HasChineseCharacter(word)) {
        throw InputFault(FaultCode::OnlyWithoutChinese, {}, 0, base::Utf16ToUtf8(word));
    }
}

}  // namespace

WordScope::WordScope(const std::vector<std::u16string>& words) : nodes_(1) {
    WordScopeBuilder builder;
    for (const std::u16string& word : words) builder.Add(word);
    // The largest budget makes every link in this one call.
    builder.Link(std::numeric_limits<std::size_t>::max());
    *this = builder.Finish();
}

void WordScopeBuilder::Add(std::u16string_view word) {
    CheckWord(word);
    auto& nodes = scope_.nodes_;
    std::uint32_t node = 0;
    for (std::size_t i = 0; i < word.size(); i += base::CharacterLength(word, i)) {
        // Two units are taken so that a surrogate pair decodes as one code point; the loop then
        // steps past both.
        const char32_t character = base::CodePointOf(word.substr(i, 2));
        // The child is found if the edge already exists, or added with the next free node index.
        // children_ keeps one list per node, in step with nodes, for Link's walk.
        const auto [next, added] = scope_.edges_.TryEmplace(
            Edge(node, character), static_cast<std::uint32_t>(nodes.size()));
        if (added) {
            nodes.push_back({nodes[node].depth + 1, 0, 0});
            children_.emplace_back();
            children_[node].emplace_back(character, next);
        }
        node = next;
        ++work_;
    }
    // The word's last node records itself as a word ending there. Adding the same word twice
    // reaches the same node again.
    nodes[node].longest = nodes[node].depth;
    nodes[node].longestWord = node;
    ++words_;
}

void WordScopeBuilder::Reserve(std::size_t units) {
    scope_.edges_.Reserve(units);
}

bool WordScopeBuilder::Link(std::size_t budget) {
    // Failure links breadth first: a node's is its parent's followed by the
    // same character, or the root's child, or the root.
    auto& nodes = scope_.nodes_;
    if (queue_.empty()) {  // the first call: the root's children start the queue
        queue_.reserve(nodes.size());
        for (const auto& [character, child] : children_[0]) queue_.push_back(child);
    }
    // The budget counts links, not nodes: the first nodes, a word's first
    // characters, may hold most of the links between them.
    for (; next_ < queue_.size() && budget > 0; ++next_) {
        const std::uint32_t node = queue_[next_];
        // Each node costs at least 1, so a leaf still uses budget. min keeps the budget from
        // wrapping: a budget of 5 and a node with 3 children leave 2.
        budget -= std::min(budget, std::max<std::size_t>(children_[node].size(), 1));
        for (const auto& [character, child] : children_[node]) {
            std::uint32_t fallback = nodes[node].failure;
            std::uint32_t target;
            // The walk goes up the failure chain until some suffix has a child on this character,
            // or the root is reached; at the root, a missing child gives 0.
            while ((target = scope_.Child(fallback, character)) == 0 && fallback != 0) {
                fallback = nodes[fallback].failure;
                ++work_;
            }
            nodes[child].failure = target == child ? 0 : target;
            const WordScope::Node& fallen = nodes[nodes[child].failure];
            // A word that ends at the failure node is a suffix of this node's path, so it ends
            // here too. With words ab and xbc, node xb inherits ab's length 2.
            if (fallen.longest > nodes[child].longest) {
                nodes[child].longest = fallen.longest;
                nodes[child].longestWord = fallen.longestWord;
            }
            queue_.push_back(child);
            ++work_;
        }
        // Swapping with an empty vector frees the list, which is not read again.
        std::vector<std::pair<char32_t, std::uint32_t>>().swap(children_[node]);
    }
    return next_ == queue_.size();
}

WordScope WordScopeBuilder::Finish() {
    if (words_ == 0) throw InputFault(FaultCode::OnlyEmpty);
    children_.clear();
    queue_.clear();
    return std::move(scope_);
}

std::uint32_t WordScope::Child(std::uint32_t node, char32_t character) const {
    return edges_.Find(Edge(node, character));
}

WordScope::State WordScope::WordNamed(std::u16string_view word) const {
    State state = Start();
    for (std::size_t i = 0; i < word.size(); i += base::CharacterLength(word, i)) {
        state = Child(state, base::CodePointOf(word.substr(i, 2)));
        if (state == 0) return 0;
    }
    // A node reached only as a prefix, or one whose longest word is a suffix, names no word.
    return nodes_[state].longestWord == state ? state : 0;
}

WordScope::State WordScope::Next(State state, char32_t character, std::size_t& covers) const {
    std::uint32_t next;
    while ((next = Child(state, character)) == 0 && state != 0) state = nodes_[state].failure;
    // covers is the longest word ending here, so it is 0 on a node that ends none.
    covers = nodes_[next].longest;
    return next;
}

namespace {

// The blanks that may stand around a word in a list: ASCII's, the
// no-break space, the typographic spaces and the ideographic space.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\f' || c == U'\v' || c == 0xA0 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

WordList ParseWordList(std::string_view text, std::string_view sourceName) {
    WordList list;
    std::size_t lineNumber = 0;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // byte order mark
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // CR LF is skipped as one break. For "a\r\nb" the line ends at 1 and the next starts at 3.
        start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        ++lineNumber;
        // Checked line by line, so the fault can name the line.
        if (!base::IsValidUtf8(line)) {
            throw InputFault(FaultCode::OnlyNotUtf8, std::string(sourceName), lineNumber);
        }
        const std::u16string whole = base::Utf8ToUtf16(line);
        const std::u16string_view word = Trimmed(whole);
        // A # counts only as the first character after trimming.
        if (word.empty() || word.front() == u'#') continue;
        const auto skip = [&](FaultCode code) {
            list.skipped.emplace_back(code, std::string(sourceName), lineNumber,
                                      base::Utf16ToUtf8(word));
        };
        if (std::any_of(word.begin(), word.end(),
                        [](char16_t c) { return IsBlank(c) || c == 0xFEFF; })) {
            skip(FaultCode::OnlyBlankInWord);
        } else if (!base::HasChineseCharacter(word)) {
            skip(FaultCode::OnlyWithoutChinese);
        } else {
            list.words.emplace_back(word);
        }
    }
    // A list whose every line was skipped raises too.
    if (list.words.empty()) throw InputFault(FaultCode::OnlyEmpty, std::string(sourceName));
    return list;
}

void CheckWords(const std::vector<std::u16string>& words) {
    if (words.empty()) throw InputFault(FaultCode::OnlyEmpty);
    for (const std::u16string& word : words) CheckWord(word);
}

}  // namespace zelk::text

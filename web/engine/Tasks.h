#pragma once

// The work the page drives a step at a time, so that it draws between the
// steps however long the text or the list: the building of a word scope,
// a split and a join under way. Text crosses as JavaScript strings.

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsValues.h"
#include "session/JoinRun.h"
#include "session/SplitRun.h"
#include "text/WordScope.h"

namespace zelk::web {

// The words a split is limited to, built in steps so that the page draws
// between them however long the list: words added a part of the list at a
// time, then the links made a budget at a time.
class ScopeTask {
  public:
    // keepsWords: the words are kept too, for one character per word.
    explicit ScopeTask(bool keepsWords) : keepsWords_(keepsWords) {}

    // A part of the list (an array of words): {} or {fault}.
    val Add(const val& words) {
        return Checked([&] {
            for (std::u16string& word : emscripten::vecFromJSArray<std::u16string>(words))
                AddWord(word);
            return val::object();
        });
    }
    // A part of a word field, cut after a separator: its words are the runs
    // of code units between those of separators (units of the BMP). One
    // string crosses, where an array would cross word by word and leave the
    // page as many strings to collect.
    val AddField(const std::u16string& part, const std::u16string& separators) {
        return Checked([&] {
            std::bitset<0x10000> isSeparator;
            for (char16_t unit : separators) isSeparator.set(unit);
            const std::u16string_view field(part);
            std::size_t start = 0;
            for (std::size_t at = 0; at <= field.size(); ++at) {
                if (at < field.size() && !isSeparator.test(field[at])) continue;
                if (at > start) AddWord(field.substr(start, at - start));
                start = at + 1;
            }
            return val::object();
        });
    }
    // Room for a word field of this many code units (WordScopeBuilder::Reserve).
    void Reserve(double units) { builder_.Reserve(static_cast<std::size_t>(units)); }
    // Makes up to budget more links; true once the scope is whole.
    bool Link(double budget) { return builder_.Link(static_cast<std::size_t>(budget)); }
    // Makes links for about the given time; true once the scope is whole.
    // The links of a word's first characters cost a quarter of the others',
    // so a budget sized by the time the last step took may hold the page
    // several times as long.
    bool LinkFor(double milliseconds) {
        constexpr std::size_t kLinksBetweenClocks = 1024;
        const double end = emscripten_get_now() + milliseconds;
        while (!builder_.Link(kLinksBetweenClocks)) {
            if (emscripten_get_now() >= end) return false;
        }
        return true;
    }
    double Work() const { return static_cast<double>(builder_.Work()); }
    // The finished scope, for a split: {} or {fault} (no word).
    val Finish() {
        return Checked([&] {
            scope_ = std::make_shared<const text::WordScope>(builder_.Finish());
            return val::object();
        });
    }
    std::shared_ptr<const text::WordScope> Scope() const { return scope_; }
    // The words, when kept.
    const std::vector<std::u16string>& Words() const { return words_; }

  private:
    void AddWord(std::u16string_view word) {
        builder_.Add(word);
        if (keepsWords_) words_.emplace_back(word);
    }

    bool keepsWords_;
    text::WordScopeBuilder builder_;
    std::vector<std::u16string> words_;
    std::shared_ptr<const text::WordScope> scope_;
};

// A split under way, its text crossing as JavaScript strings.
class SplitTask {
  public:
    explicit SplitTask(std::unique_ptr<session::SplitRun> run) : run_(std::move(run)) {}

    // The next part of the text (whole characters), split as far as it can
    // be yet.
    val Push(const std::u16string& part) { return JsString(run_->Push(part)); }
    // The end of the text: the rest, split.
    val Finish() { return JsString(run_->Finish()); }
    // Whether the text held the separator between Chinese characters itself.
    bool Ambiguous() const { return run_->SawAmbiguousSeparator(); }
    // With one character per word: the occurrences left whole.
    double Whole() const { return static_cast<double>(run_->WholeOccurrences()); }

  private:
    std::unique_ptr<session::SplitRun> run_;
};

// A join under way, its text crossing as JavaScript strings.
class JoinTask {
  public:
    explicit JoinTask(std::unique_ptr<session::JoinRun> run) : run_(std::move(run)) {}

    val Push(const std::u16string& part) { return JsString(run_->Push(part)); }
    val Finish() { return JsString(run_->Finish()); }

  private:
    std::unique_ptr<session::JoinRun> run_;
};

}  // namespace zelk::web

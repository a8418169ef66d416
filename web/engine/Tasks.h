#pragma once

// The work the page drives a step at a time, so that it draws between the
// steps however long the text or the list: the building of a word scope,
// a split and a join under way. Text crosses as JavaScript strings.

#include <emscripten/val.h>

#include <memory>
#include <string>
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
            for (std::u16string& word : emscripten::vecFromJSArray<std::u16string>(words)) {
                builder_.Add(word);
                if (keepsWords_) words_.push_back(std::move(word));
            }
            return val::object();
        });
    }
    // Makes up to budget more links; true once the scope is whole.
    bool Link(double budget) { return builder_.Link(static_cast<std::size_t>(budget)); }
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

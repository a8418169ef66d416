// The engine of the browser edition, as the page's JavaScript sees it
// (embind): the dictionary session (the shipped sets and the user's own
// entries held in memory with the database's rules), its splits and joins,
// the part finder and coverage, marshalled and nothing more.
//
// Text crosses as UTF-16 code units, so that every string, lone surrogates
// included, comes back as it went in; files cross as bytes. Faults come back
// as values, {code, line, text, source}, never as English: the page words
// them from the code.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Unicode.h"
#include "engine/JsValues.h"
#include "engine/Requests.h"
#include "engine/Results.h"
#include "engine/Tasks.h"
#include "join/ModelFile.h"
#include "platform/Files.h"
#include "session/DictionarySession.h"
#include "text/CharacterRanks.h"
#include "text/DictionaryTsv.h"
#include "text/PartReadings.h"
#include "text/PieceFormat.h"

namespace {

// The engine's own boundary: its values, requests, results and tasks.
using namespace zelk::web;
namespace base = zelk::base;
namespace join = zelk::join;
namespace session = zelk::session;
namespace text = zelk::text;

// The dictionary session, as the page calls it.
class Engine {
  public:
    // A shipped set by its name in data/sets.tsv, as its TSV file.
    val SetSet(const std::string& name, const std::u16string& tsv) {
        return Done([&] {
            session_.SetShippedSet(name, text::ParseDictionaryTsv(base::Utf16ToUtf8(tsv), name));
        });
    }

    // The characters by frequency, one a line, by which find orders; the
    // parts' readings (part-readings.tsv), by which findByPinyin finds.
    void SetRanks(const std::u16string& lines) {
        session_.SetRanks(text::CharacterRanks(base::Utf16ToUtf8(lines)));
    }
    void SetReadings(const std::u16string& lines) {
        session_.SetReadings(text::PartReadings(base::Utf16ToUtf8(lines)));
    }

    // The set chosen beyond the base sets, "" for none: {} or {fault}.
    val ChooseSet(const std::string& name) {
        return Done([&] { session_.Choose(name); });
    }

    // The user's entries as the browser keeps them, read as far as they
    // can be: {count, faults: [{code, line, text}]}, the good lines kept.
    val LoadUserEntries(const std::u16string& tsv) {
        const auto faults = session_.LoadUserEntries(base::Utf16ToUtf8(tsv));
        return LoadedEntries(session_.UserEntryCount(), faults);
    }

    // The user's entries, as zelk-dict export writes them.
    val UserEntries() const { return JsString(base::Utf8ToUtf16(session_.UserEntriesTsv())); }

    // A file of entries (its bytes), added as zelk-dict import
    // --replace-keys adds them: {added, changed, repeated}, or {fault} with
    // the line at fault, and nothing changed.
    val ImportUserEntries(const val& bytes, const std::u16string& name) {
        return Checked([&] {
            return Summary(session_.ImportUserEntries(BytesOf(bytes), base::Utf16ToUtf8(name)));
        });
    }

    // The entry for the key: {found: false}, or {found, own, value}.
    val Lookup(const std::u16string& key) {
        const auto found = session_.Lookup(base::Utf16ToUtf8(key));
        return found ? LookupResult(found->value, found->own) : LookupResult();
    }

    void Save(const std::u16string& key, const std::u16string& value) {
        session_.Save(base::Utf16ToUtf8(key), base::Utf16ToUtf8(value));
    }

    // Deletes the user's own entry for the key: false when the user has none.
    bool Remove(const std::u16string& key) { return session_.Remove(base::Utf16ToUtf8(key)); }

    // Whether a mark format and a separator for reading back can be used:
    // {} or {fault}.
    val CheckMark(const std::u16string& mark) {
        return Done([&] { text::PieceFormat::CheckMark(mark); });
    }
    val CheckReadBackSeparator(const std::u16string& separator) {
        return Done([&] { text::PieceFormat::CheckReadBackSeparator(separator); });
    }

    // A split as zelk-split writes it, as the page's SplitRequest asks for
    // it: {task} or {fault}.
    val StartSplit(const PageSplitRequest& asked) {
        return Checked([&] {
            return TaskResult(std::make_shared<SplitTask>(session_.StartSplit(asked.Request())));
        });
    }

    // The join model file's bytes: {} or {fault}.
    val LoadModel(const val& bytes) {
        return Done([&] {
            auto file = std::make_shared<zelk::platform::FileBytes>();
            file->assign(LengthOf(bytes));
            CopyBytes(bytes, file->writable());
            const std::span<const std::byte> view = file->bytes();
            session_.SetModel(
                join::ReadModelFile(view, std::move(file), "join-model.bin", nullptr));
        });
    }
    bool ModelLoaded() const { return session_.HasModel(); }

    // Reading split text back as zelk-split --join does: {task} or {fault}.
    val StartJoin(const session::JoinRequest& request) {
        return Checked(
            [&] { return TaskResult(std::make_shared<JoinTask>(session_.StartJoin(request))); });
    }

    // The characters written with the parts, the most frequent first:
    // [{character, parts}].
    val Find(const val& parts, bool exact) {
        std::vector<std::string> wanted;
        for (const std::u16string& part : emscripten::vecFromJSArray<std::u16string>(parts))
            wanted.push_back(base::Utf16ToUtf8(part));
        return FoundList(session_.Find(wanted, exact));
    }

    // The characters whose parts are read as typed (nv zi), as find lists
    // them; null when what was typed is not pinyin.
    val FindByPinyin(const std::u16string& typed) {
        const std::vector<std::string> syllables = text::PinyinSyllables(base::Utf16ToUtf8(typed));
        return syllables.empty() ? val::null() : FoundList(session_.FindByPinyin(syllables));
    }

    // The Rime package for the dictionary as the page splits with it
    // (filter: the filter's Lua): [{path, text}], or {fault}.
    val RimePackage(const std::string& filter) {
        return Checked([&] {
            return RimeFiles(session::RimePackage(session_, filter, session_.Variation(0).get()));
        });
    }

    // How much of the text the dictionary splits: {chinese, split, whole:
    // [[character, count]]}, the most frequent characters left whole first.
    val Coverage(const std::u16string& textToCount, int most) {
        text::CoverageCounter counter = session_.Coverage();
        counter.Add(base::Utf16ToUtf8(textToCount));
        return CoverageResult(counter, static_cast<std::size_t>(std::max(most, 0)));
    }

    // The names of every fault the engine can give, for the page to word.
    static val ErrorCodes() { return FaultCodeNames(); }

  private:
    session::DictionarySession session_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(zelk) {
    using emscripten::class_;
    using emscripten::value_object;
    value_object<PageSplitRequest>("SplitRequest")
        .field("set", &PageSplitRequest::set)
        .field("only", &PageSplitRequest::only)
        .field("keep", &PageSplitRequest::keep)
        .field("onePerWord", &PageSplitRequest::onePerWord)
        .field("keepMarkup", &PageSplitRequest::keepMarkup)
        .field("seed", &PageSplitRequest::seed)
        .field("separator", &PageSplitRequest::separator)
        .field("mark", &PageSplitRequest::mark);
    value_object<session::JoinRequest>("JoinRequest")
        .field("set", &session::JoinRequest::set)
        .field("separator", &session::JoinRequest::separator)
        .field("keepMarkup", &session::JoinRequest::keepMarkup);
    class_<SplitTask>("SplitTask")
        .smart_ptr<std::shared_ptr<SplitTask>>("SplitTaskHandle")
        .function("push", &SplitTask::Push)
        .function("finish", &SplitTask::Finish)
        .function("ambiguous", &SplitTask::Ambiguous)
        .function("whole", &SplitTask::Whole);
    class_<ScopeTask>("ScopeTask")
        .constructor<bool>()
        .function("add", &ScopeTask::Add)
        .function("addField", &ScopeTask::AddField)
        .function("reserve", &ScopeTask::Reserve)
        .function("link", &ScopeTask::Link)
        .function("linkFor", &ScopeTask::LinkFor)
        .function("work", &ScopeTask::Work)
        .function("finish", &ScopeTask::Finish);
    class_<JoinTask>("JoinTask")
        .smart_ptr<std::shared_ptr<JoinTask>>("JoinTaskHandle")
        .function("push", &JoinTask::Push)
        .function("finish", &JoinTask::Finish);
    class_<Engine>("Engine")
        .constructor<>()
        .function("setSet", &Engine::SetSet)
        .function("setRanks", &Engine::SetRanks)
        .function("setReadings", &Engine::SetReadings)
        .function("chooseSet", &Engine::ChooseSet)
        .function("loadUserEntries", &Engine::LoadUserEntries)
        .function("userEntries", &Engine::UserEntries)
        .function("importUserEntries", &Engine::ImportUserEntries)
        .function("lookup", &Engine::Lookup)
        .function("save", &Engine::Save)
        .function("remove", &Engine::Remove)
        .function("checkMark", &Engine::CheckMark)
        .function("checkReadBackSeparator", &Engine::CheckReadBackSeparator)
        .function("startSplit", &Engine::StartSplit)
        .function("loadModel", &Engine::LoadModel)
        .function("modelLoaded", &Engine::ModelLoaded)
        .function("startJoin", &Engine::StartJoin)
        .function("find", &Engine::Find)
        .function("findByPinyin", &Engine::FindByPinyin)
        .function("rimePackage", &Engine::RimePackage)
        .function("coverage", &Engine::Coverage)
        .class_function("errorCodes", &Engine::ErrorCodes);
}

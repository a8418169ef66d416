#include "ui/MainForm.h"

#include <utility>

#include "base/AtScopeEnd.h"
#include "base/CodePage.h"
#include "base/Unicode.h"
#include "database/RecordOperations.h"
#include "lookup/DatabaseDictionary.h"
#include "session/SplitRequest.h"

namespace zelk::ui {

namespace {

constexpr std::u16string_view kEmptyKey = u"原始字不能为空！";
constexpr std::u16string_view kEmptyReplacement = u"替换字不能为空！";
constexpr std::u16string_view kNoEntry = u"该替换字不存在！";
constexpr std::u16string_view kSaved = u"保存成功！";
constexpr std::u16string_view kDeleted = u"删除成功！";
constexpr std::u16string_view kCloseAnyway = u"原始句子未能保存。仍要关闭吗？";
constexpr int kEditWidthMargin = 27;  // resize rule: outer width minus this

std::u16string DeleteQuestion(const std::string& key) {
    return u"确定删除【" + base::AnsiToUtf16(key) + u"】吗？";
}

}  // namespace

MainForm::MainForm(std::u16string toolPage) : toolPage_(std::move(toolPage)) {
    session_.UseStore(std::make_shared<lookup::DatabaseDictionary>(ADOQuery1));
}

MainForm::~MainForm() = default;

std::string MainForm::AnsiText(Box box) const {
    return base::Utf16ToAnsi(BoxText(box));
}

void MainForm::SetAnsiText(Box box, std::string_view windowText) {
    SetBoxText(box, base::AnsiToUtf16(windowText));
}

void MainForm::ReportError(std::string_view message) noexcept {
    try {
        ShowError(base::Utf8ToUtf16(message));
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

// --- Window events -----------------------------------------------------------

void MainForm::FormShow() {
    SetTitles(kWindowTitle);
    SetAnsiText(Box::Sentence, db::LoadSavedSentence(ADOQueryInit));
    sentenceLoaded_ = true;
    NavigateWebPanel(toolPage_);
}

void MainForm::FormResize() {
    ruledOuterWidth_ = OuterWidth();
    const int width = ruledOuterWidth_ - kEditWidthMargin;
    SetBoxWidth(Box::Sentence, width);
    SetBoxWidth(Box::Result, width);
}

void MainForm::FormClose() {
    // When the saved sentence could not be read, the box still holds the
    // form's text: storing it would overwrite the user's real sentence. Only
    // what the user typed or pasted since is theirs to keep.
    if (!sentenceLoaded_ && !BoxModified(Box::Sentence)) return;
    db::StoreSavedSentence(ADOQueryInit, AnsiText(Box::Sentence));
}

bool MainForm::CloseRequested() {
    if (splitRun_ && !sessionEnding_) {
        closeAfterSplit_ = true;
        return false;
    }
    // At session end the sentence has been stored already and no box may ask.
    if (sessionEnding_ || Guarded([this] { FormClose(); })) return true;
    // The sentence could not be stored: the user decides whether to lose it,
    // unless the session ended while the error box was up.
    return sessionEnding_ || Confirm(kCloseAnyway) == ConfirmAnswer::Yes;
}

void MainForm::SessionEnd(bool quitAfterwards) {
    if (sessionEnding_) return;
    // The system gives the program no time once this returns: a split that
    // runs (this came through its busy indicator) ends its read of the
    // database first, so that the store can commit now.
    if (splitRun_) splitRun_->Pause();
    // The status comes from the store's own commit.
    bool stored = true;
    try {
        FormClose();
    } catch (const std::exception& error) {
        stored = false;
        ReportToLog(std::string("zelk: the sentence could not be stored: ") + error.what());
    }
    if (!quitAfterwards) return;
    // A split stops at its next character, and a question that is up is
    // not acted on.
    sessionEnding_ = true;
    Quit(stored ? 0 : 1);
}

void MainForm::btnCloseClick() {
    CloseWindow();
}

// --- Split and copy ------------------------------------------------------------

void MainForm::btnZelkClick() {
    const std::u16string sentence = base::ThroughCodePage(BoxText(Box::Sentence));
    SetBoxText(Box::Result, u"");
    // Runs last, when the split's read of the database has ended, however it ended.
    const base::AtScopeEnd afterSplit([this] {
        if (std::exchange(closeAfterSplit_, false) && !sessionEnding_) PostClose();
    });
    // Pieces gather here and reach the box when the split ends, however it
    // ends: the box shows pieces 1 to k-1 after a failure at the k-th
    // character, without rewriting the whole box for every piece.
    std::u16string result;
    const base::AtScopeEnd showResult([&] {
        SetBoxText(Box::Result, base::ThroughCodePage(result));
        Repaint();
    });
    const std::unique_ptr<BusyIndicator> busy = ShowBusy();
    struct SessionEnded {};
    // One lookup a character, as the window always did.
    const std::unique_ptr<session::SplitRun> run =
        session_.StartSplit({.everyOccurrence = true}, {[&](std::u16string_view written) {
                                result += written;
                                busy->Tick();
                                if (sessionEnding_) throw SessionEnded{};
                            }});
    splitRun_ = run.get();
    const base::AtScopeEnd forgetRun([this] { splitRun_ = nullptr; });
    try {
        run->Push(sentence);
        run->Finish();
    } catch (const SessionEnded&) {
        // The program is ending: nothing is left to split for.
    }
}

void MainForm::btnCopyClick() {
    FocusBox(Box::Result);
    SelectAll(Box::Result);
    if (HasSelection(Box::Result)) CopySelection(Box::Result);
}

void MainForm::btnZelkAndCopyClick() {
    btnZelkClick();
    btnCopyClick();
}

// --- Maintenance panel -----------------------------------------------------------

void MainForm::Refuse(std::u16string_view message, Box box) {
    ShowInformation(message);
    FocusBox(box);
}

bool MainForm::RefuseEmptyKey(const std::string& key) {
    if (!key.empty()) return false;
    Refuse(kEmptyKey, Box::Key);
    return true;
}

void MainForm::cbKuClick() {
    SetPanelVisible(PanelRequested());
}

void MainForm::btnOKClick() {
    const std::string key = AnsiText(Box::Key);
    if (RefuseEmptyKey(key)) return;
    const std::optional<std::string> replacement = db::FindEntry(ADOQuery2, key);
    if (!replacement) {
        Refuse(kNoEntry, Box::Key);
        return;
    }
    SetAnsiText(Box::Replacement, *replacement);
}

void MainForm::btnSaveClick() {
    const std::string key = AnsiText(Box::Key);
    const std::string replacement = AnsiText(Box::Replacement);
    if (RefuseEmptyKey(key)) return;
    if (replacement.empty()) {
        Refuse(kEmptyReplacement, Box::Replacement);
        return;
    }
    db::SaveEntry(ADOQuery2, key, replacement);
    ShowInformation(kSaved);
}

void MainForm::btnDelClick() {
    const std::string key = AnsiText(Box::Key);
    if (RefuseEmptyKey(key)) return;
    // A session that ended while the question was up takes no answer.
    if (Confirm(DeleteQuestion(key)) != ConfirmAnswer::Yes || sessionEnding_) return;
    db::DeleteEntry(ADOQuery2, key);
    ShowInformation(kDeleted);
}

}  // namespace zelk::ui

// The window's behaviour on a form made of plain values: what every
// toolkit's window does, whatever draws it.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

#include "TestDatabase.h"
#include "database/DatabaseErrors.h"
#include "ui/MainForm.h"

namespace zelk::ui {
namespace {

// The form's starting sentence. Tests check that it survives a failed read and is stored only once
// the box counts as modified.
constexpr std::u16string_view kInitialText = u"拆功，阴阳，请让精神好，骆驼，难捉狗";

// A form that holds its boxes as strings and records what it was asked.
class FakeForm : public MainForm {
  public:
    // The address passed to MainForm is the one FormShow is expected to load, exactly once, in
    // visited.
    FakeForm() : MainForm(u"http://page.example/") { boxes[Box::Sentence] = kInitialText; }

    std::map<Box, std::u16string> boxes;
    std::map<Box, int> widths;
    // Set by tests to simulate typing. SetBoxText clears it, so text the form puts in a box never
    // counts as typed.
    std::map<Box, bool> modified;
    std::u16string title;
    std::u16string clipboard = u"before";
    std::vector<std::u16string> shown;    // information, confirmation and error boxes, in order
    std::vector<std::u16string> visited;  // the web panel's addresses
    // Consumed front first, one per Confirm call; once empty, Confirm answers Cancel.
    std::deque<ConfirmAnswer> answers;    // for the confirmation boxes to come
    std::optional<Box> focus;
    bool selected = false;
    bool panelVisible = false;
    bool panelRequested = false;
    int closeRequests = 0;
    int outerWidth = 924;
    std::optional<int> quitStatus;
    std::vector<std::string> log;
    // One-shot hooks. Tick and Confirm swap them out with std::exchange before calling, so each
    // runs once even if it leads to another Tick or Confirm.
    std::function<void()> onTick;     // what happens while a split runs
    std::function<void()> onConfirm;  // what happens while a question is up

  private:
    // Handed out by ShowBusy. Its Tick is the point where a running split lets the test's onTick
    // step in.
    class Busy : public BusyIndicator {
      public:
        explicit Busy(FakeForm& form) : form_(form) {}
        void Tick() override {
            if (form_.onTick) std::exchange(form_.onTick, nullptr)();
        }

      private:
        FakeForm& form_;
    };

    std::u16string BoxText(Box box) const override { return boxes.at(box); }
    void SetBoxText(Box box, std::u16string_view text) override {
        boxes[box] = text;
        modified[box] = false;
    }
    // contains comes first because at() would throw for a box never set.
    bool BoxModified(Box box) const override { return modified.contains(box) && modified.at(box); }
    void FocusBox(Box box) override { focus = box; }
    void SelectAll(Box) override { selected = true; }
    // True only after SelectAll on a non-empty box, so copying an empty result leaves the
    // clipboard as it was.
    bool HasSelection(Box box) const override { return selected && !boxes.at(box).empty(); }
    void CopySelection(Box box) override { clipboard = boxes.at(box); }
    void SetBoxWidth(Box box, int width) override { widths[box] = width; }
    int OuterWidth() const override { return outerWidth; }
    void SetTitles(std::u16string_view text) override { title = text; }
    bool PanelRequested() const override { return panelRequested; }
    void SetPanelVisible(bool visible) override { panelVisible = visible; }
    void NavigateWebPanel(std::u16string_view address) override { visited.emplace_back(address); }
    void Repaint() override {}
    std::unique_ptr<BusyIndicator> ShowBusy() override { return std::make_unique<Busy>(*this); }
    void ShowInformation(std::u16string_view text) override { shown.emplace_back(text); }
    // Records the question, then runs onConfirm before choosing the answer, so a session end
    // raised while the question is up takes effect before the form sees the reply.
    ConfirmAnswer Confirm(std::u16string_view text) override {
        shown.emplace_back(text);
        if (onConfirm) std::exchange(onConfirm, nullptr)();
        const ConfirmAnswer answer = answers.empty() ? ConfirmAnswer::Cancel : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    void ShowError(std::u16string_view message) override {
        shown.push_back(u"error: " + std::u16string(message));
    }
    // Both close paths count into the same counter, so a test can check that neither was used.
    void CloseWindow() override { ++closeRequests; }
    void PostClose() override { ++closeRequests; }
    void Quit(int status) override { quitStatus = status; }
    void ReportToLog(std::string_view message) override { log.emplace_back(message); }
};

class MainFormTest : public ::testing::Test {
  protected:
    // Declared before form, so the work directory is made first and is destroyed after the form.
    test::ScopedWorkDir dir;
    FakeForm form;
};

// sv holds the stored sentence. Guarded returns true when the wrapped call raises no fault.
TEST_F(MainFormTest, ShowReadsTheSentenceSetsTheTitleAndLoadsThePageOnce) {
    test::MakeDatabase({{"好", "女子"}});
    test::RunSql("update sv set val = '你好'");
    EXPECT_TRUE(form.Guarded([&] { form.FormShow(); }));
    EXPECT_EQ(form.title, u"澄墨 - 拆字工具");
    EXPECT_EQ(form.boxes[Box::Sentence], u"你好");
    EXPECT_EQ(form.visited, std::vector<std::u16string>{u"http://page.example/"});
}

// With no database, FormShow reports the missing file, keeps the box text and stops before loading
// the page. The first close then leaves the database's sentence alone because the box is
// unmodified; only after modified is set is the form text stored over it.
TEST_F(MainFormTest, AShowThatCannotReadTheSentenceKeepsTheFormTextAndNeverStoresIt) {
    EXPECT_FALSE(form.Guarded([&] { form.FormShow(); }));  // no database yet
    ASSERT_EQ(form.shown.size(), 1u);
    EXPECT_TRUE(form.shown[0].starts_with(u"error: Could not find file")) << form.shown[0].size();
    EXPECT_EQ(form.boxes[Box::Sentence], kInitialText);
    EXPECT_TRUE(form.visited.empty()) << "the page is the sequence's last step";
    // The file appears; the untouched form text must not overwrite the real sentence.
    test::MakeDatabase({});
    test::RunSql("update sv set val = 'the real sentence'");
    EXPECT_TRUE(form.CloseRequested());
    EXPECT_EQ(test::QueryColumn("select val from sv"),
              std::vector<std::string>{"the real sentence"});
    form.modified[Box::Sentence] = true;  // typed since
    EXPECT_TRUE(form.CloseRequested());
    EXPECT_EQ(test::QueryColumn("select val from sv"),
              std::vector<std::string>{"拆功，阴阳，请让精神好，骆驼，难捉狗"});
}

// Trace: 好 becomes 女子, 𠮷 (a surrogate pair) becomes 士口, x has no row and stays, and a lone 0xD800
// becomes "?". The result is copied and focused.
TEST_F(MainFormTest, SplitAndCopyPutsThePiecesInTheResultBoxAndOnTheClipboard) {
    test::MakeDatabase({{"好", "女子"}, {"𠮷", "士口"}});
    form.boxes[Box::Sentence] = std::u16string(u"好𠮷x") + char16_t(0xD800);
    form.btnZelkAndCopyClick();
    // A lone surrogate is no character of the window text: it arrives as "?".
    EXPECT_EQ(form.boxes[Box::Result], u"女子士口x?");
    EXPECT_EQ(form.clipboard, u"女子士口x?");
    EXPECT_EQ(form.focus, Box::Result);
}

TEST_F(MainFormTest, CopyOfAnEmptyResultLeavesTheClipboardButFocusesTheBox) {
    form.boxes[Box::Result] = u"";
    form.btnCopyClick();
    EXPECT_EQ(form.clipboard, u"before");
    EXPECT_EQ(form.focus, Box::Result);
}

// chr12 is rebuilt without a chr2 column. 好 and 人 now have no rows and pass through as themselves;
// 坏 does have a row, and reading its missing chr2 fails. The box keeps "好人" and the copy is
// skipped.
TEST_F(MainFormTest, AFailedSplitShowsThePiecesBeforeTheFaultAndSkipsTheCopy) {
    test::MakeDatabase({{"好", "女子"}});
    test::RunSql(
        "drop table chr12; create table chr12 (chr1 text, other text);"
        "insert into chr12 values ('坏', 'x')");
    form.boxes[Box::Sentence] = u"好人坏了";
    EXPECT_FALSE(form.Guarded([&] { form.btnZelkAndCopyClick(); }));
    EXPECT_EQ(form.boxes[Box::Result], u"好人");
    EXPECT_EQ(form.shown, std::vector<std::u16string>{u"error: ADOQuery1: Field 'chr2' not found"});
    EXPECT_EQ(form.clipboard, u"before");
}

// Walk: an empty key gives a message and focuses Key. With a key but an empty replacement, Save
// focuses Replacement. OK looks up 林 and finds nothing. Saving 木木 succeeds, and OK then reloads 木木
// into the emptied box.
TEST_F(MainFormTest, MaintenancePanelChecksItsInputAndReports) {
    test::MakeDatabase({{"好", "女子"}});
    form.boxes[Box::Key] = u"";
    form.boxes[Box::Replacement] = u"";
    form.btnSaveClick();
    EXPECT_EQ(form.shown.back(), u"原始字不能为空！");
    EXPECT_EQ(form.focus, Box::Key);
    form.boxes[Box::Key] = u"林";
    form.btnSaveClick();
    EXPECT_EQ(form.shown.back(), u"替换字不能为空！");
    EXPECT_EQ(form.focus, Box::Replacement);
    form.btnOKClick();
    EXPECT_EQ(form.shown.back(), u"该替换字不存在！");
    form.boxes[Box::Replacement] = u"木木";
    form.btnSaveClick();
    EXPECT_EQ(form.shown.back(), u"保存成功！");
    form.boxes[Box::Replacement] = u"";
    form.btnOKClick();
    EXPECT_EQ(form.boxes[Box::Replacement], u"木木");

    // The first delete is answered No and changes nothing. The second, Yes, deletes. The third,
    // Yes again, meets a key that no longer exists and raises a fault.
    form.answers = {ConfirmAnswer::No, ConfirmAnswer::Yes};
    form.btnDelClick();
    EXPECT_EQ(form.shown.back(), u"确定删除【林】吗？") << "no answers yes: nothing happens";
    form.btnDelClick();
    EXPECT_EQ(form.shown.back(), u"删除成功！");
    form.answers = {ConfirmAnswer::Yes};
    EXPECT_FALSE(form.Guarded([&] { form.btnDelClick(); }));
    EXPECT_EQ(form.shown.back(),
              u"error: ADOQuery2: Cannot perform this operation on an empty dataset");
}

TEST_F(MainFormTest, TheKuBoxShowsThePanelAsItIsTicked) {
    form.panelRequested = true;
    form.cbKuClick();
    EXPECT_TRUE(form.panelVisible);
    form.panelRequested = false;
    form.cbKuClick();
    EXPECT_FALSE(form.panelVisible);
}

// 1300 − 27 = 1273 for both boxes. RuledOuterWidth gives back the outer width the rule was applied
// to.
TEST_F(MainFormTest, TheResizeRuleKeepsTheBoxesTwentySevenPixelsNarrowerThanTheWindow) {
    form.outerWidth = 1300;
    form.FormResize();
    EXPECT_EQ(form.widths[Box::Sentence], 1273);
    EXPECT_EQ(form.widths[Box::Result], 1273);
    EXPECT_EQ(form.RuledOuterWidth(), 1300);
}

// The lock makes the store fail. The first close shows the error, asks, gets No and stays open.
// The second close fails again, asks again, gets Yes and closes.
TEST_F(MainFormTest, AStoreThatFailsAtCloseLetsTheUserChoose) {
    test::MakeDatabase({});
    form.FormShow();
    test::ScopedDatabaseLock lock;
    form.answers = {ConfirmAnswer::No, ConfirmAnswer::Yes};
    EXPECT_FALSE(form.CloseRequested());
    EXPECT_TRUE(form.shown[0].starts_with(u"error: "));
    EXPECT_EQ(form.shown[1], u"原始句子未能保存。仍要关闭吗？");
    EXPECT_TRUE(form.CloseRequested());
}

// The first Tick ends the session. The sentence is stored and the quit status set before
// SessionEnd returns, and CloseRequested then agrees at once. The split stops after 好's first
// piece, shows nothing and does not ask the window to close.
TEST_F(MainFormTest, ASessionEndDuringASplitStoresTheSentenceAtOnceAndStopsTheSplit) {
    test::MakeDatabase({{"好", "女子"}});
    form.FormShow();
    form.boxes[Box::Sentence] = u"好好好";
    form.onTick = [&] {
        form.SessionEnd(true);  // a termination signal, while the split reads
        // The system gives no time after this returns: the split's read has
        // ended and the store has committed by now.
        EXPECT_EQ(form.quitStatus, 0);
        EXPECT_EQ(test::QueryColumn("select val from sv"), std::vector<std::string>{"好好好"});
        EXPECT_TRUE(form.CloseRequested()) << "the program ends; nothing waits";
    };
    form.btnZelkClick();
    EXPECT_EQ(form.boxes[Box::Result], u"女子") << "the split stops at its next character";
    EXPECT_TRUE(form.shown.empty()) << "and says nothing";
    EXPECT_TRUE(form.SessionEnding());
    EXPECT_EQ(form.closeRequests, 0) << "the window is not asked again";
}

// SessionEnd(false) only stores. The split finishes both characters and no quit status is set.
TEST_F(MainFormTest, ASaveRequestDuringASplitStoresAndTheSplitGoesOn) {
    test::MakeDatabase({{"好", "女子"}});
    form.FormShow();
    form.boxes[Box::Sentence] = u"好好";
    form.onTick = [&] { form.SessionEnd(false); };  // the session manager asks to save
    form.btnZelkClick();
    EXPECT_EQ(form.boxes[Box::Result], u"女子女子");
    EXPECT_EQ(test::QueryColumn("select val from sv"), std::vector<std::string>{"好好"});
    EXPECT_FALSE(form.quitStatus);
}

// The session ends while the delete question is up. Although the queued answer is Yes, the
// sentence is stored, the 好 row stays, and only the question was shown.
TEST_F(MainFormTest, ASessionEndUnderTheDeleteQuestionStoresAndDeletesNothing) {
    test::MakeDatabase({{"好", "女子"}});
    form.FormShow();
    form.boxes[Box::Sentence] = u"难捉狗";
    form.boxes[Box::Key] = u"好";
    form.answers = {ConfirmAnswer::Yes};  // what the box gives as it goes
    form.onConfirm = [&] { form.SessionEnd(true); };
    form.btnDelClick();
    EXPECT_EQ(form.quitStatus, 0);
    EXPECT_EQ(test::QueryColumn("select val from sv"), std::vector<std::string>{"难捉狗"});
    EXPECT_EQ(test::QueryColumn("select chr2 from chr12"), std::vector<std::string>{"女子"});
    EXPECT_EQ(form.shown.size(), 1u) << "no 删除成功！";
}

// The locked store fails, so the failure goes to the log and the program quits with 1. No box
// appears, since nothing would answer it.
TEST_F(MainFormTest, ASessionEndThatCannotStoreReportsToTheLogAndEndsWithOne) {
    test::MakeDatabase({});
    form.FormShow();
    test::ScopedDatabaseLock lock;
    form.SessionEnd(true);
    EXPECT_EQ(form.quitStatus, 1);
    ASSERT_EQ(form.log.size(), 1u);
    EXPECT_TRUE(form.log[0].starts_with("zelk: the sentence could not be stored: "));
    EXPECT_TRUE(form.shown.empty()) << "no box waits for an answer at session end";
}

}  // namespace
}  // namespace zelk::ui

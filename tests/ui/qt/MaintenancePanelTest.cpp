/*
 * Drives the main window's maintenance panel through its widgets and checks query, save and delete
 * against two things: the rows read back from table chr12 and the boxes recorded by a BoxDriver.
 * PanelWindow seeds the dictionary, shows the window and ticks cbKu to reveal pnlEdit, so each
 * test calls open before it touches the panel's fields. Answers for boxes are queued on the driver
 * before the action that raises them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"

namespace {

// The window with the maintenance panel shown.
class PanelWindow : public WindowFixture {
  public:
    // Unless a test passes its own entries, the dictionary holds the single entry 好=女子.
    explicit PanelWindow(const std::vector<zelk::base::DictionaryEntry>& entries = {{"好", "女子"}})
        : WindowFixture(entries) {}
    // Returns false if the window cannot be shown and activated, or if pnlEdit is still hidden
    // after cbKu is clicked.
    bool open() {
        if (!showAndActivate()) return false;
        QTest::mouseClick(control<QCheckBox>("cbKu"), Qt::LeftButton);
        return control<QWidget>("pnlEdit")->isVisible();
    }
    QLineEdit* key() { return control<QLineEdit>("chr1"); }
    QLineEdit* replacement() { return control<QLineEdit>("chr2"); }
    void query() { control<QPushButton>("btnOK")->click(); }
    void save() { control<QPushButton>("btnSave")->click(); }
    void remove() { control<QPushButton>("btnDel")->click(); }
    // Each row reads as chr1=chr2 in rowid order, with NULL shown as <null>, so a saved new key
    // appears last and an updated key keeps its place; the default dictionary gives {"好=女子"}.
    static std::vector<std::string> Rows() {
        return zelk::test::QueryColumn(
            "select chr1 || '=' || ifnull(chr2, '<null>') from chr12 "
            "order by rowid");
    }
};

// Texts the panel's boxes are expected to show, compared against driver.texts().
const QString kEmptyKey = QStringLiteral("原始字不能为空！");
const QString kEmptyReplacement = QStringLiteral("替换字不能为空！");
const QString kNoEntry = QStringLiteral("该替换字不存在！");
const QString kSaved = QStringLiteral("保存成功！");
const QString kDeleted = QStringLiteral("删除成功！");

}  // namespace

class MaintenancePanelTest : public QObject {
    Q_OBJECT

  private slots:
    void queryFindsOrReportsAndMovesTheFocus() {
        PanelWindow window;
        QVERIFY(window.open());
        BoxDriver driver;
        // Two boxes follow, the empty-key message and the no-entry message, each dismissed with
        // Return.
        driver.pressKey(Qt::Key_Return, 2);

        window.replacement()->setText(QStringLiteral("keep"));
        // An empty key leaves the replacement box untouched and puts the focus back on the key
        // box.
        window.query();  // empty key
        ZELK_TRY_COMPARE(QApplication::focusWidget(), window.key());
        QCOMPARE(window.replacement()->text(), QStringLiteral("keep"));

        window.key()->setText(QStringLiteral("好"));
        window.query();
        QCOMPARE(window.replacement()->text(), QStringLiteral("女子"));

        window.key()->setText(QStringLiteral("坏"));
        // The focus is moved away first, so the check below shows that a failed query returns it
        // to the key box.
        window.control<QWidget>("btnOK")->setFocus();
        window.query();  // no entry: the other key's replacement stays
        QCOMPARE(window.replacement()->text(), QStringLiteral("女子"));
        ZELK_TRY_COMPARE(QApplication::focusWidget(), window.key());
        QCOMPARE(driver.texts(), (QStringList{kEmptyKey, kNoEntry}));
        QCOMPARE(driver.seen()[0].caption, QStringLiteral("澄墨 - 拆字工具"));
    }

    // An entry whose replacement is an empty string, not NULL, clears the box on query and raises
    // no box.
    void queryOfAnEmptyReplacementEmptiesTheBox() {
        PanelWindow window(std::vector<zelk::base::DictionaryEntry>{{"空", ""}});
        QVERIFY(window.open());
        BoxDriver driver;
        window.key()->setText(QStringLiteral("空"));
        window.replacement()->setText(QStringLiteral("old"));
        window.query();
        QCOMPARE(window.replacement()->text(), QString());
        QVERIFY(driver.seen().isEmpty());
    }

    void saveChecksKeyFirstThenReplacement() {
        PanelWindow window;
        QVERIFY(window.open());
        BoxDriver driver;
        // Three boxes are expected: empty key, empty replacement and the success message.
        driver.pressKey(Qt::Key_Return, 3);
        window.save();  // both empty: only the key's message
        ZELK_TRY_COMPARE(QApplication::focusWidget(), window.key());
        window.key()->setText(QStringLiteral("新"));
        window.save();
        ZELK_TRY_COMPARE(QApplication::focusWidget(), window.replacement());
        window.replacement()->setText(QStringLiteral("亲斤"));
        window.control<QWidget>("btnSave")->setFocus();
        window.save();
        // After a successful save the focus stays on the button that was pressed.
        ZELK_TRY_COMPARE(QApplication::focusWidget(), window.control<QWidget>("btnSave"));
        QCOMPARE(driver.texts(), (QStringList{kEmptyKey, kEmptyReplacement, kSaved}));
        QCOMPARE(PanelWindow::Rows(), (std::vector<std::string>{"好=女子", "新=亲斤"}));
    }

    void saveChangesAnExistingEntryAndTakesBlanksAsText() {
        PanelWindow window;
        QVERIFY(window.open());
        BoxDriver driver;
        driver.pressKey(Qt::Key_Return, 2);
        window.key()->setText(QStringLiteral("好"));
        window.replacement()->setText(QStringLiteral("子女"));
        window.save();
        // A single blank counts as a key rather than as an empty one, and is stored as it is.
        window.key()->setText(QStringLiteral(" "));
        window.replacement()->setText(QStringLiteral("blank"));
        window.save();
        QCOMPARE(driver.texts(), (QStringList{kSaved, kSaved}));
        QCOMPARE(PanelWindow::Rows(), (std::vector<std::string>{"好=子女", " =blank"}));
    }

    void deleteAsksFirstAndOnlyYesDeletes() {
        PanelWindow window;
        QVERIFY(window.open());
        window.key()->setText(QStringLiteral("好"));
        BoxDriver driver;
        // Three different dismissals are queued: the 否 button, Escape and the close box. None of
        // them deletes, and none is followed by a message.
        driver.clickButton(QStringLiteral("否"));
        driver.pressKey(Qt::Key_Escape);
        driver.closeByCloseBox();
        window.remove();
        window.remove();
        window.remove();
        QCOMPARE(PanelWindow::Rows(), (std::vector<std::string>{"好=女子"}));
        QCOMPARE(driver.seen().size(), 3);  // the question only, no message after it
        QCOMPARE(driver.seen()[0].text, QStringLiteral("确定删除【好】吗？"));
        QCOMPARE(driver.seen()[0].caption, QStringLiteral("确认"));

        driver.pressKey(Qt::Key_Return);  // yes
        // The first Return answers the question with its default, and the second dismisses the
        // success message that follows the delete.
        driver.pressKey(Qt::Key_Return);  // the success message
        window.remove();
        QCOMPARE(driver.seen().last().text, kDeleted);
        QCOMPARE(PanelWindow::Rows(), std::vector<std::string>{});
    }

    void hidingThePanelKeepsItsTexts() {
        PanelWindow window;
        QVERIFY(window.open());
        window.key()->setText(QStringLiteral("甲"));
        window.replacement()->setText(QStringLiteral("乙"));
        auto* cbKu = window.control<QCheckBox>("cbKu");
        // Unticking cbKu hides the panel, and ticking it again shows the same texts.
        QTest::mouseClick(cbKu, Qt::LeftButton);
        QVERIFY(!window.control<QWidget>("pnlEdit")->isVisible());
        QTest::mouseClick(cbKu, Qt::LeftButton);
        QCOMPARE(window.key()->text(), QStringLiteral("甲"));
        QCOMPARE(window.replacement()->text(), QStringLiteral("乙"));
    }

    void databaseErrorEndsTheHandlerWithoutASuccessMessage() {
        PanelWindow window;
        QVERIFY(window.open());
        // With the table gone, both save and query show the database's error text. The error box
        // adds the trailing period, as MessageBoxesTest checks. No success message appears, and
        // the replacement box keeps x.
        zelk::test::RunSql("drop table chr12");
        BoxDriver driver;
        driver.pressKey(Qt::Key_Return, 2);
        window.key()->setText(QStringLiteral("好"));
        window.replacement()->setText(QStringLiteral("x"));
        window.save();
        window.query();
        QCOMPARE(driver.texts(), (QStringList{QStringLiteral("no such table: chr12."),
                                              QStringLiteral("no such table: chr12.")}));
        QCOMPARE(window.replacement()->text(), QStringLiteral("x"));
    }
};

ZELK_TEST_MAIN(MaintenancePanelTest)
#include "MaintenancePanelTest.moc"

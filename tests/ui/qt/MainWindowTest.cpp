/*
 * Drives the Qt main window through WindowFixture, which shows the window over a test database.
 * BoxDriver is given, in advance, the keys or answers for message boxes that will appear, and
 * records each box's caption, text and icon. The tests cover start-up reads, every close path
 * storing the sentence, failed stores and reads, session-manager saves, layout and sizes against
 * the design, tab order, and the fatal box from RunProgram.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "UiTestSupport.h"
#include "controls/qt/MPanel.h"
#include "controls/qt/McxButton.h"
#include "controls/qt/McxCheckBox.h"
#include "controls/qt/McxTextEdit.h"
#include "database/DatabaseErrors.h"
#include "ui/qt/ApplicationTitle.h"
#include "ui/qt/ChineseLocale.h"
#include "ui/qt/ProgramMain.h"
#include "ui/qt/SessionEndWatcher.h"

using namespace zelk::ui::qt;

namespace {

const QString kTitle = QStringLiteral("澄墨 - 拆字工具");
const QString kInitial = QStringLiteral("拆功，阴阳，请让精神好，骆驼，难捉狗");

// The names of the controls that Tab visits from btnClose on, up to the web
// panel, which is last: inside it Tab moves through the page's own elements.
QStringList TabCycle(QWidget& window) {
    QStringList names;
    QWidget* start = window.findChild<QWidget*>("btnClose");
    QWidget* browser = window.findChild<QWidget*>("WebBrowser1");
    start->setFocus(Qt::TabFocusReason);
    // The cap of 30 ends the walk if Tab never returns to btnClose.
    for (int i = 0; i < 30; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) break;
        // Focus inside the web panel is recorded once under the panel's name, and the walk ends,
        // since further Tabs would move through the page.
        if (focus == browser || browser->isAncestorOf(focus)) {
            names << browser->objectName();
            break;
        }
        names << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
        // Back at btnClose means the cycle is complete.
        if (QApplication::focusWidget() == start) break;
    }
    return names;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Every test after this expects the Chinese locale, for example the context menu captions.
    void initTestCase() { QVERIFY(UseSimplifiedChinese()); }

    void textBoxMenuIsInChinese() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        std::unique_ptr<QMenu> menu(
            fixture.control<QLineEdit>("edt1")->createStandardContextMenu());
        QStringList captions;
        for (const QAction* action : menu->actions()) captions << action->text();
        const QString all = captions.join('|');
        for (const char* caption : {"重做", "剪切", "复制", "粘贴", "全选"}) {
            QVERIFY2(all.contains(QString::fromUtf8(caption)), qPrintable(all));
        }
    }

    // The application title is cleared first, yet the box caption is still kTitle, so the caption
    // is set during start-up. The key is queued before the show because the box comes up during
    // it. The last check shows the failed read did not create the file.
    void startWithoutDatabaseReportsUnderTheTitleAndKeepsTheInitialSentence() {
        SetApplicationTitle(QString());
        BoxDriver driver;
        driver.pressKey(Qt::Key_Return);
        WindowFixture fixture({}, true);
        QVERIFY(fixture.showAndActivate());
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(driver.seen()[0].caption, kTitle);
        QVERIFY2(driver.seen()[0].text.startsWith("Could not find file '"),
                 qPrintable(driver.seen()[0].text));
        QVERIFY(driver.seen()[0].text.endsWith("Zelk.dll'."));
        QCOMPARE(fixture.window().windowTitle(), kTitle);
        QCOMPARE(fixture.control<QLineEdit>("edt1")->text(), kInitial);
        QCOMPARE(QApplication::focusWidget(), fixture.control<QWidget>("btnClose"));
        QVERIFY(!QFile::exists("Zelk.dll"));
    }

    // The row is changed after the fixture is built but before the show, so the show reads the new
    // value.
    void startShowsTheSavedSentenceAndFocusesClose() {
        WindowFixture fixture;
        zelk::test::RunSql("update sv set val = '上次的句子'");
        BoxDriver driver;
        QVERIFY(fixture.showAndActivate());
        QVERIFY(driver.seen().isEmpty());
        QCOMPARE(fixture.control<QLineEdit>("edt1")->text(), QStringLiteral("上次的句子"));
        QCOMPARE(fixture.control<QLineEdit>("edt2")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), fixture.control<QWidget>("btnClose"));
        QCOMPARE(ApplicationTitle(), kTitle);
    }

    // A missing row gives an empty box and no error box.
    void startWithoutSavedSentenceRowGivesAnEmptyBox() {
        WindowFixture fixture;
        zelk::test::RunSql("delete from sv");
        BoxDriver driver;
        QVERIFY(fixture.showAndActivate());
        QVERIFY(driver.seen().isEmpty());
        QCOMPARE(fixture.control<QLineEdit>("edt1")->text(), QString());
    }

    // Start-up focuses btnClose, so Return presses it.
    void enterOnCloseStoresAndCloses() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        fixture.control<QLineEdit>("edt1")->setText(QStringLiteral("新句子"));
        QCOMPARE(QApplication::focusWidget(), fixture.control<QWidget>("btnClose"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!fixture.window().isVisible());
        QCOMPARE(fixture.storedSentence(), QStringLiteral("新句子"));
    }

    void everyClosePathStoresTheSentence() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        auto* edt1 = fixture.control<QLineEdit>("edt1");

        edt1->setText(QStringLiteral("按钮"));
        fixture.control<QPushButton>("btnClose")->click();
        QCOMPARE(fixture.storedSentence(), QStringLiteral("按钮"));

        QVERIFY(fixture.showAndActivate());
        // An empty sentence is stored as well, replacing "按钮".
        edt1->setText(QString());  // the close box: a close request from the window system
        QVERIFY(fixture.window().close());
        QCOMPARE(fixture.storedSentence(), QString());

        QVERIFY(fixture.showAndActivate());
        edt1->setText(QStringLiteral("Alt+F4"));
        QCloseEvent event;  // what the system menu, Alt+F4 and the taskbar send
        QApplication::sendEvent(&fixture.window(), &event);
        QVERIFY(event.isAccepted());
        QCOMPARE(fixture.storedSentence(), QStringLiteral("Alt+F4"));
    }

    // Dropping sv makes every store fail. Each close shows the error, then the question: Escape
    // and the close box both keep the window, and Return on "是" closes it. That is six boxes in
    // all.
    void failedStoreAtCloseAsksWhetherToCloseAnyway() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        zelk::test::RunSql("drop table sv");
        BoxDriver driver;
        driver.pressKey(Qt::Key_Return);  // the error box
        driver.pressKey(Qt::Key_Escape);  // "否": keep the window
        driver.pressKey(Qt::Key_Return);  // the error box again
        driver.closeByCloseBox();         // cancel counts as no
        driver.pressKey(Qt::Key_Return);  // the error box again
        driver.pressKey(Qt::Key_Return);  // "是": close anyway
        QVERIFY(!fixture.window().close());
        QVERIFY(fixture.window().isVisible());
        QVERIFY(!fixture.window().close());
        QVERIFY(fixture.window().close());
        QVERIFY(!fixture.window().isVisible());
        QCOMPARE(driver.seen().size(), 6);
        QCOMPARE(driver.seen()[0].text, QStringLiteral("no such table: sv."));
        QCOMPARE(driver.seen()[1].caption, QStringLiteral("确认"));
    }

    // The lock makes the read at show fail, so the box keeps kInitial, unmodified. At close it is
    // not stored, the row keeps '用户的句子', and no second box appears. Typed keys mark the box
    // modified and append at the end, so the next close stores kInitial plus "abc".
    void sentenceThatCouldNotBeReadIsNotStoredOverAtClose() {
        WindowFixture fixture;
        zelk::test::RunSql("update sv set val = '用户的句子'");
        auto lock = std::make_unique<zelk::test::ScopedDatabaseLock>();
        BoxDriver driver;
        driver.pressKey(Qt::Key_Return);
        QVERIFY(fixture.showAndActivate());
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(fixture.control<QLineEdit>("edt1")->text(), kInitial);
        lock.reset();
        QVERIFY(fixture.window().close());
        QCOMPARE(fixture.storedSentence(), QStringLiteral("用户的句子"));
        QCOMPARE(driver.seen().size(), 1);

        // What the user typed after the failed read is theirs: it is stored.
        QVERIFY(fixture.showAndActivate());
        QTest::keyClicks(fixture.control<QLineEdit>("edt1"), QStringLiteral("abc"));
        QVERIFY(fixture.window().close());
        QCOMPARE(fixture.storedSentence(), kInitial + QStringLiteral("abc"));
    }

    void sessionManagerSaveRequestNeverShowsABox_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("locked file") << "locked";
        QTest::newRow("dropped sv table") << "dropped";
    }

    // Runs once per fault row. The signal is emitted directly, and processEvents flushes anything
    // queued, so a deferred box would be recorded too. No box and a still-visible window show that
    // a save request reports nothing.
    void sessionManagerSaveRequestNeverShowsABox() {
        QFETCH(QString, fault);
        WindowFixture fixture;
        BoxDriver driver;
        QVERIFY(fixture.showAndActivate());
        fixture.control<QLineEdit>("edt1")->setText(QStringLiteral("注销前"));
        fixture.control<QLineEdit>("edt1")->setModified(true);
        std::unique_ptr<zelk::test::ScopedDatabaseLock> lock;
        if (fault == "missing") QVERIFY(QFile::remove("Zelk.dll"));
        if (fault == "locked") lock = std::make_unique<zelk::test::ScopedDatabaseLock>();
        if (fault == "dropped") zelk::test::RunSql("drop table sv");
        auto* watcher = fixture.window().findChild<SessionEndWatcher*>();
        QVERIFY(watcher);
        emit watcher->saveRequested();
        // A box put off to the event loop would show here.
        QCoreApplication::processEvents();
        QVERIFY2(driver.seen().isEmpty(), qPrintable(driver.texts().join('|')));
        QVERIFY(fixture.window().isVisible());
        QVERIFY(!QFile::exists("Zelk.dll") || fault != "missing");
    }

    // The answer callback runs while the box is up. It captures the window's frame and the box's
    // parent before pressing Return, showing the window is already centred and owns the box.
    void errorBoxAtStartShowsOverThePlacedWindow() {
        WindowFixture fixture({}, true);
        QRect frameWhileBoxShows;
        QWidget* owner = nullptr;
        BoxDriver driver;
        driver.answer([&](QMessageBox* box) {
            frameWhileBoxShows = fixture.window().frameGeometry();
            owner = box->parentWidget();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QVERIFY(fixture.showAndActivate());
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(owner, &fixture.window());  // a dialog of the window, though not yet active
        const QRect screen = fixture.window().screen()->geometry();
        // Centring, clamped at 0 for a frame larger than the screen.
        QCOMPARE(frameWhileBoxShows.x(),
                 std::max(0, (screen.width() - frameWhileBoxShows.width()) / 2));
        QCOMPARE(frameWhileBoxShows.y(),
                 std::max(0, (screen.height() - frameWhileBoxShows.height()) / 2));
    }

    // For each width, the check waits until the resize lands. The 27 is measured from the frame
    // width, borders included, not the client width. The boxes keep their top-left corners, and
    // MPanel1 spans the full width at 136 high.
    void resizeKeepsBothBoxesOuterWidthMinus27() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        auto* edt1 = fixture.control<QLineEdit>("edt1");
        auto* edt2 = fixture.control<QLineEdit>("edt2");
        auto* mpanel = fixture.control<QWidget>("MPanel1");
        for (int width : {916, 600, 1200, 300}) {
            fixture.window().resize(width, 500);
            ZELK_TRY_COMPARE(fixture.window().width(), width);
            const int expected = fixture.window().frameGeometry().width() - 27;
            QCOMPARE(edt1->width(), expected);
            QCOMPARE(edt2->width(), expected);
            QCOMPARE(edt1->geometry().topLeft(), QPoint(8, 40));
            QCOMPARE(edt2->geometry().topLeft(), QPoint(8, 96));
            QCOMPARE(mpanel->width(), width);  // docked to the top: the full width
            QCOMPARE(mpanel->height(), 136);
        }
        fixture.window().showMaximized();
        ZELK_TRY_VERIFY(fixture.window().isMaximized());
        ZELK_TRY_COMPARE(edt1->width(), fixture.window().frameGeometry().width() - 27);
    }

    // The window is stacked top to bottom: pnlMenu 41, MPanel1 136, WebBrowser1 257 and StatusBar1
    // 19, which sum to 453. The buttons abut: 1 + 75 = 76, then 151, then 226, and 226 + 111 =
    // 337, where cbKu starts.
    void layoutMatchesTheDesign() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        QCOMPARE(fixture.window().size(), QSize(916, 453));
        QCOMPARE(fixture.control<QWidget>("pnlMenu")->geometry(), QRect(0, 0, 916, 41));
        QCOMPARE(fixture.control<QWidget>("MPanel1")->geometry(), QRect(0, 41, 916, 136));
        QCOMPARE(fixture.control<QWidget>("StatusBar1")->geometry(), QRect(0, 434, 916, 19));
        QCOMPARE(fixture.control<QWidget>("WebBrowser1")->geometry(), QRect(0, 177, 916, 257));
        QCOMPARE(fixture.control<QWidget>("btnClose")->geometry(), QRect(1, 1, 75, 39));
        QCOMPARE(fixture.control<QWidget>("btnZelk")->geometry(), QRect(76, 1, 75, 39));
        QCOMPARE(fixture.control<QWidget>("btnCopy")->geometry(), QRect(151, 1, 75, 39));
        QCOMPARE(fixture.control<QWidget>("btnZelkAndCopy")->geometry(), QRect(226, 1, 111, 39));
        QCOMPARE(fixture.control<QWidget>("cbKu")->geometry().topLeft(), QPoint(337, 1));
        QCOMPARE(fixture.control<QWidget>("cbKu")->width(), 41);
        // chr2 sits one pixel above chr1.
        QCOMPARE(fixture.control<QWidget>("chr2")->y() + 1, fixture.control<QWidget>("chr1")->y());
        QVERIFY(fixture.control<QLineEdit>("edt2")->isReadOnly());
        QCOMPARE(fixture.control<QLineEdit>("edt2")->palette().color(QPalette::Base),
                 QColor(192, 220, 192));
        QVERIFY(fixture.control<QStatusBar>("StatusBar1")->isSizeGripEnabled());
        const QFont font = fixture.window().font();
        QCOMPARE(font.pixelSize(), 16);
        // Latin text from a serif face that tells "l" from "1", Chinese from 宋体.
        QCOMPARE(font.families().first(), QStringLiteral("Liberation Serif"));
        QCOMPARE(font.families().at(1), QStringLiteral("宋体"));
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Serif"));
        QVERIFY(!font.bold() && !font.italic() && !font.underline() && !font.strikeOut());
        // 2147483647 is INT_MAX, so the box sets no practical length limit.
        QCOMPARE(fixture.control<QLineEdit>("edt1")->maxLength(), 2147483647);
    }

    // The panel starts at 378 = 337 + 41, just right of cbKu. cbKu stays at 337 whether the panel
    // is shown or hidden.
    void maintenancePanelStandsRightOfKuAndHiddenLeavesNoGap() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        auto* panel = fixture.control<QWidget>("pnlEdit");
        auto* cbKu = fixture.control<QCheckBox>("cbKu");
        QVERIFY(!panel->isVisible());
        QVERIFY(!cbKu->isChecked());
        QTest::mouseClick(cbKu, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->geometry(), QRect(378, 1, 411, 39));
        QCOMPARE(cbKu->x(), 337);
        QTest::mouseClick(cbKu, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QCOMPARE(cbKu->x(), 337);
    }

    // Hidden panel controls are skipped. Once shown, they come after btnZelkAndCopy and before
    // cbKu, though the panel stands to cbKu's right.
    void tabOrderWithThePanelHiddenAndShown() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        QCOMPARE(TabCycle(fixture.window()),
                 (QStringList{"btnClose", "btnZelk", "btnCopy", "btnZelkAndCopy", "cbKu", "edt1",
                              "edt2", "WebBrowser1"}));
        fixture.control<QCheckBox>("cbKu")->click();
        QCOMPARE(
            TabCycle(fixture.window()),
            (QStringList{"btnClose", "btnZelk", "btnCopy", "btnZelkAndCopy", "chr1", "chr2",
                         "btnOK", "btnSave", "btnDel", "cbKu", "edt1", "edt2", "WebBrowser1"}));
    }

    void placedInTheMiddleOfTheScreen() {
        WindowFixture fixture;
        QVERIFY(fixture.showAndActivate());
        const QRect screen = fixture.window().screen()->geometry();
        const QRect frame = fixture.window().frameGeometry();
        QCOMPARE(frame.x(), std::max(0, (screen.width() - frame.width()) / 2));
        QCOMPARE(frame.y(), std::max(0, (screen.height() - frame.height()) / 2));
    }

    // The window factory throws, so RunProgram returns 1 after one Critical box. That box names
    // the exception type and the running module, here the test executable.
    void windowThatCannotBeCreatedEndsWithTheFatalBox() {
        BoxDriver driver;
        driver.pressKey(Qt::Key_Return);
        const int status = RunProgram([]() -> std::unique_ptr<QWidget> {
            throw zelk::db::EEngineError("Error creating object");
        });
        QCOMPARE(status, 1);
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(driver.seen()[0].caption, QStringLiteral("Application Error"));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::Critical);
        QVERIFY2(driver.seen()[0].text.startsWith(
                     "Exception zelk::db::EEngineError in module MainWindowTest at "),
                 qPrintable(driver.seen()[0].text));
        QVERIFY(driver.seen()[0].text.endsWith(".\nError creating object."));
    }
};

ZELK_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

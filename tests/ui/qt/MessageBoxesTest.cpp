/*
 * Checks the message-box helpers ShowError, ShowInformation and Confirm: caption, icon, buttons,
 * default button, parent window, width, answers and clipboard text. initTestCase sets the
 * application title once, and the error and information boxes show it as their caption, while
 * Confirm's caption is 确认. Each test tells a BoxDriver how to dismiss the next box before calling
 * the helper, and only then does it inspect what the driver saw.
 */
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QPushButton>
#include <QTest>

#include "UiTestSupport.h"
#include "ui/qt/ApplicationTitle.h"
#include "ui/qt/MessageBoxes.h"

using namespace zelk::ui::qt;
using zelk::ui::ConfirmAnswer;

class MessageBoxesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetApplicationTitle(QStringLiteral("澄墨 - 拆字工具")); }

    // A short message under the program's title: the box is a dialog of the
    // window that asked, with a close box only, as wide as its title.
    void boxIsADialogOfItsWindowAndAsWideAsItsTitle() {
        // A shown and activated window is needed here, because the box's parent is compared
        // against it.
        QWidget window;
        window.setWindowTitle(QStringLiteral("澄墨 - 拆字工具"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, kAsLongAsItTakes));
        BoxDriver driver;
        Qt::WindowFlags flags;
        QWidget* parent = nullptr;
        int width = 0;
        // The callback reads the box's flags, parent and width while it is up, then presses Return
        // so that ShowError can return.
        driver.answer([&](QMessageBox* box) {
            flags = box->windowFlags();
            parent = box->parentWidget();
            width = box->width();
            QTest::keyClick(box, Qt::Key_Return);
        });
        ShowError(QStringLiteral("x"));
        QCOMPARE(driver.seen().size(), 1);
        // ShowError is given no parent, yet the box ends up parented to the active window shown
        // above.
        QCOMPARE(parent, &window);
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The box must be wider than the title's text in the system title font, plus a margin of
        // two title-font heights.
        const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        QVERIFY2(
            width > title.horizontalAdvance(QStringLiteral("澄墨 - 拆字工具")) + 2 * title.height(),
            qPrintable(QString::number(width)));
    }

    void errorBoxShowsStopIconUnderTheApplicationTitle() {
        BoxDriver driver;
        driver.pressKey(Qt::Key_Return);
        // The text is passed without a final period, and the box shows it with one added.
        ShowError(QStringLiteral("ADOQuery2: Cannot perform this operation on an empty dataset"));
        QCOMPARE(driver.seen().size(), 1);
        const BoxDriver::Box& box = driver.seen().first();
        QCOMPARE(box.caption, QStringLiteral("澄墨 - 拆字工具"));
        QCOMPARE(box.text,
                 QStringLiteral("ADOQuery2: Cannot perform this operation on an empty dataset."));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons.size(), 1);
    }

    void informationBoxIsDismissedByEveryKey_data() {
        // The value is a key code for pressKey, or 0 to close the box with its close button
        // instead.
        QTest::addColumn<int>("way");  // a key, or 0 for the close box
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("escape") << int(Qt::Key_Escape);
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("close box") << 0;
    }
    // Every way of dismissing it is accepted, and the box has only the single 确定 button, which is
    // also the default.
    void informationBoxIsDismissedByEveryKey() {
        QFETCH(int, way);
        BoxDriver driver;
        if (way) {
            driver.pressKey(Qt::Key(way));
        } else {
            driver.closeByCloseBox();
        }
        ShowInformation(QStringLiteral("保存成功！"));
        QCOMPARE(driver.seen().size(), 1);
        QCOMPARE(driver.seen()[0].caption, QStringLiteral("澄墨 - 拆字工具"));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::NoIcon);
        QCOMPARE(driver.seen()[0].buttons, QStringList{QStringLiteral("确定")});
        QCOMPARE(driver.seen()[0].defaultButton, QStringLiteral("确定"));
    }

    void confirmationAnswers_data() {
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("answer");
        // Return takes the default 是 and gives Yes, Escape gives No, and the close box gives
        // Cancel, which neither button yields.
        QTest::newRow("enter") << int(Qt::Key_Return) << int(ConfirmAnswer::Yes);
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(ConfirmAnswer::No);
        QTest::newRow("close box") << 0 << int(ConfirmAnswer::Cancel);
    }
    void confirmationAnswers() {
        QFETCH(int, way);
        QFETCH(int, answer);
        BoxDriver driver;
        if (way) {
            driver.pressKey(Qt::Key(way));
        } else {
            driver.closeByCloseBox();
        }
        QCOMPARE(int(Confirm(QStringLiteral("确定删除【好】吗？"))), answer);
        QCOMPARE(driver.seen()[0].caption, QStringLiteral("确认"));
        QCOMPARE(driver.seen()[0].icon, QMessageBox::Question);
        QCOMPARE(driver.seen()[0].buttons,
                 (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
        QCOMPARE(driver.seen()[0].defaultButton, QStringLiteral("是"));
    }

    void confirmationButtonClicks() {
        BoxDriver driver;
        // Queued clicks are used in order by successive boxes, so the first Confirm gets 否 and the
        // second gets 是.
        driver.clickButton(QStringLiteral("否"));
        driver.clickButton(QStringLiteral("是"));
        QCOMPARE(Confirm(QStringLiteral("q")), ConfirmAnswer::No);
        QCOMPARE(Confirm(QStringLiteral("q")), ConfirmAnswer::Yes);
    }

    void ctrlCPutsTheBoxOnTheClipboard() {
        // The clipboard is filled first, so the comparison below fails if Ctrl+C copied nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        BoxDriver driver;
        driver.answer([](QMessageBox* box) {
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        Confirm(QStringLiteral("确定删除【好】吗？"));
        // The copy puts a line of 27 dashes before the caption, the text and the buttons, and
        // after the buttons. Each button name is followed by three spaces, and every line ends in
        // CR LF.
        const QString dashes(27, QLatin1Char('-'));
        QCOMPARE(QGuiApplication::clipboard()->text(), dashes + "\r\n确认\r\n" + dashes +
                                                           "\r\n确定删除【好】吗？\r\n" + dashes +
                                                           "\r\n是   否   \r\n" + dashes + "\r\n");
    }
};

ZELK_TEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"

// The window under a real window manager (run by with_window_manager.sh on
// Xvfb with openbox): it is centred by its outer frame, decorations
// included, and the resize rule holds from the first show.
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "UiTestSupport.h"

class PlacementTest : public QObject {
    Q_OBJECT

  private slots:
    void centredByItsFrameWithTheWidthRuleFromTheFirstShow() {
        QVERIFY2(QGuiApplication::platformName() == "xcb", "needs a real X display");
        WindowFixture fixture({}, false, {kUnreachableToolPage, false});
        TfrmMian& window = fixture.window();
        QVERIFY(fixture.showAndActivate());
        qInfo() << "shown and active";
        // The window manager draws a frame around the window; on a loaded
        // machine its margins may come well after the window is shown.
        // Waited for as long as it takes: CTest's limit ends a real hang.
        // The outer rectangle is the window's own, which is always current.
        for (int looks = 1; window.windowHandle()->frameMargins().isNull(); ++looks) {
            if (looks == 200)
                qInfo() << "no frame margins yet; the window is at" << window.geometry();
            QTest::qWait(50);
        }
        // The frame is measured anew at each look: the window manager may
        // still change it after its first report.
        const auto outer = [&] { return window.windowHandle()->frameGeometry(); };
        const QRect screen = window.screen()->geometry();
        const auto centred = [&] {
            const QRect frame = outer();
            return frame.left() == (screen.width() - frame.width()) / 2 &&
                   frame.top() == (screen.height() - frame.height()) / 2;
        };
        // Said before the wait, so that a run that never gets there shows
        // where the window stood.
        qInfo() << "frame" << outer() << "margins" << window.windowHandle()->frameMargins()
                << "screen" << screen;
        QVERIFY2(outer().size() != window.size(), "the frame is known");
        ZELK_TRY_VERIFY(centred());
        const QRect frame = outer();
        // The boxes are as wide as the outer frame minus 27, with no resize.
        auto* sentence = fixture.control<QWidget>("edt1");
        auto* result = fixture.control<QWidget>("edt2");
        ZELK_TRY_COMPARE(sentence->width(), frame.width() - 27);
        QCOMPARE(result->width(), frame.width() - 27);
    }
};

ZELK_TEST_MAIN(PlacementTest)
#include "PlacementTest.moc"

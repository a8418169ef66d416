/*
 * BoxDriver and WindowFixture support the window's Qt tests. From its construction, BoxDriver
 * checks every 10 ms whether the active modal widget is a message box it has not yet handled. If
 * so, it records the box's caption, text, icon and buttons, and answers it with the oldest queued
 * action, or with Escape when none is queued. pressKey, clickButton and closeByCloseBox only queue
 * actions, so each queued action answers one box, in the order they were queued. WindowFixture
 * builds the database unless told not to, then the window, and reads the stored sentence back by a
 * direct query.
 */
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "database/DictionaryDatabase.h"

BoxDriver::BoxDriver() {
    // Polling starts in the constructor, so a driver made before the code that opens a box is
    // already watching when that box appears.
    connect(&timer_, &QTimer::timeout, this, &BoxDriver::poll);
    timer_.start(10);
}

void BoxDriver::pressKey(Qt::Key key, int times) {
    // Each repeat queues its own action, so times = 3 answers three successive boxes with one key
    // each, not one box with three keys.
    for (int i = 0; i < times; ++i) {
        answer([key](QMessageBox* box) {
            // The key goes where the box's focus is, such as its focused button, and goes to the
            // box itself when nothing has focus.
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, key);
        });
    }
}

void BoxDriver::clickButton(const QString& caption) {
    answer([caption](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        // When no button has that caption, the box is closed so the test does not hang; seen()
        // still lists the buttons it offered.
        box->close();
    });
}

void BoxDriver::closeByCloseBox() {
    answer([](QMessageBox* box) { box->close(); });
}

QStringList BoxDriver::texts() const {
    QStringList texts;
    for (const Box& box : seen_) texts << box.text;
    return texts;
}

void BoxDriver::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The property marks a handled box, so a box still showing at the next tick is neither
    // recorded nor answered a second time.
    if (!box || !box->isVisible() || box->property("zelkTestSeen").toBool()) return;
    box->setProperty("zelkTestSeen", true);
    Box seen;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
    seen_.append(seen);
    const Action action = actions_.isEmpty()
                              ? Action([](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); })
                              : actions_.takeFirst();
    // Act once the box's own loop runs, not inside this timer's call.
    QTimer::singleShot(0, box, [box, action] { action(box); });
}

WindowFixture::WindowFixture(const std::vector<zelk::base::DictionaryEntry>& entries,
                             bool withoutDatabase, MainWindowOptions options) {
    if (!withoutDatabase) zelk::test::MakeDatabase(entries);
    window_ = std::make_unique<TfrmMian>(nullptr, std::move(options));
}

WindowFixture::~WindowFixture() {
    // The window is destroyed in the body, before any member, so it goes while the working folder
    // still exists.
    window_.reset();
}

bool WindowFixture::showAndActivate() {
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get(), kAsLongAsItTakes);
}

QString WindowFixture::storedSentence() const {
    const auto values = zelk::test::QueryColumn("select val from sv where oid = 1");
    // With no matching row the result is "<no row>", which a failed comparison shows plainly
    // instead of an empty string.
    return values.empty() ? QStringLiteral("<no row>") : QString::fromStdString(values.front());
}

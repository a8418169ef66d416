/*
 * Keeps the title in one function-local static that SetApplicationTitle writes and
 * ApplicationTitle reads.
 */
#include "ui/qt/ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zelk::ui::qt {
namespace {
QString& StoredTitle() {
    static QString title;
    return title;
}
}  // namespace

QString ApplicationTitle() {
    // An empty title, never set or set empty, gives the executable's file name up to its last dot.
    if (StoredTitle().isEmpty()) {
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    }
    return StoredTitle();
}

void SetApplicationTitle(const QString& title) {
    StoredTitle() = title;
}

}  // namespace zelk::ui::qt

/*
 * Makes Simplified Chinese (China) the default locale and installs Qt's own translation catalogues
 * for it, returning whether every catalogue was found.
 */
#include "ui/qt/ChineseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelk::ui::qt {
bool UseSimplifiedChinese() {
    const QLocale chinese(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    QLocale::setDefault(chinese);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool found = true;
    for (const QString& catalogue : {QStringLiteral("qtbase"), QStringLiteral("qtwebengine")}) {
        // The application object owns each installed translator; a failed load deletes it and
        // clears found, but the other catalogue is still tried.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(chinese, catalogue, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
            found = false;
        }
    }
    return found;
}

}  // namespace zelk::ui::qt

#include "platform/ui/QtSprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool InstalliereQtUebersetzung(const QString& sprache)
{
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qtbase" holds the widgets' texts; "qt" is the older collection that some
    // distributions ship alone.
    for (const char* datei : {"qtbase", "qt"}) {
        auto* uebersetzung = new QTranslator(app);
        if (uebersetzung->load(QString::fromLatin1(datei) + u'_' + sprache, ordner)) {
            QCoreApplication::installTranslator(uebersetzung);
            return true;
        }
        delete uebersetzung;
    }
    return false;
}

} // namespace platform

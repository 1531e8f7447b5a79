/*
 * Loads and installs the translators for a language, the program's own first, so a missing one
 * ends the call before anything is installed. Both belong to the application object, which must
 * therefore exist first.
 */
#include "base/ui/Translations.h"

#include "base/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace morvane {

bool InstallTranslations(const QString &language) {
    if (language == QLatin1String(kEnglishLanguage)) return true;
    QCoreApplication *app = QCoreApplication::instance();
    // Built into the program by qt_add_translations.
    auto *own = new QTranslator(app);
    // QTranslator also tries shorter names: morvane_de_AT can fall back to morvane_de.
    if (!own->load(QStringLiteral(":/i18n/morvane_") + language)) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    auto *qt = new QTranslator(app);
    if (qt->load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}

} // namespace morvane

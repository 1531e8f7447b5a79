/*
 * Reduces each desktop language tag to its leading letters and compares that with the two
 * languages on offer.
 */
#include "base/Language.h"

namespace morvane {

namespace {

// "de", "de-AT", "de_DE.UTF-8": the language part alone.
QString LanguagePart(const QString &tag) {
    qsizetype end = 0;
    while (end < tag.size() && tag[end].isLetter())
        ++end;
    return tag.left(end).toLower();
}

} // namespace

QString UiLanguage(const QString &choice, const QStringList &uiLanguages) {
    const QString german = QLatin1String(kGermanLanguage);
    const QString english = QLatin1String(kEnglishLanguage);
    // Only an exact "de" or "en" counts as a choice; other text is treated like an empty setting.
    // With {"fr-FR", "de-AT", "en"} the loop then returns "de".
    if (choice == german || choice == english) return choice;
    for (const QString &tag : uiLanguages) {
        const QString language = LanguagePart(tag);
        if (language == german || language == english) return language;
    }
    return english;
}

} // namespace morvane

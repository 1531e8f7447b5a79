#pragma once

#include <QString>
#include <QStringList>

namespace morvane {

// The languages the windows speak besides their own English texts.
inline constexpr const char *kGermanLanguage = "de";
inline constexpr const char *kEnglishLanguage = "en";

// The language of the windows: choice is the setting ("" for the desktop's, "en", "de"); the
// desktop's is the first of its languages (QLocale::uiLanguages(), most wanted first) that the
// program has, English when it has none of them.
QString UiLanguage(const QString &choice, const QStringList &uiLanguages);

} // namespace morvane

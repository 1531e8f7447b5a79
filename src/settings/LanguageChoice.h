#pragma once

#include <QCoreApplication>
#include <QString>

#include <array>

namespace morvane {

// The choices of the language on the "General" page, in their order, with the value each
// stores as Konfiguration/Sprache. A language's name stands in that language, as in every list
// of languages; "automatic" is shown translated.
struct TLanguageChoice {
    const char *value;
    const char *text;
};

inline constexpr std::array<TLanguageChoice, 3> kLanguageChoices{{
    {"", QT_TRANSLATE_NOOP("morvane::TFrmOptions", "automatic")},
    {"en", "English"},
    {"de", "Deutsch"},
}};

// The position of a stored value among the choices; one the list does not hold counts as
// automatic, as it does when the program starts.
inline int LanguageChoiceIndex(const QString &value) {
    for (size_t i = 0; i < kLanguageChoices.size(); ++i) {
        if (value == QLatin1String(kLanguageChoices[i].value)) return static_cast<int>(i);
    }
    return 0;
}

} // namespace morvane

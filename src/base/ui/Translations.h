#pragma once

#include <QString>

namespace morvane {

// Puts the program's translation for language ("de"; "en" needs none) and Qt's own, for the
// standard dialogs and buttons, in place for every text shown from now on. False when the
// program's translation is missing; Qt's own is taken where the system has it.
bool InstallTranslations(const QString &language);

} // namespace morvane

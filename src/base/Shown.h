#pragma once

#include <QCoreApplication>
#include <QString>

namespace morvane {

// The core's texts are English wherever they are kept, compared or written to a file; a window
// shows them in the user's language through Shown(). Each is marked where it is written with
// QT_TRANSLATE_NOOP("Morvane", ...), or, when it takes arguments, translated there before they
// are put in with QCoreApplication::translate("Morvane", ...), since the filled-in text is in no
// translation. ShownText() is Shown() for a marked text kept as a char pointer.
inline constexpr const char *kShownContext = "Morvane";

inline QString Shown(const QString &english) {
    return QCoreApplication::translate(kShownContext, english.toUtf8().constData());
}

inline QString ShownText(const char *english) {
    return QCoreApplication::translate(kShownContext, english);
}

} // namespace morvane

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

// Shown() of a text a window sets again and again, mostly unchanged: looked up only when the
// English text differs from the last one, or after Forget() (the language changed).
class TShownText {
  public:
    const QString &operator()(const QString &english) {
        if (!known_ || english != english_) {
            english_ = english;
            shown_ = Shown(english);
            known_ = true;
        }
        return shown_;
    }
    void Forget() { known_ = false; }

  private:
    QString english_;
    QString shown_;
    bool known_ = false;
};

} // namespace morvane

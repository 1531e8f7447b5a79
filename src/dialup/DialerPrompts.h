#pragma once

#include <QString>

#include <optional>

namespace morvane {

// The dialer's own modal dialogs. The Qt forms (TFrmPsw, TFrmRedial, the input box) run them
// with exec(), so the program's timers go on firing while one is open.
class IDialerPrompts {
  public:
    virtual ~IDialerPrompts() = default;
    // "Enter Password": the typed text (maybe empty) on OK, nullopt on Cancel.
    virtual std::optional<QString> AskPassword() = 0;
    // The "Error" window with the error text and the countdown from intervalSeconds: true when
    // the countdown ended or "&Dial now" was pressed, false on Cancel.
    virtual bool AskRedial(const QString &errorText, int intervalSeconds) = 0;
    // The platform's input box: the text on OK, nullopt on Cancel.
    virtual std::optional<QString> InputBox(const QString &caption, const QString &prompt,
                                            const QString &initial) = 0;
};

} // namespace morvane

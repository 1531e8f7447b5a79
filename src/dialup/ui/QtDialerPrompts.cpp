/*
 * Shows each dialer question as a dialog built on the stack, waits in exec() until it closes, and
 * turns the outcome into a plain return value, with nullopt or false for anything but Accepted.
 */
#include "dialup/ui/QtDialerPrompts.h"

#include "base/Shown.h"

#include "dialup/ui/FrmPsw.h"
#include "dialup/ui/FrmRedial.h"

#include <QInputDialog>

namespace morvane {

std::optional<QString> QtDialerPrompts::AskPassword() {
    TFrmPsw psw;
    if (psw.exec() != QDialog::Accepted) return std::nullopt;
    return psw.Password();
}

bool QtDialerPrompts::AskRedial(const QString &errorText, int intervalSeconds) {
    TFrmRedial redial(errorText, intervalSeconds);
    return redial.exec() == QDialog::Accepted;
}

std::optional<QString> QtDialerPrompts::InputBox(const QString &caption, const QString &prompt,
                                                 const QString &initial) {
    QInputDialog box;
    box.setWindowTitle(Shown(caption));
    box.setLabelText(Shown(prompt));
    box.setTextValue(initial);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    // Accepted empty text comes back as an empty string, which differs from a cancel.
    return box.textValue();
}

} // namespace morvane

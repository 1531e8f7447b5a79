#include "base/ui/QtDialogs.h"

#include "base/Shown.h"

#include <QMessageBox>

namespace morvane {

namespace {

int Run(QMessageBox::Icon icon, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, Shown(text), buttons);
    box.setDefaultButton(defaultButton);
    // The text can be selected and copied, to pass an error on.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The main window stays on top of everything; the question must not hide behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box.exec();
}

} // namespace

void QtDialogs::Error(const QString &text) {
    Run(QMessageBox::Critical, QCoreApplication::translate("morvane::QtDialogs", "Error"), text,
        QMessageBox::Ok, QMessageBox::Ok);
}

void QtDialogs::Information(const QString &text) {
    Run(QMessageBox::Information, QCoreApplication::translate("morvane::QtDialogs", "Information"),
        text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogs::Confirm(const QString &text) {
    return Run(QMessageBox::Question, QCoreApplication::translate("morvane::QtDialogs", "Confirm"),
               text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

} // namespace morvane

/*
 * Builds an information box with one OK button, puts the summary on the first line above the body,
 * and returns while the box is still open.
 */
#include "desktop/ui/MessageNotifier.h"

#include <QMessageBox>

namespace morvane {

void ShowNonModalMessage(const QString &title, const QString &summary, const QString &body,
                         QWidget *parent) {
    auto *box = new QMessageBox(QMessageBox::Information, title, summary + QLatin1Char('\n') + body,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->setAccessibleName(summary);
    box->show();
}

} // namespace morvane

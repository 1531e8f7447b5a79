#pragma once

#include <QString>

class QWidget;

namespace morvane {

// A plain message box that shows without holding anything: not modal, deleted when closed.
void ShowNonModalMessage(const QString &title, const QString &summary, const QString &body,
                         QWidget *parent = nullptr);

} // namespace morvane

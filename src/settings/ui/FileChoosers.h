#pragma once

#include <QString>

class QWidget;

namespace morvane {

// "Open Sound File": an existing wave file; empty when cancelled.
QString ChooseSoundFile(QWidget *parent, const QString &current);
// "Select Program": executable files (a program on Linux has the run bit, not an extension),
// with an "All files" choice for documents; empty when cancelled.
QString ChooseProgram(QWidget *parent, const QString &current);

} // namespace morvane

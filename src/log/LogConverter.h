#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace morvane {

// Rewrites the lines of the older fixed-column layout (fourth character a blank) as records of
// the comma layout, quoted like every record, so that they read back as records. The first line
// (the header) and lines already in the comma layout stay as they are; a last line without a line
// end (a session in progress) keeps it missing, so its recovery can still complete it.
QByteArray ConvertOldLogText(const QByteArray &text);
QByteArray ConvertOldLine(const QByteArray &line);

// Converts every "*.mvl" in the folder through the work file "Temp.TMP". A log is replaced only
// once its converted copy is complete on disk; a log that fails keeps its old content and the
// others are still converted. Returns the errors, one per failed log;
// rewritten (when given) is set to the number of logs rewritten.
QStringList ConvertOldLogFiles(const QString &folder, int *rewritten = nullptr);

} // namespace morvane

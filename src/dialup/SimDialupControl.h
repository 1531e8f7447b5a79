#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace morvane {

// The commands of morvane-dialup, which acts on the simulated service like another dialer on the
// same machine. Returns the exit code: 0 done, 1 failed (message on err), 2 bad arguments (usage
// line on err).
int RunSimDialupControl(const QStringList &args, const QString &defaultFolder, qint64 nowMs,
                        QTextStream &out, QTextStream &err);

QString SimDialupUsage();

} // namespace morvane

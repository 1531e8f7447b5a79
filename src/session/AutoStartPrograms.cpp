#include "session/AutoStartPrograms.h"

#include "base/Dialogs.h"

#include <utility>

namespace morvane {

TAutoStartPrograms::TAutoStartPrograms(IProcessLauncher &launcher,
                                       const TConnectionList &connections, IDialogs &dialogs)
    : launcher_(launcher), connections_(connections), dialogs_(dialogs) {}

void TAutoStartPrograms::launchPhasePrograms(const QString &connectionName, int phase) {
    const TConnectionEntry *entry = nullptr;
    for (const TConnectionEntry &e : connections_) {
        if (e.name.compare(connectionName, Qt::CaseInsensitive) == 0) {
            entry = &e;
            break;
        }
    }
    if (!entry) return;
    // Copied: the starts below must not meet a list that changes under them.
    const QStringList fields = entry->ConnectionSettings;
    // A partial last group (a hand-edited file) still starts its program: missing fields read
    // empty, that is phase 0, a normal window, not closed, no parameters.
    for (qsizetype p = kFirstProgram; p < fields.size(); p += kProgramFields) {
        if (fields.value(p + 1).toInt() != phase) continue;
        const int modeField = fields.value(p + 2).toInt();
        const TWindowMode mode = modeField == 1   ? TWindowMode::Minimized
                                 : modeField == 2 ? TWindowMode::Maximized
                                                  : TWindowMode::Normal;
        Result<std::unique_ptr<ILaunchedProcess>> started =
            launcher_.Launch(fields.value(p), fields.value(p + 4), mode);
        Launched entryLaunched;
        entryLaunched.closeFlag = fields.value(p + 3);
        if (started) entryLaunched.process = std::move(started).value();
        const QString error = started ? QString() : started.error();
        launched_.push_back(std::move(entryLaunched));
        if (error.isEmpty()) continue;
        if (unreported_.isEmpty())
            QMetaObject::invokeMethod(
                &reporter_, [this] { ReportFailures(); }, Qt::QueuedConnection);
        unreported_ << error;
    }
}

void TAutoStartPrograms::ReportFailures() {
    // Taken first: a tick inside a message may queue more, for a call of their own.
    const QStringList errors = std::exchange(unreported_, {});
    for (const QString &error : errors)
        dialogs_.Error(error);
}

void TAutoStartPrograms::CloseFlagged() {
    // Taken first: closing must not meet a list that a nested call changes.
    std::vector<Launched> launched = std::move(launched_);
    launched_.clear();
    for (Launched &l : launched)
        if (l.process && l.closeFlag.toInt() != 0) l.process->Close();
}

} // namespace morvane

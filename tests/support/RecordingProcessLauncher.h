/*
 * Stands in for starting programs: a launch appends a record to a shared list and hands back a
 * process object that knows its position in that list. Closing that object marks its record, so
 * the launcher's lists and the process's own state come from the same data. The launcher only
 * appends, which keeps earlier positions valid.
 */
#pragma once

#include "platform/ProcessLauncher.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace morvane::test {

// Records every start and close; paths in `failing` cannot be started.
class RecordingProcessLauncher final : public IProcessLauncher {
  public:
    struct Started {
        QString path;
        QString parameters;
        TWindowMode mode;
        bool closed = false;
    };

    Result<std::unique_ptr<ILaunchedProcess>> Launch(const QString &path, const QString &parameters,
                                                     TWindowMode mode) override {
        // A refused path leaves no record, so Paths() lists only the launches that succeeded.
        if (failing.contains(path))
            return Error{QStringLiteral("The program \"%1\" could not be started.").arg(path)};
        started->append({path, parameters, mode});
        return std::unique_ptr<ILaunchedProcess>(
            std::make_unique<Process>(started, started->size() - 1));
    }

    QStringList Paths() const {
        QStringList p;
        for (const Started &s : *started)
            p << s.path;
        return p;
    }
    QStringList Closed() const {
        QStringList p;
        for (const Started &s : *started)
            if (s.closed) p << s.path;
        return p;
    }

    QSet<QString> failing;
    // Shared with each Process, so one that outlives the launcher can still mark its record.
    std::shared_ptr<QList<Started>> started = std::make_shared<QList<Started>>();

  private:
    class Process final : public ILaunchedProcess {
      public:
        Process(std::shared_ptr<QList<Started>> list, qsizetype index)
            : list_(std::move(list)), index_(index) {}
        void Close() override { (*list_)[index_].closed = true; }
        bool HasEnded() const override { return (*list_)[index_].closed; }
        // Follows from the index: the first launch gets 1000, the second 1001.
        qint64 ProcessId() const override { return 1000 + index_; }

      private:
        std::shared_ptr<QList<Started>> list_;
        qsizetype index_;
    };
};

} // namespace morvane::test

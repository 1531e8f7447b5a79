/*
 * Turns the arguments of morvane-dialup into one read or one change of the shared state file.
 * RunSimDialupControl takes the leading folder options, then hands the command and the arguments
 * after it to a Control. Each command checks its arguments first and throws UsageError before the
 * store is touched. A command that changes something passes a callback to Apply, which the store
 * runs on the state it has just read; an Error from the callback leaves the file as it was. The
 * time comes in once as nowMs, so a whole command works with a single moment.
 */
#include "dialup/SimDialupControl.h"

#include "dialup/SimDialupStore.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

namespace morvane {

QString SimDialupUsage() {
    return QStringLiteral(
        "usage: morvane-dialup [--folder DIR] add NAME [--delay SECONDS] [--fail CODE]"
        " | remove NAME | connect NAME [--after SECONDS] | fail NAME CODE | drop [NAME]"
        " | traffic NAME [--rx BYTES] [--tx BYTES] [--rate BYTES/s] [--tx-rate BYTES/s]"
        " | status");
}

namespace {

// Carries no text: RunSimDialupControl catches it, prints the usage line and returns 2.
struct UsageError {};

// Splits "--opt value" and "--opt=value"; returns the value, or nothing when args[i] is not opt.
std::optional<QString> TakeOption(const QStringList &args, qsizetype &i, const QString &opt) {
    const QString &a = args[i];
    if (a == opt) {
        if (i + 1 >= args.size()) throw UsageError{};
        // Moves the caller's index onto the value, so the caller's own step then passes both
        // words: for "--delay 5" at index 0 the value is at 1 and the loop goes on at 2.
        i += 1;
        return args[i];
    }
    // The "=" is part of the match, so "--tx-rate=5" is not taken for "--tx".
    if (a.startsWith(opt + QLatin1Char('='))) return a.mid(opt.size() + 1);
    return std::nullopt;
}

// "1.5" gives 1500. Negative, infinite and non-numeric values are refused, and the limit of 1e7
// seconds keeps the result small enough to add to a time in milliseconds.
qint64 ParseSecondsMs(const QString &text) {
    bool ok = false;
    const double s = text.toDouble(&ok);
    if (!ok || !std::isfinite(s) || s < 0 || s > 1e7) throw UsageError{};
    return qint64(std::llround(s * 1000.0));
}

quint32 ParseErrorCode(const QString &text) {
    bool ok = false;
    const uint code = text.toUInt(&ok);
    // 0 and 600 mean "no error" to the program.
    if (!ok || !IsRasError(code)) throw UsageError{};
    return code;
}

// The upper bound of 2^53 is also the largest number the state file accepts when it is read back.
qint64 ParseBytes(const QString &text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok || n < 0 || n > (qint64(1) << 53)) throw UsageError{};
    return n;
}

QString SecondsText(qint64 ms) { return QString::number(double(ms) / 1000.0, 'g', 10); }

// One run of one command. The streams are held by reference and must outlive the object.
class Control {
  public:
    Control(QString folder, qint64 now, QTextStream &out, QTextStream &err)
        : store_(std::move(folder)), now_(now), out_(out), err_(err) {}

    int Run(const QString &command, const QStringList &rest) {
        if (command == QLatin1String("add")) return Add(rest);
        if (command == QLatin1String("remove")) return Remove(rest);
        if (command == QLatin1String("connect")) return Connect(rest);
        if (command == QLatin1String("fail")) return Fail(rest);
        if (command == QLatin1String("drop")) return Drop(rest);
        if (command == QLatin1String("status")) return Status(rest);
        if (command == QLatin1String("traffic")) return Traffic(rest);
        throw UsageError{};
    }

  private:
    // The name may stand before, between or after the options; a second bare word is a usage
    // error. Options left out keep the defaults of TSimEntry.
    int Add(const QStringList &args) {
        QString name;
        TSimEntry entry;
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (auto v = TakeOption(args, i, QStringLiteral("--delay")))
                entry.delayMs = ParseSecondsMs(*v);
            else if (auto c = TakeOption(args, i, QStringLiteral("--fail")))
                entry.failCode = ParseErrorCode(*c);
            else if (name.isNull() && !args[i].startsWith(QLatin1String("--")))
                name = args[i];
            else
                throw UsageError{};
        }
        // Trimmed only for this test: a name of spaces is refused, but a name with spaces around
        // it is stored as typed.
        if (name.trimmed().isEmpty()) throw UsageError{};
        entry.name = name;
        return Apply([&](TSimState &s) -> morvane::Status {
            // FindEntry also matches without regard to case, so "home" is refused when "Home"
            // exists, and the message shows the stored spelling.
            if (const TSimEntry *e = s.FindEntry(name))
                return Error{
                    QStringLiteral("a phonebook entry named \"%1\" already exists").arg(e->name)};
            s.entries.append(entry);
            return {};
        });
    }

    int Remove(const QStringList &args) {
        if (args.size() != 1) throw UsageError{};
        const QString name = args[0];
        // Its connection, if any, stays: removing an entry does not hang up.
        return Apply([&](TSimState &s) -> morvane::Status {
            const TSimEntry *e = s.FindEntry(name);
            if (!e) return NoEntry(name);
            // A copy, because e points into the list that removeIf is about to change.
            const QString exact = e->name;
            s.entries.removeIf([&](const TSimEntry &x) { return x.name == exact; });
            return {};
        });
    }

    // Makes a connection without a dial: the entry's own delay and error code are not used and the
    // last dial stays as it was. With "--after 3" it is connecting until now_ + 3000, then
    // connected.
    int Connect(const QStringList &args) {
        QString name;
        qint64 afterMs = 0;
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (auto v = TakeOption(args, i, QStringLiteral("--after")))
                afterMs = ParseSecondsMs(*v);
            else if (name.isNull() && !args[i].startsWith(QLatin1String("--")))
                name = args[i];
            else
                throw UsageError{};
        }
        if (name.isEmpty()) throw UsageError{};
        return Apply([&](TSimState &s) -> morvane::Status {
            const TSimEntry *e = s.FindEntry(name);
            if (!e) return NoEntry(name);
            if (s.HasConnectionOf(e->name))
                return Error{
                    QStringLiteral("\"%1\" is already connecting or connected").arg(e->name)};
            s.AddConnection(e->name, now_ + afterMs, kRasNoError);
            return {};
        });
    }

    int Fail(const QStringList &args) {
        if (args.size() != 2) throw UsageError{};
        const QString name = args[0];
        const quint32 code = ParseErrorCode(args[1]);
        return Apply([&](TSimState &s) -> morvane::Status {
            bool found = false;
            for (TSimConnection &c : s.connections) {
                if (c.entryName.compare(name, Qt::CaseInsensitive) != 0) continue;
                c.failCode = code;
                // StatusAt hides the code until readyAtMs, so a connection due two seconds from
                // now is made ready now and its error shows at once. One that is already up keeps
                // its earlier time.
                c.readyAtMs = std::min(c.readyAtMs, now_);
                found = true;
            }
            if (found) return {};
            // Asked only after the connections, since a connection can outlive its removed entry
            // and must still be found by name.
            if (!s.FindEntry(name)) return NoEntry(name);
            return Error{QStringLiteral("\"%1\" has no connection").arg(name)};
        });
    }

    // Without a name every connection goes. With one, an entry that has no connection counts as
    // done; only a name found neither as a connection nor as an entry is an error.
    int Drop(const QStringList &args) {
        if (args.size() > 1) throw UsageError{};
        if (args.isEmpty())
            return Apply([](TSimState &s) -> morvane::Status {
                s.connections.clear();
                return {};
            });
        const QString name = args[0];
        return Apply([&](TSimState &s) -> morvane::Status {
            const qsizetype removed = s.connections.removeIf([&](const TSimConnection &c) {
                return c.entryName.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (removed == 0 && !s.FindEntry(name)) return NoEntry(name);
            return {};
        });
    }

    // Adds bytes to the connection's counters at once, and sets the steady flow from now on.
    int Traffic(const QStringList &args) {
        QString name;
        qint64 rx = 0, tx = 0;
        // Optional, so that a rate left out keeps the present flow while "--rate 0" stops it.
        std::optional<qint64> rxRate, txRate;
        for (qsizetype i = 0; i < args.size(); ++i) {
            if (auto v = TakeOption(args, i, QStringLiteral("--rx")))
                rx = ParseBytes(*v);
            else if (auto t = TakeOption(args, i, QStringLiteral("--tx")))
                tx = ParseBytes(*t);
            else if (auto r = TakeOption(args, i, QStringLiteral("--rate")))
                rxRate = ParseBytes(*r);
            else if (auto s = TakeOption(args, i, QStringLiteral("--tx-rate")))
                txRate = ParseBytes(*s);
            else if (name.isNull() && !args[i].startsWith(QLatin1String("--")))
                name = args[i];
            else
                throw UsageError{};
        }
        if (name.isEmpty()) throw UsageError{};
        return Apply([&](TSimState &s) -> morvane::Status {
            constexpr qint64 kMax = qint64(1) << 53;
            bool found = false;
            for (TSimConnection &c : s.connections) {
                if (c.entryName.compare(name, Qt::CaseInsensitive) != 0) continue;
                // Must come before the new rates: it books what the old rate has brought so far.
                // After 2 s at 1000 bytes/s, a change to 500 keeps the 2000 bytes; without this
                // step the new rate would count for those 2 s as well.
                c.SettleTraffic(now_);
                // The cap applies even when nothing is added, because settling alone can pass 2^53
                // and FromJson would then refuse the file. The three parts are at most 2^53 each,
                // so the sum cannot overflow.
                c.rxBytes = std::min(kMax, c.rxBytes + rx);
                c.txBytes = std::min(kMax, c.txBytes + tx);
                if (rxRate) c.rxRate = *rxRate;
                if (txRate) c.txRate = *txRate;
                found = true;
            }
            if (found) return {};
            if (!s.FindEntry(name)) return NoEntry(name);
            return Error{QStringLiteral("\"%1\" has no connection").arg(name)};
        });
    }

    // Inside this class Status names this method, which is why the result type is written
    // morvane::Status elsewhere.
    int Status(const QStringList &args) {
        if (!args.isEmpty()) throw UsageError{};
        Result<TSimState> state = store_.Read();
        if (!state) return Fail(state.error());
        out_ << "Entries:\n";
        if (state->entries.isEmpty()) out_ << "  (none)\n";
        for (const TSimEntry &e : state->entries) {
            out_ << "  " << e.name << " (delay " << SecondsText(e.delayMs) << " s";
            if (IsRasError(e.failCode)) out_ << ", fails with " << e.failCode;
            out_ << ")\n";
        }
        out_ << "Connections:\n";
        if (state->connections.isEmpty()) out_ << "  (none)\n";
        for (const TSimConnection &c : state->connections) {
            out_ << "  " << c.entryName << ": " << c.StateText(now_);
            // Includes the flow up to now_ without settling it, so showing the status writes
            // nothing.
            const TRasTraffic t = c.TrafficAt(now_);
            if (t.received || t.sent)
                out_ << ", " << t.received << " bytes received, " << t.sent << " sent";
            out_ << "\n";
        }
        if (state->lastDial)
            out_ << "Last dial: " << state->lastDial->entryName << ", user name \""
                 << state->lastDial->userName << "\"\n";
        else
            out_ << "Last dial: (none)\n";
        return 0;
    }

    static morvane::Status NoEntry(const QString &name) {
        return Error{QStringLiteral("no phonebook entry named \"%1\"").arg(name)};
    }

    // Gives 0 only when the callback agreed and the file was written; an error from either one is
    // printed and gives 1.
    int Apply(const std::function<morvane::Status(TSimState &)> &change) {
        const morvane::Status s = store_.Update(change);
        return s ? 0 : Fail(s.error());
    }

    // Chosen by its QString argument; the overload that takes a list is the "fail" command.
    int Fail(const QString &message) {
        err_ << "morvane-dialup: " << message << "\n";
        return 1;
    }

    TSimDialupStore store_;
    qint64 now_;
    QTextStream &out_;
    QTextStream &err_;
};

} // namespace

int RunSimDialupControl(const QStringList &args, const QString &defaultFolder, qint64 nowMs,
                        QTextStream &out, QTextStream &err) {
    try {
        QString folder = defaultFolder;
        qsizetype i = 0;
        // The prefix also lets in words such as "--folders"; TakeOption returns nothing for those
        // and they end as a usage error. When the option is repeated, the last folder counts.
        while (i < args.size() && args[i].startsWith(QLatin1String("--folder"))) {
            auto v = TakeOption(args, i, QStringLiteral("--folder"));
            if (!v || v->isEmpty()) throw UsageError{};
            folder = *v;
            ++i;
        }
        if (i >= args.size()) throw UsageError{};
        // Checked here because the store reads a missing file as an empty state, so a mistyped
        // folder would look like an empty phonebook.
        if (!QFileInfo(folder).isDir()) {
            err << "morvane-dialup: there is no folder " << folder << "\n";
            return 1;
        }
        Control control(folder, nowMs, out, err);
        return control.Run(args[i], args.mid(i + 1));
    } catch (const UsageError &) {
        err << SimDialupUsage() << "\n";
        return 2;
    }
}

} // namespace morvane

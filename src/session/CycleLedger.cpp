#include "session/CycleLedger.h"

#include "base/Cp1252.h"
#include "log/LogFields.h"
#include "log/LogFile.h"

#include <QDir>
#include <QFile>

#include <cstring>

namespace morvane {

namespace {

constexpr qint64 kChunk = 1 << 20;

bool SameName(QByteArrayView a, const QByteArray &b) {
    return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.constData(), b.size()) == 0;
}

struct TNamed {
    QByteArray name;
    TCycleSpending *spending;
};

// The date of the record before: a log holds many sessions a day, each date is read once.
struct TDateCache {
    QByteArray text;
    QDate date;
    QDate Of(QByteArrayView field) {
        if (field != text) {
            text = field.toByteArray();
            date = DateOf(TLogFile::ParseDate(FromCp1252(field)));
        }
        return date;
    }
};

void AddLine(QByteArrayView line, const QList<TNamed> &named, TDateCache &dates) {
    logfields::RawField fields[9];
    if (logfields::Split(line, fields, 9) < 9) return;
    for (const TNamed &n : named) {
        if (!SameName(fields[5].View(), n.name)) continue;
        const QDate day = dates.Of(fields[1].View());
        TCycleSpending &s = *n.spending;
        if (!s.cycle.Contains(day)) continue;
        const qint64 cents = logfields::DigitsOnly(fields[8].View());
        s.loggedCents += cents;
        const qint64 index = s.cycle.first.daysTo(day);
        if (index < s.dayCents.size()) s.dayCents[index] += cents;
    }
}

QList<TNamed> Names(QList<TCycleSpending> &spendings) {
    QList<TNamed> named;
    for (TCycleSpending &s : spendings)
        named.append({ToCp1252(s.tariff), &s});
    return named;
}

// Calls onLine for each line after the first; a last line without its end counts too.
template <typename OnLine> void ForEachRecord(QByteArrayView text, bool &header, OnLine onLine) {
    qsizetype at = 0;
    while (at < text.size()) {
        const char *begin = text.data() + at;
        const void *nl = std::memchr(begin, '\n', size_t(text.size() - at));
        const qsizetype end = nl ? static_cast<const char *>(nl) - text.data() : text.size();
        if (header)
            header = false;
        else
            onLine(QByteArrayView(begin, end - at));
        at = end + 1;
    }
}

} // namespace

TCycleSpending NewCycleSpending(const QString &tariff, const TBudget &budget, QDate today) {
    TCycleSpending s;
    s.tariff = tariff;
    s.budget = budget;
    s.cycle = CycleOf(today, budget.cycleDay);
    s.dayCents.resize(s.cycle.first.daysTo(s.cycle.next));
    return s;
}

void AddLogText(QByteArrayView text, QList<TCycleSpending> &spendings) {
    const QList<TNamed> named = Names(spendings);
    TDateCache dates;
    bool header = true;
    ForEachRecord(text, header, [&](QByteArrayView line) { AddLine(line, named, dates); });
}

void AddLogFiles(const QStringList &files, QList<TCycleSpending> &spendings) {
    if (spendings.isEmpty()) return;
    const QList<TNamed> named = Names(spendings);
    TDateCache dates;
    QByteArray buffer;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        bool header = true;
        QByteArray rest;
        for (;;) {
            buffer = file.read(kChunk);
            if (buffer.isEmpty()) break;
            // The piece ends after its last line end; what follows waits for the next piece.
            const qsizetype last = buffer.lastIndexOf('\n');
            if (last < 0) {
                rest += buffer;
                continue;
            }
            rest += QByteArrayView(buffer.constData(), last + 1);
            ForEachRecord(rest, header, [&](QByteArrayView line) { AddLine(line, named, dates); });
            rest = buffer.mid(last + 1);
        }
        ForEachRecord(rest, header, [&](QByteArrayView line) { AddLine(line, named, dates); });
    }
}

QStringList LogFilesIn(const QString &folder) {
    QStringList files;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.mvl")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        files << dir.filePath(name);
    return files;
}

} // namespace morvane

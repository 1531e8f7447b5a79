#pragma once

#include "base/DateTime.h"
#include "base/Result.h"
#include "platform/RegionalFormats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace morvane {

// The figures of one record that the log viewer totals, read in one pass over the line.
struct TRecordFigures {
    int duration = 0;         // field 4; 0 when it is not an integer
    std::optional<int> units; // field 7; empty when it is not an integer
    qint64 feeCents = 0;      // field 8, digits only, in hundredths
};

// One log file: a header line, then one comma-separated line per session. A record is written in
// two halves, the head when the session starts and the tail when it ends; while it runs, the tail
// as it stood at the start waits in the tail file so that a crash can be repaired.
//
// The loaded lines live in one byte buffer (the file's own Windows-1252 text) with an index of
// line spans, so that a log of years of sessions loads and totals quickly.
//
// The program's own writer keeps only the ends of its log (Keeping::Ends): the header line, the
// last line and the file's length. Writing and recovery need no more, so start-up and memory do
// not grow with the log; reading every line is for the log viewer and the totals.
class TLogFile {
  public:
    enum class Keeping { AllLines, Ends };

    static constexpr const char *kHeader =
        "DOW,Date,LogIn,LogOut,Duration,Provider,Tariff,Units,Fees,Connection";
    static constexpr const char *kLogExtension = ".mvl";
    static constexpr const char *kTailExtension = ".err";

    explicit TLogFile(TFormatSettings formats, Keeping keeping = Keeping::AllLines);
    TLogFile(const TLogFile &) = delete;
    TLogFile &operator=(const TLogFile &) = delete;

    // Sets the name and loads the file; a file that does not exist is created with 0 bytes.
    Status Create(const QString &fileName);
    // Another name loads that file (Lines are cleared first); the same name does nothing.
    Status SetFileName(const QString &name);
    const QString &FileName() const { return fileName_; }
    QString TailFileName() const;

    // Lines become the file's lines after its first (Keeping::Ends: the last of them only); a
    // missing file leaves them as they are.
    Status Load();
    // Writes Lines over the file, each followed by CR LF. Keeping::Ends refuses it on a file that
    // exists: its Lines are not the log.
    Status Save();
    // Adds the text to Lines and appends it to the existing file, synced to disk before returning.
    Status AppendLine(const QString &text, bool withLineEnd);
    // Gives a 0-byte log its header line.
    Status EnsureHeader();
    // Appends the record's head (no line end).
    Status WriteStart(TDateTime start);
    // final: appends the tail with its line end and deletes the tail file; otherwise replaces the
    // tail file with it.
    Status WriteEnd(bool final, const QString &provider, TDateTime start, TDateTime finish,
                    const QString &tariff, int units, double fees, const QString &connection);

    Keeping keeping() const { return keeping_; }
    // The file's first line as loaded or written, without its line end.
    QString Header() const;
    // The file's length in bytes as loaded and appended to through this object.
    qint64 Length() const { return length_; }

    int Count() const { return static_cast<int>(lines_.size()); }
    int LastCompleteIndex() const;
    QString Line(int lineIndex) const;
    QByteArrayView LineBytes(int lineIndex) const;

    // Splits the line into Fields and returns one of them; empty when the line has no such field.
    QString Field(int fieldIndex, int lineIndex) const;
    // The fields of the line split last.
    const QStringList &Fields() const { return fields_; }
    // The display text of a column of the log viewer (0 to 9).
    QString FieldText(int column, int lineIndex) const;
    TDateTime RecordDate(int lineIndex) const;
    int RecordDuration(int lineIndex) const;
    std::optional<int> RecordUnits(int lineIndex) const;
    double RecordFees(int lineIndex) const;
    TRecordFigures RecordFigures(int lineIndex) const;
    // The figures of one line, read field by field: the reference every faster reader matches.
    static TRecordFigures FiguresOfLine(QByteArrayView line);

    // 21-DEC-2026, in any language.
    static QString DateText(TDateTime x);
    // Reads DateText; 0 (30 December 1899) when the text cannot be read.
    static TDateTime ParseDate(const QString &text);
    // H:MM:SS with hours unbounded, or M:SS in total minutes.
    // A fee in its shortest form for the viewer: 3.70 shows as 3.7, 3.00 as 3.
    static QString ShortestFeeText(qint64 cents, QChar decimalSeparator);
    static QString FormatDuration(qint64 seconds, bool withHours, QChar timeSeparator);
    // A field that is quoted in the record: in double quotes, inner quotes doubled.
    static QString Quoted(const QString &text);

  private:
    struct Span {
        qsizetype start;
        qsizetype length;
    };
    void IndexLines(qsizetype from);
    void Clear();
    Status LoadEnds();
    void AddLine(const QByteArray &bytes);
    Status Append(const QByteArray &bytes);

    TFormatSettings formats_;
    Keeping keeping_;
    QString fileName_;
    QByteArray header_;
    qint64 length_ = 0;
    QByteArray buffer_;
    std::vector<Span> lines_;
    mutable QStringList fields_;
    mutable int fieldsLine_ = -1;
};

} // namespace morvane

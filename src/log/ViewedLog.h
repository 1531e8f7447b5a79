#pragma once

#include "base/DateTime.h"
#include "base/Result.h"
#include "log/GuardedMapping.h"
#include "log/LineScan.h"
#include "log/LogFields.h"
#include "log/LogFile.h"
#include "log/RowTotals.h"
#include "platform/RegionalFormats.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace morvane {

// The log as the viewer reads it: the file mapped read-only (guarded: a log another program cuts
// short reads as zeros past the cut instead of ending the program), an index of where each line
// starts, and the totals of every row taken in the same pass. Nothing is copied, so a log of
// many years opens in the time it takes to look at it once. Rows are the lines after the first;
// the texts are split and formatted only when asked for.
class TViewedLog {
  public:
    TViewedLog() = default;
    ~TViewedLog();
    TViewedLog(const TViewedLog &) = delete;
    TViewedLog &operator=(const TViewedLog &) = delete;

    // Maps and indexes the file. A missing file gives no rows; an unreadable one an error and no
    // rows.
    Status Load(const QString &path);
    void Clear();
    const QString &FileName() const { return fileName_; }
    // The file lost a part of what was loaded, and it was read since (as zeros): the rows no
    // longer show the log.
    bool CutShort() const { return map_.CutShort(); }

    int Count() const { return count_; }
    // The last row that is a whole record: a trailing lone head (shorter than 30 characters) is
    // not one.
    int LastCompleteIndex() const;
    // The row's text without its line end.
    QByteArrayView LineBytes(int row) const;

    // The file as loaded: its size, its first line with its line end, where a row starts and
    // where the next begins (line end included).
    qint64 LoadedSize() const { return size_; }
    QByteArrayView HeaderBytes() const;
    QByteArrayView RowBytesWithEnd(int row) const;
    // The mapped file, and where row begins in it (Count() gives the end of the file); row must
    // be valid.
    const char *Data() const { return data_; }
    qint64 RowStart(int row) const {
        auto i = static_cast<size_t>(row);
        for (const linescan::TRowStarts &piece : starts_) {
            if (i < piece.size()) return piece[i];
            i -= piece.size();
        }
        return size_;
    }
    // How many pieces the log was indexed in at once.
    int IndexPieces() const { return static_cast<int>(starts_.size()); }
    // Which file was loaded (device and inode), to tell it from one renamed over it since.
    quint64 Device() const { return device_; }
    quint64 Inode() const { return inode_; }

    TRecordFigures Figures(int row) const;
    // The totals of rows first to last; quick for every row and every complete row.
    TRowTotals Totals(int first, int last) const;

    // Field 1 read as the log's date (ParseDate).
    TDateTime RecordDate(int row) const;
    // Splits the row and returns one field; empty when there is no such field. With maxChars,
    // at most that many characters of it, the rest never looked at.
    QString Field(int field, int row, qsizetype maxChars = -1) const;
    // The display text of a column, as the log's FieldText gives it (at most maxChars of it).
    QString FieldText(int column, int row, const TFormatSettings &formats,
                      qsizetype maxChars = -1) const;

  private:
    Status LoadOnce(const QString &path);
    void Index();
    // The row's first fields, split once for all its cells.
    const logfields::RawField *SplitRow(int row, int &fields) const;
    const TRecordFigures &RowFigures(int row) const;

    QString fileName_;
    TGuardedMapping map_;
    const char *data_ = nullptr;
    qint64 size_ = 0;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    qint64 headerEnd_ = 0;
    // Where each row starts, in the pieces a large log was indexed in at once (a few; joining
    // them would copy the index once more), and after the last row the end of the file.
    std::vector<linescan::TRowStarts> starts_;
    int count_ = 0;
    TRowTotals totalAll_;
    TRecordFigures lastFigures_;
    // The list asks for a row's cells one after another: the row is split and read once, which
    // matters for a line of megabytes.
    static constexpr int kSplitFields = 10;
    mutable int splitRow_ = -1;
    mutable int splitCount_ = 0;
    mutable std::array<logfields::RawField, kSplitFields> split_;
    mutable int figuresRow_ = -1;
    mutable TRecordFigures figures_;
};

namespace viewedlog {
// The figures of one line (no line end): the log's own splitting, in one quick pass for the
// lines the program writes and by the field-by-field reader for anything else. The bytes from
// line to line + length + kOverRead must be readable.
constexpr qsizetype kOverRead = 128;
TRecordFigures Figures(const char *line, qsizetype length);
// The same without the processor's widest instructions, as on any x86-64.
TRecordFigures FiguresPortable(const char *line, qsizetype length);
// The date of field 1, as ParseDate reads it (0 when it cannot be read).
TDateTime ParseDateField(QByteArrayView line);
// The same of the field's text.
TDateTime ParseDateText(QByteArrayView date);
} // namespace viewedlog

} // namespace morvane

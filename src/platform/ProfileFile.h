#pragma once

#include "base/Result.h"
#include "platform/RegionalFormats.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

namespace morvane {

// One key=value line of a section, as it stands in the file (key and value trimmed).
struct TProfileEntry {
    QString key;
    QString value;
    friend bool operator==(const TProfileEntry &, const TProfileEntry &) = default;
};

// An INI file held in memory, read and edited by the private-profile rules: section and key
// names without regard to case, values trimmed, the first of equal sections or keys wins, a
// missing key or an unreadable number gives the caller's default. Lines it does not touch
// (comments, blank lines, lines without "=") are written back as they were.
class TProfileDocument {
  public:
    // The longest string value a read returns.
    static constexpr qsizetype kMaxValueLength = 2047;

    TProfileDocument() = default;
    // Windows-1252 text; CR LF or LF-only line ends.
    static TProfileDocument Parse(const QByteArray &bytes);
    // Windows-1252 text with CR LF line ends.
    QByteArray Serialize() const;

    bool HasSection(const QString &section) const;
    bool HasKey(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Any number other than 0 is true; "1" and "0" are written.
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    // With the decimal separator of the formats (a point is accepted too).
    double ReadFloat(const QString &section, const QString &key, double def,
                     const TFormatSettings &formats) const;
    // In the short date format.
    QDate ReadDate(const QString &section, const QString &key, const QDate &def,
                   const TFormatSettings &formats) const;
    // The section's key=value lines in file order; empty when there is no such section.
    QList<TProfileEntry> SectionLines(const QString &section) const;
    // Every section once, in file order, spelt as it first appears.
    QStringList SectionNames() const;

    // Replaces the value of the key where it stands, or appends the key to its section, or the
    // section to the file.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, qint64 value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void WriteFloat(const QString &section, const QString &key, double value,
                    const TFormatSettings &formats);
    void WriteDate(const QString &section, const QString &key, const QDate &value,
                   const TFormatSettings &formats);
    // Removes every section of that name with all its lines.
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

  private:
    struct Line {
        enum Kind { Other, Section, Key };
        Kind kind = Other;
        QString text;  // the line as written
        QString name;  // section or key name, trimmed
        QString value; // key lines: the value, trimmed
    };

    // Index of the first header of the section, or -1.
    qsizetype FindSection(const QString &section) const;
    // Index of the first line of the key inside the section, or -1.
    qsizetype FindKey(const QString &section, const QString &key) const;
    // One past the section's last line (the next header or the end).
    qsizetype SectionEnd(qsizetype header) const;
    const Line *FindValue(const QString &section, const QString &key) const;

    std::vector<Line> lines_;
};

// An INI file on disk. Nothing is cached: every call reads the file, every write replaces it
// atomically (a temporary file beside it, flushed to disk, renamed over it), so a crash or a full
// disk never leaves a half-written file. A missing file reads as empty.
//
// For many changes at once, Load the document, edit it and Save it once: either every change is
// stored or, on failure, none is and the old file stays as it was.
class TProfileFile {
  public:
    explicit TProfileFile(QString path);
    const QString &Path() const { return path_; }

    // An empty document when the file does not exist; an error when it exists but cannot be read.
    Result<TProfileDocument> Load() const;
    Status Save(const TProfileDocument &document) const;

    // Single reads: an unreadable file gives the default, like a missing one.
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    double ReadFloat(const QString &section, const QString &key, double def,
                     const TFormatSettings &formats) const;
    QDate ReadDate(const QString &section, const QString &key, const QDate &def,
                   const TFormatSettings &formats) const;
    QList<TProfileEntry> SectionLines(const QString &section) const;
    QStringList SectionNames() const;

    // Single writes: each reads the file, changes it and replaces it.
    Status WriteString(const QString &section, const QString &key, const QString &value) const;
    Status WriteInteger(const QString &section, const QString &key, qint64 value) const;
    Status WriteBool(const QString &section, const QString &key, bool value) const;
    Status WriteFloat(const QString &section, const QString &key, double value,
                      const TFormatSettings &formats) const;
    Status WriteDate(const QString &section, const QString &key, const QDate &value,
                     const TFormatSettings &formats) const;
    Status EraseSection(const QString &section) const;

  private:
    TProfileDocument LoadOrEmpty() const;
    template <typename Edit> Status Change(Edit edit) const;

    QString path_;
};

// Writes bytes to path by way of a temporary file beside it, flushed to disk and renamed over
// it; the old file stays whole when anything fails. Shared by every file that must not be left
// half-written.
Status ReplaceFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace morvane

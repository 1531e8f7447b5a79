/*
 * Parses INI text into a list of lines, answers reads and edits by searching that list, and joins
 * the lines again for writing. Each line keeps its original text beside the parsed name and value,
 * and output is built from the text, so an edit has to update both. The file class holds just a
 * path: a read loads and parses the file and then asks the document, while a change loads, edits
 * and saves. Saving ends in the atomic replacement at the bottom, which reports failures as
 * messages beginning with the path.
 */
#include "platform/ProfileFile.h"

#include "base/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvane {

namespace {

// Blanks are spaces, tabs and control characters; a no-break space is part of a value.
QString Trim(const QString &text) {
    // Text made of blanks alone moves begin up to end and gives an empty string.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

bool SameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A value must stay on its line: a line break inside it would start a new key or section.
QString OneLine(const QString &value) {
    // Each break character becomes its own space, so a CR LF pair inside a value leaves two
    // spaces.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

// Leaves value alone on failure, which is how a caller's default survives. The whole text must be
// a number that fits an int: "12abc" fails and does not give 12.
bool ParseInteger(const QString &text, int &value) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok) value = v;
    return ok;
}

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

} // namespace

// Every line is kept, including those that are neither header nor key, because Serialize writes
// back what is stored here and nothing else.
TProfileDocument TProfileDocument::Parse(const QByteArray &bytes) {
    TProfileDocument doc;
    const QString text = FromCp1252(bytes);
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString lineText = raw[i];
        if (lineText.endsWith(QLatin1Char('\r'))) lineText.chop(1);
        // The text after the last line break is a line only when it holds something.
        if (i == raw.size() - 1 && lineText.isEmpty()) break;
        Line line;
        line.text = lineText;
        const QString t = Trim(lineText);
        if (t.startsWith(QLatin1Char('['))) {
            // Up to the last bracket, so a name that holds "]" reads back as written.
            const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
            // "[a]b]" gives the name "a]b", and "[abc" without a closing bracket gives "abc".
            // Anything after the last bracket is left out of the name but stays in the line's
            // text.
            line.kind = Line::Section;
            line.name = Trim(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        } else if (!t.startsWith(QLatin1Char(';'))) {
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c". A line that
            // starts with "=" has no name and stays an ordinary line that is merely kept.
            if (eq > 0) {
                line.kind = Line::Key;
                line.name = Trim(t.left(eq));
                line.value = Trim(t.mid(eq + 1));
            }
        }
        doc.lines_.push_back(std::move(line));
    }
    return doc;
}

// Each line gets a line end, the last one too, so a file read with bare LF ends comes out with CR
// LF throughout. An empty document gives no bytes.
QByteArray TProfileDocument::Serialize() const {
    QString text;
    for (const Line &line : lines_) {
        text += line.text;
        text += QLatin1String("\r\n");
    }
    return ToCp1252(text);
}

// Scans from the top and stops at the first match, so the key lookups and writes built on it do
// not reach a later section of the same name.
qsizetype TProfileDocument::FindSection(const QString &section) const {
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i)
        if (lines_[i].kind == Line::Section && SameName(lines_[i].name, section)) return i;
    return -1;
}

// With headers at 0 and 4, the end for header 0 is 4; for the last section it is the number of
// lines. Two headers in a row give header + 1, an empty range.
qsizetype TProfileDocument::SectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < qsizetype(lines_.size()) && lines_[i].kind != Line::Section)
        ++i;
    return i;
}

// Searches between one header and the next, so keys above the first header belong to no section
// and are not found.
qsizetype TProfileDocument::FindKey(const QString &section, const QString &key) const {
    const qsizetype header = FindSection(section);
    if (header < 0) return -1;
    const qsizetype end = SectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key && SameName(lines_[i].name, key)) return i;
    return -1;
}

// The pointer goes straight into the line list and is good only until that list changes. The
// readers below use it at once.
const TProfileDocument::Line *TProfileDocument::FindValue(const QString &section,
                                                          const QString &key) const {
    const qsizetype i = FindKey(section, key);
    return i < 0 ? nullptr : &lines_[i];
}

bool TProfileDocument::HasSection(const QString &section) const {
    return FindSection(section) >= 0;
}

bool TProfileDocument::HasKey(const QString &section, const QString &key) const {
    return FindKey(section, key) >= 0;
}

QString TProfileDocument::ReadString(const QString &section, const QString &key,
                                     const QString &def) const {
    const Line *line = FindValue(section, key);
    // The limit cuts the default as well as a stored value. The stored line itself stays whole.
    return (line ? line->value : def).left(kMaxValueLength);
}

int TProfileDocument::ReadInteger(const QString &section, const QString &key, int def) const {
    const Line *line = FindValue(section, key);
    int value = def;
    if (line) ParseInteger(line->value, value);
    return value;
}

// The default travels as 1 or 0, so a value that is no number, such as "yes", gives the default
// back.
bool TProfileDocument::ReadBool(const QString &section, const QString &key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TProfileDocument::ReadFloat(const QString &section, const QString &key, double def,
                                   const TFormatSettings &formats) const {
    const Line *line = FindValue(section, key);
    // Starts at the default, which is what comes back when the key is missing.
    double value = def;
    if (line) formats.ParseFloat(line->value, value);
    return value;
}

QDate TProfileDocument::ReadDate(const QString &section, const QString &key, const QDate &def,
                                 const TFormatSettings &formats) const {
    const Line *line = FindValue(section, key);
    if (!line) return def;
    const QDate date = formats.ParseShortDate(line->value);
    // Text that does not parse as a date counts as a missing key.
    return date.isValid() ? date : def;
}

QList<TProfileEntry> TProfileDocument::SectionLines(const QString &section) const {
    QList<TProfileEntry> entries;
    const qsizetype header = FindSection(section);
    if (header < 0) return entries;
    const qsizetype end = SectionEnd(header);
    // Repeated keys are all listed here, whereas a read by name sees just the first.
    for (qsizetype i = header + 1; i < end; ++i)
        if (lines_[i].kind == Line::Key) entries.push_back({lines_[i].name, lines_[i].value});
    return entries;
}

QStringList TProfileDocument::SectionNames() const {
    QStringList names;
    for (const Line &line : lines_) {
        if (line.kind != Line::Section) continue;
        // The comparison ignores case, so "[Main]" followed by "[MAIN]" gives one entry, "Main".
        if (!names.contains(line.name, Qt::CaseInsensitive)) names << line.name;
    }
    return names;
}

void TProfileDocument::WriteString(const QString &section, const QString &key,
                                   const QString &value) {
    // Cleaned before it is stored, so the value held in memory equals what parsing the written
    // line would give.
    const QString v = Trim(OneLine(value));
    const qsizetype existing = FindKey(section, key);
    if (existing >= 0) {
        Line &line = lines_[existing];
        line.value = v;
        // The line is rebuilt with the name as the file spells it, not as the caller does: " Width
        // = 5" set to 7 becomes "Width=7".
        line.text = line.name + QLatin1Char('=') + v;
        return;
    }
    Line keyLine;
    keyLine.kind = Line::Key;
    keyLine.name = Trim(OneLine(key));
    keyLine.value = v;
    keyLine.text = keyLine.name + QLatin1Char('=') + v;

    const qsizetype header = FindSection(section);
    if (header < 0) {
        // Sets a new section off with one blank line, unless the document is empty or already ends
        // in a blank line.
        if (!lines_.empty() && !Trim(lines_.back().text).isEmpty()) lines_.push_back(Line{});
        Line headerLine;
        headerLine.kind = Line::Section;
        headerLine.name = Trim(OneLine(section));
        headerLine.text = QLatin1Char('[') + headerLine.name + QLatin1Char(']');
        lines_.push_back(std::move(headerLine));
        lines_.push_back(std::move(keyLine));
        return;
    }
    // After the section's last non-blank line, so the blank line before the next section stays.
    qsizetype at = SectionEnd(header);
    // With the header at 0, keys at 1 and 2, a blank line at 3 and the next header at 4, this
    // steps from 4 back to 3 and the key goes in there. The lower bound keeps the key below its
    // header when the section holds nothing but blank lines. A comment is not blank, so the key
    // lands after it.
    while (at > header + 1 && lines_[at - 1].kind == Line::Other &&
           Trim(lines_[at - 1].text).isEmpty())
        --at;
    lines_.insert(lines_.begin() + at, std::move(keyLine));
}

// The typed writers turn their value into text and go through WriteString, so replacing and
// appending follow one set of rules.
void TProfileDocument::WriteInteger(const QString &section, const QString &key, qint64 value) {
    WriteString(section, key, QString::number(value));
}

void TProfileDocument::WriteBool(const QString &section, const QString &key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TProfileDocument::WriteFloat(const QString &section, const QString &key, double value,
                                  const TFormatSettings &formats) {
    WriteString(section, key, formats.FloatText(value));
}

void TProfileDocument::WriteDate(const QString &section, const QString &key, const QDate &value,
                                 const TFormatSettings &formats) {
    WriteString(section, key, formats.ShortDate(value));
}

void TProfileDocument::EraseSection(const QString &section) {
    // The search starts afresh after each erase, because removing lines shifts the indices behind
    // them. Each pass removes at least the header, so the loop ends.
    for (qsizetype header = FindSection(section); header >= 0; header = FindSection(section)) {
        qsizetype end = SectionEnd(header);
        // Comments and blank lines up to the next header go with the section.
        lines_.erase(lines_.begin() + header, lines_.begin() + end);
    }
}

void TProfileDocument::DeleteKey(const QString &section, const QString &key) {
    const qsizetype i = FindKey(section, key);
    // Removes one line. If the section repeats the key, the next occurrence is the one reads find
    // from then on.
    if (i >= 0) lines_.erase(lines_.begin() + i);
}

// ---------------------------------------------------------------------------------------------

TProfileFile::TProfileFile(QString path) : path_(std::move(path)) {}

Result<TProfileDocument> TProfileFile::Load() const {
    QFile file(path_);
    if (!file.exists()) {
        // A dangling symbolic link or an unreachable folder also ends up here: nothing to read.
        return TProfileDocument();
    }
    if (!file.open(QIODevice::ReadOnly))
        return Error{QStringLiteral("%1: %2").arg(path_, file.errorString())};
    const QByteArray bytes = file.readAll();
    // Checked after the read because readAll has no error result of its own: on a failure it just
    // returns fewer bytes, and a cut-off document could then be saved over the whole file.
    if (file.error() != QFileDevice::NoError)
        return Error{QStringLiteral("%1: %2").arg(path_, file.errorString())};
    return TProfileDocument::Parse(bytes);
}

Status TProfileFile::Save(const TProfileDocument &document) const {
    return ReplaceFileAtomically(path_, document.Serialize());
}

// Drops the load error, which suits reads that have a default to fall back on. Changes must go
// through Load instead, or an unreadable file would look empty and be overwritten.
TProfileDocument TProfileFile::LoadOrEmpty() const {
    auto doc = Load();
    return doc.ok() ? std::move(doc).value() : TProfileDocument();
}

QString TProfileFile::ReadString(const QString &section, const QString &key,
                                 const QString &def) const {
    return LoadOrEmpty().ReadString(section, key, def);
}

int TProfileFile::ReadInteger(const QString &section, const QString &key, int def) const {
    return LoadOrEmpty().ReadInteger(section, key, def);
}

bool TProfileFile::ReadBool(const QString &section, const QString &key, bool def) const {
    return LoadOrEmpty().ReadBool(section, key, def);
}

double TProfileFile::ReadFloat(const QString &section, const QString &key, double def,
                               const TFormatSettings &formats) const {
    return LoadOrEmpty().ReadFloat(section, key, def, formats);
}

QDate TProfileFile::ReadDate(const QString &section, const QString &key, const QDate &def,
                             const TFormatSettings &formats) const {
    return LoadOrEmpty().ReadDate(section, key, def, formats);
}

QList<TProfileEntry> TProfileFile::SectionLines(const QString &section) const {
    return LoadOrEmpty().SectionLines(section);
}

QStringList TProfileFile::SectionNames() const { return LoadOrEmpty().SectionNames(); }

// Runs one edit between a load and a save. The save follows even when the edit changed nothing, so
// erasing a section that is not there still rewrites the file, and creates it if it was missing.
template <typename Edit> Status TProfileFile::Change(Edit edit) const {
    // A file that exists but cannot be read is not overwritten with a near-empty one.
    auto doc = Load();
    if (!doc.ok()) return Error{doc.error()};
    edit(doc.value());
    return Save(doc.value());
}

Status TProfileFile::WriteString(const QString &section, const QString &key,
                                 const QString &value) const {
    return Change([&](TProfileDocument &d) { d.WriteString(section, key, value); });
}

Status TProfileFile::WriteInteger(const QString &section, const QString &key, qint64 value) const {
    return Change([&](TProfileDocument &d) { d.WriteInteger(section, key, value); });
}

Status TProfileFile::WriteBool(const QString &section, const QString &key, bool value) const {
    return Change([&](TProfileDocument &d) { d.WriteBool(section, key, value); });
}

Status TProfileFile::WriteFloat(const QString &section, const QString &key, double value,
                                const TFormatSettings &formats) const {
    return Change([&](TProfileDocument &d) { d.WriteFloat(section, key, value, formats); });
}

Status TProfileFile::WriteDate(const QString &section, const QString &key, const QDate &value,
                               const TFormatSettings &formats) const {
    return Change([&](TProfileDocument &d) { d.WriteDate(section, key, value, formats); });
}

Status TProfileFile::EraseSection(const QString &section) const {
    return Change([&](TProfileDocument &d) { d.EraseSection(section); });
}

// ---------------------------------------------------------------------------------------------

Status ReplaceFileAtomically(const QString &path, const QByteArray &bytes) {
    // Through a symbolic link the file it points to is replaced, not the link.
    QString target = path;
    const QFileInfo info(path);
    // The target's real path also decides where the temporary file goes: beside the real file, not
    // beside the link. A rename cannot cross file systems, so the two must share a folder.
    if (info.isSymLink() && !info.canonicalFilePath().isEmpty()) target = info.canonicalFilePath();

    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    // The result is kept because the old mode is needed twice: for the write check and for the new
    // file's permissions.
    const bool hadFile = ::stat(targetName.constData(), &old) == 0;
    if (hadFile && !S_ISREG(old.st_mode))
        return Error{QStringLiteral("%1: not a regular file").arg(path)};
    // A rename needs no right to the file itself: a file its owner made read-only, or one we may
    // not write, must refuse the write as writing into it would.
    if (hadFile && ((old.st_mode & 0222) == 0 || ::access(targetName.constData(), W_OK) != 0))
        return Error{QStringLiteral("%1: %2").arg(path, SystemError(EACCES))};

    QByteArray tempName;
    int fd = -1;
    // A name already taken is worth another try with a new random suffix, up to 16 in all. Any
    // other error, such as a missing folder, would only repeat, so it ends the loop.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tempName = targetName + '.' +
                   QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        // O_EXCL makes an existing file of that name an error, so nobody else's file is opened or
        // overwritten. The mode 0666 is narrowed by the umask, as for an ordinary new file.
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Error{QStringLiteral("%1: %2").arg(path, SystemError(errno))};

    // Takes the error number by value, since close and unlink may change errno before the message
    // is built. It closes the descriptor, so it serves only while that is still open.
    auto fail = [&](int err) -> Status {
        ::close(fd);
        ::unlink(tempName.constData());
        return Error{QStringLiteral("%1: %2").arg(path, SystemError(err))};
    };

    // The rename puts a new file in place of the old one, so the old permission bits are carried
    // over here. Unlike the mode given to open, these are not narrowed by the umask.
    if (hadFile) ::fchmod(fd, old.st_mode & 07777);
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // A write may take only part of the data: if 4 of 10 bytes go out, data moves on by 4 and left
    // becomes 6. An interrupted call is simply repeated.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        data += n;
        left -= n;
    }
    // The contents must be on disk before the rename. Otherwise a crash could leave the final name
    // on a file whose data never arrived.
    if (::fsync(fd) != 0) return fail(errno);
    // Closing can still report a failed write. The descriptor is not to be closed a second time,
    // so this branch cleans up by itself instead of calling fail.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tempName.constData());
        return Error{QStringLiteral("%1: %2").arg(path, SystemError(err))};
    }
    // Replaces the target in one step: anyone opening the path gets the whole old file or the
    // whole new one. Up to this point the old file has not been touched.
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        const int err = errno;
        ::unlink(tempName.constData());
        return Error{QStringLiteral("%1: %2").arg(path, SystemError(err))};
    }
    // The rename itself reaches the disk with the folder.
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures from here on are not reported, because the new file is already in place and an
    // error would tell the caller that the old one was kept.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

} // namespace morvane

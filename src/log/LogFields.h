#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace morvane::logfields {

// One field of a log line as it stands in the bytes: the text between the quotes of a quoted
// field, with its doubled quotes still doubled.
struct RawField {
    const char *begin = nullptr;
    const char *end = nullptr;
    bool hasDoubledQuotes = false;

    QByteArrayView View() const { return QByteArrayView(begin, end - begin); }
    // The field's value: doubled quotes read as one.
    QByteArray Value() const;
};

// Splits a line the way the log's reader always has: blanks and control characters around
// fields are skipped, a field in double quotes may hold commas and blanks, an unquoted field ends
// at a comma or a blank, a comma at the end of the line opens no further field. A NUL byte ends
// the line. Fills at most maxFields entries of out and returns how many fields it filled.
int Split(QByteArrayView line, RawField *out, int maxFields);

// Optional sign and decimal digits that fit a signed 32-bit integer.
std::optional<int> ParseInt(QByteArrayView text);
// Every digit of the text read as one decimal number, 0 when none remain or it does not fit a
// signed 32-bit integer.
qint64 DigitsOnly(QByteArrayView text);

} // namespace morvane::logfields

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <limits>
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

namespace detail {
struct Classes {
    bool skipped[256] = {};  // blanks and control characters around fields
    bool endsBare[256] = {}; // what ends an unquoted field
    constexpr Classes() {
        for (int c = 1; c <= 32; ++c)
            skipped[c] = true;
        for (int c = 0; c <= 32; ++c)
            endsBare[c] = true;
        endsBare[static_cast<int>(',')] = true;
    }
};
inline constexpr Classes kClasses;
inline bool IsSkipped(char c) { return kClasses.skipped[static_cast<unsigned char>(c)]; }
inline bool EndsUnquoted(char c) { return kClasses.endsBare[static_cast<unsigned char>(c)]; }
} // namespace detail

// Splits a line the way the log's reader always has: blanks and control characters around
// fields are skipped, a field in double quotes may hold commas and blanks, an unquoted field ends
// at a comma or a blank, a comma at the end of the line opens no further field. A NUL byte ends
// the line. Calls onField(index, field) for each field until it returns false; returns the
// number of fields passed. Inline, so that totalling a long log costs no call per field.
template <typename OnField> inline int ForEachField(QByteArrayView line, OnField &&onField) {
    using detail::EndsUnquoted;
    using detail::IsSkipped;
    const char *p = line.data();
    const char *const e = p + line.size();
    while (p < e && IsSkipped(*p))
        ++p;
    int n = 0;
    while (p < e && *p != '\0') {
        RawField f;
        if (*p == '"') {
            f.begin = ++p;
            while (p < e) {
                if (*p == '"') {
                    if (p + 1 < e && p[1] == '"') {
                        f.hasDoubledQuotes = true;
                        p += 2;
                        continue;
                    }
                    break;
                }
                ++p;
            }
            f.end = p;
            if (p < e) ++p; // the closing quote; an unterminated one took the rest of the line
        } else {
            f.begin = p;
            while (p < e && !EndsUnquoted(*p))
                ++p;
            f.end = p;
        }
        if (!onField(n++, f)) return n;
        while (p < e && IsSkipped(*p))
            ++p;
        if (p < e && *p == ',') {
            ++p;
            while (p < e && IsSkipped(*p))
                ++p;
        }
    }
    return n;
}

// Fills at most maxFields entries of out and returns how many fields it filled.
int Split(QByteArrayView line, RawField *out, int maxFields);

// Optional sign and decimal digits that fit a signed 32-bit integer.
inline std::optional<int> ParseInt(QByteArrayView text) {
    const char *p = text.data();
    const char *const e = p + text.size();
    bool negative = false;
    if (p < e && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // Leading zeros aside, more than ten digits never fit.
    while (e - p > 1 && *p == '0')
        ++p;
    if (p == e || e - p > 10) return std::nullopt;
    qint64 v = 0;
    for (; p < e; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - '0';
        if (d > 9) return std::nullopt;
        v = v * 10 + d;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(v);
}

// Every digit of the text read as one decimal number, 0 when none remain or it does not fit a
// signed 32-bit integer.
inline qint64 DigitsOnly(QByteArrayView text) {
    qint64 v = 0;
    bool any = false;
    for (const char c : text) {
        const unsigned d = static_cast<unsigned char>(c) - '0';
        if (d > 9) continue;
        any = true;
        v = v * 10 + d;
        if (v > std::numeric_limits<int>::max()) return 0;
    }
    return any ? v : 0;
}

} // namespace morvane::logfields

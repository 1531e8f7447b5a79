#include "log/LogFields.h"

#include <limits>

namespace morvane::logfields {

namespace {
inline bool IsSkipped(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}
inline bool EndsUnquoted(char c) {
    return c == ',' || static_cast<unsigned char>(c) <= 32;
}
} // namespace

QByteArray RawField::Value() const {
    if (!hasDoubledQuotes) return QByteArray(begin, end - begin);
    QByteArray out;
    out.reserve(end - begin);
    for (const char *p = begin; p < end; ++p) {
        out.append(*p);
        if (*p == '"' && p + 1 < end && p[1] == '"') ++p;
    }
    return out;
}

int Split(QByteArrayView line, RawField *out, int maxFields) {
    const char *p = line.data();
    const char *const e = p + line.size();
    while (p < e && IsSkipped(*p)) ++p;
    int n = 0;
    while (p < e && *p != '\0' && n < maxFields) {
        RawField &f = out[n++];
        f.hasDoubledQuotes = false;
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
            while (p < e && !EndsUnquoted(*p)) ++p;
            f.end = p;
        }
        while (p < e && IsSkipped(*p)) ++p;
        if (p < e && *p == ',') {
            ++p;
            while (p < e && IsSkipped(*p)) ++p;
        }
    }
    return n;
}

std::optional<int> ParseInt(QByteArrayView text) {
    const char *p = text.data();
    const char *const e = p + text.size();
    bool negative = false;
    if (p < e && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == e) return std::nullopt;
    qint64 v = 0;
    for (; p < e; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - '0';
        if (d > 9) return std::nullopt;
        v = v * 10 + d;
        if (v > qint64(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

qint64 DigitsOnly(QByteArrayView text) {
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
